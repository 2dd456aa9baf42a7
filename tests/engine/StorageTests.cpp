/*
 * Exercises the settings store, object templates, configuration assets and text resources against
 * real files. The settings tests put files into the writable folder, reach them through the static
 * Settings calls, then check values, log lines and what is left on disk; a first read loads the
 * store, so files must be in place before it. The resource tests call useDataFolder, write their
 * inputs with writeResource and load them by name without extension. The small components and the
 * configuration type below are registered under "Test..." names, which is how the JSON in the
 * tests reaches them. LogCapture comes before the call whose messages are checked.
 */
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/settings/Settings.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

using namespace eng;
namespace fs = std::filesystem;

namespace {
class StorageTest : public testing_support::EngineFixture {};

// Holds one object reference, one component reference and a plain number, so a single template
// node covers all three ways a field is filled. A field missing from the JSON leaves its default
// in place.
class Door : public Component {
public:
    Object* hinge = nullptr;
    // Kept as the base type, so a component of any kind is accepted here; LockedDoor is the typed
    // counterpart.
    Component* lock = nullptr;
    float width = 1.f;
    bool awakeSawHinge = false;
    void load(const nlohmann::json& f, TemplateContext& ctx) override {
        if (f.contains("hinge")) hinge = ctx.object(f["hinge"]);
        if (f.contains("lock")) lock = ctx.component(f["lock"]);
        // The current width serves as the fallback. A width that is present but not convertible to
        // a number makes value() throw instead of falling back.
        width = f.value("width", width);
    }

protected:
    // Records the state at wake-up, because looking at hinge after instantiate could not tell
    // whether it was set before or after awake ran.
    void awake() override { awakeSawHinge = hinge != nullptr; }
};
class Lock : public Component {};
// Asks its "lock" as a Lock.
class LockedDoor : public Component {
public:
    Lock* lock = nullptr;
    void load(const nlohmann::json& f, TemplateContext& ctx) override {
        // Asking for a Lock makes the context check the kind: a reference to a Door, or to an
        // object without a Lock, gives null and a log line.
        if (f.contains("lock")) lock = ctx.component<Lock>(f["lock"]);
    }
};
// These names are what "type" and "$component" in the templates refer to, not the C++ class names.
ENG_REGISTER_COMPONENT(Door, "TestDoor");
ENG_REGISTER_COMPONENT(Lock, "TestLock");
ENG_REGISTER_COMPONENT(LockedDoor, "TestLockedDoor");

// The defaults differ from the values the tests write, so a field that was read can be told from
// one that kept its default. The next pointer lets one asset refer to another of the same type.
struct Tuning : ConfigAsset {
    int count = 7;
    float speed = 2.5f;
    std::vector<int> levels{1};
    glm::vec3 offset{0, 1, 0};
    std::shared_ptr<Tuning> next;
    // A field that is missing or of the wrong kind leaves its member as it was: "speed": "fast"
    // keeps 2.5.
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
    // The value is text that happens to be JSON. It has to come back as the same characters, not
    // as an object.
    Settings::set("PlayerInfo", "{\"jade\":3}");
    ASSERT_TRUE(Settings::flush());
    // Drops what is in memory, so the values checked next can only come from the file.
    Settings::reload();
    EXPECT_EQ(Settings::getString("MoveUp"), "W");
    EXPECT_EQ(Settings::getString("PlayerInfo"), "{\"jade\":3}");
    EXPECT_FALSE(Settings::has("Nothing"));
    EXPECT_FALSE(fs::exists(writableDir / "settings.json.tmp"));
}

TEST_F(StorageTest, ASaveNeedsNoFixedTemporaryNameFree) {
    // Whatever stands at the old fixed name (a folder, a folder with files, a link to elsewhere)
    // is left alone and the save goes through.
    fs::create_directories(writableDir / "settings.json.tmp" / "inside");
    // The link's target does not exist. A save that wrote through the link would create
    // "elsewhere", which is checked for below.
    fs::create_directory_symlink(writableDir / "elsewhere", writableDir / "settings.json.last-good.tmp");
    // The first save has no settings file to replace; the second and third do, so the path that
    // keeps a last good copy runs as well.
    for (int i = 0; i < 3; ++i) {
        Settings::set("MoveUp", "W" + std::to_string(i));
        ASSERT_TRUE(Settings::flush()) << i;
    }
    Settings::reload();
    EXPECT_EQ(Settings::getString("MoveUp"), "W2");
    EXPECT_TRUE(fs::is_directory(writableDir / "settings.json.tmp" / "inside"));
    EXPECT_FALSE(fs::exists(writableDir / "elsewhere"));
    // No temporary file stays behind; one that a killed save left long ago is cleared.
    const fs::path stale = writableDir / "settings.json.tmp-1-1";
    // The unnamed stream closes at the end of this statement, so its write is finished before the
    // file time is set on the next line.
    std::ofstream(stale) << "{half";
    // Age alone separates this leftover from the recent one: both names have the same form, and
    // both hold half a file.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path recent = writableDir / "settings.json.tmp-2-2";
    std::ofstream(recent) << "{half";
    // Nothing was set since the reload, so the clearing of old temporary files does not depend on
    // a changed value.
    ASSERT_TRUE(Settings::flush());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(recent)) << "a write of another process may still be under way";
    fs::remove(recent);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(writableDir)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with the exact list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.last-good",
                                               "settings.json.last-good.tmp", "settings.json.tmp"}));
}

TEST_F(StorageTest, ASaveThatCannotReplaceItsFileFailsAndLeavesNothing) {
    // A folder with something in it cannot be replaced by renaming a file over it, so the last
    // step of the save fails after the temporary file was written.
    fs::create_directories(writableDir / "settings.json" / "inside");
    Settings::set("MoveUp", "W");
    LogCapture log;
    EXPECT_FALSE(Settings::flush());
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot replace " + (writableDir / "settings.json").string()));
    for (auto& e : fs::directory_iterator(writableDir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(StorageTest, AStoredFileAboveTheSizeLimitIsSetAsideUnread) {
    // 2 GB that take no room on disk: read whole, they would take as much memory.
    const fs::path big = writableDir / "settings.json";
    std::ofstream(big) << R"({"MoveUp": "W")";
    // The cast comes before the shift because 2 << 30 does not fit a 32-bit int; the size is
    // 2147483648 bytes.
    fs::resize_file(big, uintmax_t(2) << 30);
    std::ofstream(writableDir / "settings.json.last-good") << R"({"MoveUp": "UpArrow"})";
    LogCapture log;
    // This first read triggers the load, which sets the big file aside and takes the value from
    // the last good copy.
    EXPECT_EQ(Settings::getString("MoveUp"), "UpArrow");
    EXPECT_TRUE(log.contains(LogLevel::Error, "stored settings damaged (larger than 4194304 bytes); kept as "
                                              "settings.json.damaged-1"));
    // The full size shows that the file was kept whole, not cut to the limit.
    EXPECT_EQ(fs::file_size(writableDir / "settings.json.damaged-1"), uintmax_t(2) << 30);
    fs::remove(writableDir / "settings.json.damaged-1");

    // Nor is one that grew that large after start-up taken as the last good copy.
    std::ofstream(big) << R"({"MoveUp": "W"})";
    // One byte past the limit is the smallest size that counts as too large.
    fs::resize_file(big, Settings::maxFileBytes + 1);
    // The save normally turns the file it replaces into the last good copy. This one is too large
    // for that, so the copy with "UpArrow" stays.
    ASSERT_TRUE(Settings::flush());
    EXPECT_EQ(Settings::lastGood("MoveUp"), "UpArrow");
}

TEST_F(StorageTest, ValuesThatAreNotTextAreKeptAsTheirJson) {
    std::ofstream(writableDir / "settings.json") << R"({"PlayerInfo": {"jade": 3}, "Volume": 0.5})";
    // The value is written out again in compact form: the space after the colon in the file is
    // gone, so callers get equivalent JSON, not the file's own characters.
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
    // MoveUp stands before the break in the text but is not rescued: a file that does not parse as
    // a whole gives no values, and there is no last good copy here.
    EXPECT_FALSE(Settings::has("MoveUp"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "damaged"));
    EXPECT_TRUE(fs::exists(writableDir / "settings.json.damaged-1"));
    Settings::set("MoveUp", "UpArrow");
    ASSERT_TRUE(Settings::flush());
    auto kept = readFile(writableDir / "settings.json.damaged-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "{\"MoveUp\": \"W\", broken");
}

TEST_F(StorageTest, EachReplaceKeepsTheFileBeforeItAsTheLastGoodCopy) {
    Settings::set("MoveUp", "W");
    ASSERT_TRUE(Settings::flush());
    EXPECT_FALSE(fs::exists(writableDir / "settings.json.last-good")) << "nothing was replaced yet";
    Settings::set("MoveUp", "UpArrow");
    ASSERT_TRUE(Settings::flush());
    auto copy = readFile(writableDir / "settings.json.last-good");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->find("\"W\""), std::string::npos);
    // The copy lags one save behind: settings.json now holds "UpArrow", the copy still "W".
    EXPECT_EQ(Settings::lastGood("MoveUp"), "W");

    // A damaged file in place is not kept as a good copy.
    std::ofstream(writableDir / "settings.json", std::ios::trunc) << "{broken";
    // No reload comes before this, so memory still holds good values and the save succeeds; only
    // the broken file on disk is kept from becoming the copy.
    ASSERT_TRUE(Settings::flush());
    EXPECT_EQ(readFile(writableDir / "settings.json.last-good"), copy);
}

TEST_F(StorageTest, ADamagedFileRestartsFromTheLastGoodCopyAndFreshOnlyWhenBothAre) {
    // One value nested far deeper than any file of ours: refused before it is parsed (and
    // before writing it back as text could run out of stack).
    const std::string deep = "{\"PlayerInfo\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    const std::string good = R"({"MoveUp": "UpArrow", "PlayerInfo": "{\"m_jade\":7}"})";
    std::ofstream(writableDir / "settings.json") << deep;
    std::ofstream(writableDir / "settings.json.last-good") << good;
    {
        LogCapture log;
        EXPECT_EQ(Settings::getString("MoveUp"), "UpArrow");
        EXPECT_EQ(Settings::getString("PlayerInfo"), R"({"m_jade":7})");
        EXPECT_TRUE(log.contains(LogLevel::Error, "stored settings damaged (nested deeper than 256 levels); kept as settings.json.damaged-1"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "stored settings restored from settings.json.last-good"));
        EXPECT_EQ(readFile(writableDir / "settings.json.damaged-1"), deep);
    }
    ASSERT_TRUE(Settings::flush());
    // Compared byte for byte, so a copy rewritten in another layout would fail too.
    EXPECT_EQ(readFile(writableDir / "settings.json.last-good"), good) << "the good copy stays until a good file replaces it";

    // Both damaged: both set aside, and a new store begins.
    std::ofstream(writableDir / "settings.json", std::ios::trunc) << "[1, 2";
    // This is valid JSON, but a bare string and not an object, so it counts as damaged just like
    // text that does not parse.
    std::ofstream(writableDir / "settings.json.last-good", std::ios::trunc) << "\"text\"";
    Settings::reload();
    // The capture starts after the reload and still sees the error: reload only forgets, and the
    // next access reads the files.
    LogCapture log;
    EXPECT_FALSE(Settings::has("MoveUp"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "stored settings and their last good copy are damaged; new settings begin"));
    // The number is 2 because damaged-1 is still there from the first half. The last good copy is
    // numbered on its own, so it starts at 1.
    EXPECT_EQ(readFile(writableDir / "settings.json.damaged-2"), "[1, 2");
    EXPECT_EQ(readFile(writableDir / "settings.json.last-good.damaged-1"), "\"text\"");
}

TEST_F(StorageTest, NestingIsMeasuredOutsideStrings) {
    // The fourth case opens an object, two arrays and an inner object, so 4. In the fifth,
    // brackets inside strings do not count, and an escaped quote does not end its string. In the
    // last, four closers with nothing open do not push the depth below 0, so the opener after them
    // gives 1 and not -3.
    const std::pair<const char*, size_t> cases[] = {
        {"", 0}, {"1", 0}, {"[]", 1}, {R"({"a": [[{}]]})", 4}, {R"(["[[[[", "\"[{"])", 1}, {"]]]][", 1},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(jsonNestingDepth(text), depth) << text;
    // 256 levels is the deepest text accepted; 257, below, is the first refused. The refusal comes
    // back as a discarded value with the reason in why, not as an exception.
    EXPECT_TRUE(parseJsonText(std::string(256, '[') + std::string(256, ']')).is_array());
    std::string why;
    EXPECT_TRUE(parseJsonText(std::string(257, '[') + std::string(257, ']'), &why).is_discarded());
    EXPECT_EQ(why, "nested deeper than 256 levels");
}

TEST_F(StorageTest, ConfigurationAssetsNestedTooDeepAreRefused) {
    useDataFolder();
    std::string nested = R"({"type": "TestTuning", "next": )";
    std::string text;
    // 5000 openings, one complete innermost object and 5000 closing braces make well-formed JSON
    // 5001 levels deep, so depth alone causes the refusal.
    for (int i = 0; i < 5000; ++i) text += nested;
    text += R"({"type": "TestTuning"})" + std::string(5000, '}');
    writeResource("Deep.json", text);
    LogCapture log;
    EXPECT_FALSE(Resources::load<Tuning>("Deep"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "configuration asset is not valid JSON: Deep"));
}

TEST_F(StorageTest, TemplateResolvesInternalReferencesBeforeCreation) {
    useDataFolder();
    // The door's references point at children that come later in the text, so the whole tree has
    // to exist before they are resolved. Paths start below the root: "Frame/Hinge", without
    // "Gate". Hinge is inactive, which must not hide it from the lookup.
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

    // The last argument creates the object inactive, so its components are loaded but awake does
    // not run.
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
    // The component list on the outer node adds to the template's own: North gets a second Door,
    // placed after the one from Gate, and the first is not overwritten.
    auto doors = north->getComponents<Door>();
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->hinge, north->findChild("Frame/Hinge"));
    EXPECT_EQ(doors[1]->hinge, hall->findChild("Lamp"));
    EXPECT_FALSE(log.contains(LogLevel::Error, "not found"));
}

// A reference that resolves to nothing, or to a component of another kind than asked, is
// logged with the template's name; null is no reference and says nothing.
TEST_F(StorageTest, ReferencesToNothingOrTheWrongKindAreLogged) {
    useDataFolder();
    const struct {
        const char* lock;
        const char* said;  // nullptr: nothing
        // Whether lock ends up set. Quiet and found are separate: null logs nothing and still
        // leaves no lock.
        bool found;
    } cases[] = {
        {R"({"$ref": "Frame", "$component": "TestLock"})", nullptr, true},
        {R"({"$ref": "Frame"})", nullptr, true},
        {R"({"$ref": "Nowhere"})", "template Rooms/Gate: reference Nowhere not found", false},
        {R"({"$ref": 5})", "template Rooms/Gate: reference {\"$ref\": 5} is not a path", false},
        {R"(7)", "template Rooms/Gate: reference 7 is not a path", false},
        {R"({"$ref": "Frame", "$component": "TestDoor"})", "template Rooms/Gate: component TestDoor on Frame is not a", false},
        {R"({"$ref": "Frame", "$component": "TestNone"})", "template Rooms/Gate: component TestNone not found on Frame", false},
        {R"({"$ref": "Frame/Hinge"})", "template Rooms/Gate: no (anonymous namespace)::Lock on Hinge", false},
        {R"(null)", nullptr, false},
    };
    for (const auto& c : cases) {
        // Frame carries both a Lock and a Door, so asking for TestDoor finds a component of the
        // wrong kind, while TestNone finds none. Hinge exists but carries no Lock.
        writeResource("Rooms/Gate.tpl", std::string(R"({"name": "Gate", "components": [{"type": "TestLockedDoor", "lock": )") +
                                            c.lock + R"(}], "children": [{"name": "Frame", "components": [{"type": "TestLock"},
                                            {"type": "TestDoor"}], "children": [{"name": "Hinge"}]}]})");
        // The file changes under the same name in each round, so what was cached from the round
        // before must not answer for it.
        Templates::clearCache();
        LogCapture log;
        Object* g = Templates::instantiate("Rooms/Gate");
        ASSERT_NE(g, nullptr) << c.lock;
        // The component is there even when its reference failed; only the pointer stays null.
        EXPECT_EQ(g->getComponent<LockedDoor>()->lock != nullptr, c.found) << c.lock;
        if (c.said) EXPECT_EQ(log.count(c.said), 1u) << c.lock;
        else EXPECT_TRUE(log.entries().empty()) << c.lock << ": " << log.entries().front().text;
        Object::destroyImmediate(g);
    }
}

// A data error quotes the names it shows cut short, and one that comes again is told once with
// the number of times it came: a root of a long name asked 500 times for a lock it does not have
// writes one short line, not 500 lines of that name. Past a few dozen different errors the rest
// are counted.
TEST_F(StorageTest, TemplateErrorsQuoteNamesCutShortAndARepeatOnceWithItsCount) {
    useDataFolder();
    const std::string huge(100 * 1024, 'N');
    // For the children, the inner braces build one object with a name and the outer ones an array
    // holding it.
    nlohmann::json t = {{"name", huge}, {"components", nlohmann::json::array()}, {"children", {{{"name", "Frame"}}}}};
    auto& components = t["components"];
    // The path "." means the root itself, which has LockedDoor components but no Lock, so these
    // 500 entries give the same error each time.
    for (int i = 0; i < 500; ++i) components.push_back({{"type", "TestLockedDoor"}, {"lock", {{"$ref", "."}}}});
    components.push_back({{"type", "TestLockedDoor"}, {"lock", {{"$ref", huge}}}});
    components.push_back({{"type", "Test" + huge}});
    components.push_back({{"type", "TestDoor"}, {"lock", {{"$ref", "Frame"}, {"$component", huge}}}});
    writeResource("Big.tpl", t.dump());
    LogCapture log;
    ASSERT_NE(Templates::instantiate("Big"), nullptr);
    size_t bytes = 0;
    for (const auto& e : log.entries()) bytes += e.text.size();
    EXPECT_LT(bytes, 2048u);
    // 80 characters are kept and the full length is given: 100 * 1024 = 102400 bytes.
    const std::string cut = std::string(80, 'N') + "... (102400 bytes)";
    EXPECT_EQ(log.count("template Big: no (anonymous namespace)::Lock on " + cut + " (500 times)"), 1u);
    EXPECT_EQ(log.count("::Lock on"), 1u);
    EXPECT_EQ(log.count("template Big: reference " + cut + " not found"), 1u);
    // The cut counts from the start of the whole name: "Test" takes 4 of the 80 characters and
    // leaves 76 for the rest, and the full length is 102400 + 4.
    EXPECT_EQ(log.count("template Big: unknown component type Test" + std::string(76, 'N') + "... (102404 bytes)"), 1u);
    EXPECT_EQ(log.count("template Big: component " + cut + " not found on Frame"), 1u);
    EXPECT_EQ(log.entries().size(), 4u);

    nlohmann::json many = {{"name", "Many"}, {"components", nlohmann::json::array()}};
    // Each path differs, Gone0 to Gone199, so none of these errors can be folded into a repeat.
    for (int i = 0; i < 200; ++i)
        many["components"].push_back({{"type", "TestLockedDoor"}, {"lock", {{"$ref", "Gone" + std::to_string(i)}}}});
    writeResource("Many.tpl", many.dump());
    log.clear();
    ASSERT_NE(Templates::instantiate("Many"), nullptr);
    EXPECT_EQ(log.count("template Many: reference Gone"), 64u);
    // 200 different errors less the 64 written out leave 136.
    EXPECT_EQ(log.count("template Many: 136 more errors"), 1u);
}

TEST_F(StorageTest, MissingOrBrokenTemplateGivesNothing) {
    useDataFolder();
    writeResource("Bad.tpl", "{ not json");
    LogCapture log;
    EXPECT_EQ(Templates::instantiate("Missing"), nullptr);
    EXPECT_EQ(Templates::instantiate("Bad"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Bad"));
}

TEST_F(StorageTest, ATemplateThatGrowsWithoutBoundIsRefusedWithOneLine) {
    useDataFolder();
    // Each node names the template itself twice as children: 2^64 nodes at the depth bound.
    writeResource("Bomb.tpl", R"({"name": "Bomb", "children": [{"template": "Bomb"}, {"template": "Bomb"}]})");
    // One that only goes deep.
    writeResource("Well.tpl", R"({"name": "Well", "children": [{"template": "Well"}]})");
    // Wide and shallow: 30 x 30 x 30 nodes.
    auto fan = [](const std::string& child) {
        std::string s = R"({"children": [)";
        // The separator goes before every entry but the first, which keeps the array valid JSON.
        for (int i = 0; i < 30; ++i) s += (i ? ", " : "") + child;
        return s + "]}";
    };
    writeResource("Fan3.tpl", fan("{}"));
    writeResource("Fan2.tpl", fan(R"({"template": "Fan3"})"));
    // Fan reaches 30 * 30 * 30 = 27000 leaves, above the limit of 20000 nodes, although it is only
    // a few levels deep; Fan2 alone has 900 leaves and is built.
    writeResource("Fan.tpl", fan(R"({"template": "Fan2"})"));
    for (const char* name : {"Bomb", "Well", "Fan"}) {
        LogCapture log;
        EXPECT_EQ(Templates::instantiate(name), nullptr) << name;
        EXPECT_EQ(log.count("template " + std::string(name) + " was refused"), 1u) << name;
        // Exactly one entry: the refusal stops the whole template, with no further line for the
        // nodes inside it.
        EXPECT_EQ(log.entries().size(), 1u) << name;
    }
    LogCapture log;
    EXPECT_EQ(Templates::instantiate("Fan"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "template Fan was refused: more than 20000 nodes"));
    EXPECT_TRUE(Templates::instantiate("Fan2")) << "900 nodes are fine";
}

TEST_F(StorageTest, TemplateFieldsOfTheWrongKindAreLoggedAndKeepTheirDefaults) {
    useDataFolder();
    writeResource("Odd.tpl", R"({"name": "Odd", "children": [
        {"name": "Quat", "rotation": [0, "x", 0, 1], "position": [1, 2, 3]},
        {"name": "Euler", "rotation": {"pitch": 1}, "layer": "top", "scale": 2},
        {"name": 5, "components": [{"type": "TestDoor", "enabled": "no", "width": 4}]}]})");
    LogCapture log;
    Object* o = Templates::instantiate("Odd");
    ASSERT_NE(o, nullptr);
    Object* quat = o->findChild("Quat");
    ASSERT_TRUE(quat);
    // glm takes w first, so this is the identity rotation. One bad element rejects the whole
    // array; the good numbers are not used in part.
    EXPECT_EQ(quat->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(quat->transform().localPosition(), glm::vec3(1, 2, 3)) << "the node keeps its other fields";
    // A single number scales all three axes.
    EXPECT_EQ(o->findChild("Euler")->transform().localScale(), glm::vec3(2));
    EXPECT_EQ(o->findChild("Euler")->layer(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "template Odd: field rotation has the wrong kind"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "template Odd: field layer has the wrong kind"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "template Odd: field name has the wrong kind"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "template Odd: field enabled has the wrong kind"));
    ASSERT_EQ(o->childCount(), 3u);
    // Fetched by index, since its name was of the wrong kind and cannot be searched for. The node
    // is still created with its components.
    auto* door = o->child(2)->getComponent<Door>();
    ASSERT_TRUE(door);
    // The text "no" is not read as false; the component keeps its default and stays enabled.
    EXPECT_TRUE(door->enabled());
    EXPECT_FLOAT_EQ(door->width, 4.f);
}

TEST_F(StorageTest, ConfigAssetsKeepDefaultsAndAreSharedByName) {
    useDataFolder();
    // Here next is the name of another asset, so loading A also loads B. B leaves out count and
    // speed.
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
    // Compares pointers: loading B by name gives the very instance that A already refers to, not
    // an equal copy.
    EXPECT_EQ(Resources::load<Tuning>("Cfg/B"), a->next);
    auto all = Resources::loadAll<Tuning>("Cfg");
    ASSERT_EQ(all.size(), 2u);
    // Results come in name order, and an asset's name is its path without the extension.
    EXPECT_EQ(all[0]->name(), "Cfg/A");
}

TEST_F(StorageTest, MissingAndMalformedConfigAssetsAreLoggedOnce) {
    useDataFolder();
    writeResource("Cfg/Broken.json", R"({"type": "TestTuning", "count": )");
    // Parses without trouble, but its type was never registered, so it fails at a later step than
    // the broken file.
    writeResource("Cfg/Alien.json", R"({"type": "NoSuchType"})");
    LogCapture log;
    EXPECT_EQ(Resources::load<Tuning>("Cfg/Missing"), nullptr);
    // The second request fails again but adds no log line, so code that asks repeatedly does not
    // flood the log.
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
    // The carriage returns survive, so the file is read without newline translation on any
    // platform.
    EXPECT_EQ(*t, "a,b\r\n1,2\r\n");
    LogCapture log;
    EXPECT_FALSE(Resources::loadText("../outside"));
    // On Unix systems this file exists and is readable, so an empty result means the absolute path
    // was refused, not that nothing was found.
    EXPECT_FALSE(Resources::loadText("/etc/passwd"));
}
