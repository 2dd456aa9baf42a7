#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/settings/Settings.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>

using namespace eng;
namespace fs = std::filesystem;

namespace {
class StorageTest : public testing_support::EngineFixture {};

class Door : public Component {
public:
    Object* hinge = nullptr;
    Component* lock = nullptr;
    float width = 1.f;
    bool awakeSawHinge = false;
    void load(const nlohmann::json& f, TemplateContext& ctx) override {
        if (f.contains("hinge")) hinge = ctx.object(f["hinge"]);
        if (f.contains("lock")) lock = ctx.component(f["lock"]);
        width = f.value("width", width);
    }

protected:
    void awake() override { awakeSawHinge = hinge != nullptr; }
};
class Lock : public Component {};
ENG_REGISTER_COMPONENT(Door, "TestDoor");
ENG_REGISTER_COMPONENT(Lock, "TestLock");

struct Tuning : ConfigAsset {
    int count = 7;
    float speed = 2.5f;
    std::vector<int> levels{1};
    glm::vec3 offset{0, 1, 0};
    std::shared_ptr<Tuning> next;
    void read(const Fields& f) override {
        f.get("count", count);
        f.get("speed", speed);
        f.get("levels", levels);
        f.get("offset", offset);
        f.get("next", next);
    }
};
ENG_REGISTER_CONFIG(Tuning, "TestTuning");
} // namespace

TEST_F(StorageTest, SettingsFlushAndReadBack) {
    Settings::set("MoveUp", "W");
    Settings::set("PlayerInfo", "{\"jade\":3}");
    ASSERT_TRUE(Settings::flush());
    Settings::reload();
    EXPECT_EQ(Settings::getString("MoveUp"), "W");
    EXPECT_EQ(Settings::getString("PlayerInfo"), "{\"jade\":3}");
    EXPECT_FALSE(Settings::has("Nothing"));
    EXPECT_FALSE(fs::exists(writableDir / "settings.json.tmp"));
}

TEST_F(StorageTest, ValuesThatAreNotTextAreKeptAsTheirJson) {
    std::ofstream(writableDir / "settings.json") << R"({"PlayerInfo": {"jade": 3}, "Volume": 0.5})";
    EXPECT_EQ(Settings::getString("PlayerInfo"), R"({"jade":3})");
    EXPECT_EQ(Settings::getString("Volume"), "0.5");
}

TEST_F(StorageTest, UnflushedChangesAreLost) {
    Settings::set("A", "1");
    Settings::reload();
    EXPECT_FALSE(Settings::has("A"));
}

TEST_F(StorageTest, DamagedSettingsAreSetAsideNotOverwritten) {
    std::ofstream(writableDir / "settings.json") << "{\"MoveUp\": \"W\", broken";
    LogCapture log;
    EXPECT_FALSE(Settings::has("MoveUp"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "damaged"));
    EXPECT_TRUE(fs::exists(writableDir / "settings.json.damaged-1"));
    Settings::set("MoveUp", "UpArrow");
    ASSERT_TRUE(Settings::flush());
    auto kept = readFile(writableDir / "settings.json.damaged-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "{\"MoveUp\": \"W\", broken");
}

TEST_F(StorageTest, TemplateResolvesInternalReferencesBeforeCreation) {
    useDataFolder();
    writeResource("Rooms/Gate.tpl", R"({
      "name": "Gate", "position": [1, 2, 3],
      "components": [{"type": "TestDoor", "hinge": {"$ref": "Frame/Hinge"},
                      "lock": {"$ref": "Frame", "$component": "TestLock"}, "width": 2.5}],
      "children": [{"name": "Frame", "components": [{"type": "TestLock"}],
                    "children": [{"name": "Hinge", "active": false}]}]
    })");
    Object* g = Templates::instantiate("Rooms/Gate");
    ASSERT_NE(g, nullptr);
    auto* door = g->getComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->awakeSawHinge);
    EXPECT_EQ(door->hinge, g->findChild("Frame/Hinge"));
    EXPECT_FALSE(door->hinge->activeSelf());
    EXPECT_EQ(door->lock, g->findChild("Frame")->getComponent<Lock>());
    EXPECT_FLOAT_EQ(door->width, 2.5f);
    EXPECT_EQ(g->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(g->parent(), nullptr);

    Object* inactive = Templates::instantiate("Rooms/Gate", nullptr, false);
    ASSERT_NE(inactive, nullptr);
    EXPECT_FALSE(inactive->getComponent<Door>()->awoken());
}

// A nested template's references start at its own root; fields put on top of it by the
// template around it start at the outer root.
TEST_F(StorageTest, NestedTemplatesResolveTheirReferencesFromTheirOwnRoot) {
    useDataFolder();
    writeResource("Rooms/Gate.tpl", R"({
      "name": "Gate",
      "components": [{"type": "TestDoor", "hinge": {"$ref": "Frame/Hinge"}}],
      "children": [{"name": "Frame", "children": [{"name": "Hinge"}]}]
    })");
    writeResource("Rooms/Hall.tpl", R"({
      "name": "Hall",
      "children": [{"name": "North", "template": "Rooms/Gate",
                    "components": [{"type": "TestDoor", "hinge": {"$ref": "Lamp"}}]},
                   {"name": "Lamp"}]
    })");
    LogCapture log;
    Object* hall = Templates::instantiate("Rooms/Hall");
    ASSERT_NE(hall, nullptr);
    Object* north = hall->findChild("North");
    ASSERT_NE(north, nullptr);
    auto doors = north->getComponents<Door>();
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->hinge, north->findChild("Frame/Hinge"));
    EXPECT_EQ(doors[1]->hinge, hall->findChild("Lamp"));
    EXPECT_FALSE(log.contains(LogLevel::Error, "not found"));
}

TEST_F(StorageTest, MissingOrBrokenTemplateGivesNothing) {
    useDataFolder();
    writeResource("Bad.tpl", "{ not json");
    LogCapture log;
    EXPECT_EQ(Templates::instantiate("Missing"), nullptr);
    EXPECT_EQ(Templates::instantiate("Bad"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Bad"));
}

TEST_F(StorageTest, ConfigAssetsKeepDefaultsAndAreSharedByName) {
    useDataFolder();
    writeResource("Cfg/A.json", R"({"type": "TestTuning", "count": 3, "speed": "fast", "next": "Cfg/B"})");
    writeResource("Cfg/B.json", R"({"type": "TestTuning", "levels": [4, 5], "offset": [1, 2, 3]})");
    LogCapture log;
    auto a = Resources::load<Tuning>("Cfg/A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);  // wrong kind keeps the default
    EXPECT_TRUE(log.contains(LogLevel::Warning, "speed"));
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next->levels, (std::vector<int>{4, 5}));
    EXPECT_EQ(a->next->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(Resources::load<Tuning>("Cfg/B"), a->next);
    auto all = Resources::loadAll<Tuning>("Cfg");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "Cfg/A");
}

TEST_F(StorageTest, MissingAndMalformedConfigAssetsAreLoggedOnce) {
    useDataFolder();
    writeResource("Cfg/Broken.json", R"({"type": "TestTuning", "count": )");
    writeResource("Cfg/Alien.json", R"({"type": "NoSuchType"})");
    LogCapture log;
    EXPECT_EQ(Resources::load<Tuning>("Cfg/Missing"), nullptr);
    EXPECT_EQ(Resources::load<Tuning>("Cfg/Missing"), nullptr);
    EXPECT_EQ(log.count("Cfg/Missing"), 1u);
    EXPECT_EQ(Resources::load<Tuning>("Cfg/Broken"), nullptr);
    EXPECT_EQ(Resources::load<Tuning>("Cfg/Alien"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cfg/Broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchType"));
}

TEST_F(StorageTest, TextResourcesAreByteExactAndStayInsideTheFolder) {
    useDataFolder();
    writeResource("GlobalConfig/T.csv", "a,b\r\n1,2\r\n");
    auto t = Resources::loadText("GlobalConfig/T");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, "a,b\r\n1,2\r\n");
    LogCapture log;
    EXPECT_FALSE(Resources::loadText("../outside"));
    EXPECT_FALSE(Resources::loadText("/etc/passwd"));
}
