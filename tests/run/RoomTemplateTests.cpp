#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Paths.h"
#include "run/RunFixture.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_BossGroup.h"
#include "run/room/RougeRoomElement_Effect.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {
class RoomTemplateTest : public RunFixture {};

bool inside(glm::vec3 p, glm::vec3 centre, glm::vec3 size) {
    return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.z - centre.z) <= size.z / 2;
}
} // namespace

// Every shipped room can be entered and left: an entrance and two exits with signs, and a
// battle room's fight inside its walls.
TEST_F(RoomTemplateTest, ShippedRoomsHaveTheirDoorsAndFights) {
    const char* battleRooms[] = {"Room_Gate", "Room_Cross", "Room_Hall", "Room_Ring", "Room_BlockArena"};
    const char* quietRooms[] = {"Room_Spring", "Room_Store"};
    auto check = [](const char* name, bool fight) {
        SCOPED_TRACE(name);
        eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(std::string("DefaultMap/") + name);
        ASSERT_TRUE(go);
        auto* room = go->getComponent<RougeLikeRoom>();
        ASSERT_TRUE(room);
        EXPECT_GE(room->alleywayList.size(), 3u);
        for (auto& d : room->alleywayList) {
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->m_MeshRenderer) << d->object()->name();
        }
        auto groups = go->getComponentsInChildren<RougeRoomElement_MonsterGroup>(true);
        EXPECT_EQ(groups.size(), fight ? 1u : 0u);
        for (auto* g : groups) {
            EXPECT_GT(g->m_bounds.size.x, 4.f);
            for (auto& d : room->alleywayList)
                EXPECT_FALSE(inside(d->transform().position(), g->transform().position() + g->m_bounds.center, g->m_bounds.size))
                    << "monsters come clear of the doors";
        }
        eng::Object::destroyImmediate(go);
    };
    for (const char* n : battleRooms) check(n, true);
    for (const char* n : quietRooms) check(n, false);
}

TEST_F(RoomTemplateTest, TheBossRoomHasSpotsForEveryWaveOfEveryMap) {
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_Throne");
    ASSERT_TRUE(go);
    auto* boss = go->getComponentInChildren<RougeRoomElement_BossGroup>(true);
    ASSERT_TRUE(boss);
    auto* room = go->getComponent<RougeLikeRoom>();
    ASSERT_TRUE(room);
    EXPECT_GE(room->alleywayList.size(), 3u);
    for (size_t i = 0; i < room->alleywayList.size(); ++i)
        EXPECT_TRUE(room->alleywayList[i]->object()->findChild("DoorEffect")) << "every door may become the exit";
    auto& table = RougeLikeMapConfig::instance();
    table.ReadTable(eng::Resources::loadText(RougeLikeMapConfig::TablePath).value_or(""));
    ASSERT_FALSE(table.mapConfigDic.empty());
    size_t largest = 0;
    for (auto& [id, row] : table.mapConfigDic)
        for (auto& wave : RougeLikeMapConfig::ParseBossRoomMonster(row.bossRoomMonsterIDList)) largest = std::max(largest, wave.size());
    EXPECT_GE(boss->runtimeMonsterPos.size(), largest);
    eng::Object::destroyImmediate(go);
}

// A room's wall stops what meets it at the height it is drawn: no invisible rim above a low wall
// for bolts and shots to strike.
TEST(RoomWalls, WallCollidersStandAsHighAsTheWallsDrawn) {
    const auto data = eng::Paths::dataFolder();
    auto readJson = [](const std::filesystem::path& p) {
        auto text = eng::readFile(p);
        EXPECT_TRUE(text) << p;
        return nlohmann::json::parse(text ? *text : std::string("{}"));
    };
    int walls = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "packs/scene_root/DefaultMap")) {
        const nlohmann::json room = readJson(entry.path());
        for (const auto& floor : room.value("children", nlohmann::json::array())) {
            if (floor.value("name", "") != "Floor") continue;
            std::string model;
            for (const auto& c : floor.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Model") model = c.value("model", "");
            if (model.empty()) continue;
            const nlohmann::json shapes = readJson(data / "resources" / (model + ".model"))["root"].value("shapes", nlohmann::json::array());
            for (const auto& wall : floor.value("children", nlohmann::json::array())) {
                if (wall.value("name", "").rfind("Wall", 0) != 0) continue;
                const auto at = wall.value("position", std::vector<float>{0, 0, 0});
                for (const auto& c : wall.value("components", nlohmann::json::array())) {
                    if (c.value("type", "") != "BoxCollider") continue;
                    const auto size = c.value("size", std::vector<float>{1, 1, 1});
                    for (const auto& shape : shapes) {
                        const auto off = shape.value("offset", std::vector<float>{0, 0, 0});
                        const auto ss = shape.value("size", std::vector<float>{0, 0, 0});
                        if (std::abs(off[0] - at[0]) > 1e-3f || std::abs(off[2] - at[2]) > 1e-3f ||
                            std::abs(ss[0] - size[0]) > 1e-3f || std::abs(ss[2] - size[2]) > 1e-3f)
                            continue;
                        ++walls;
                        EXPECT_NEAR(at[1] + size[1] / 2, off[1] + ss[1] / 2, 1e-3f)
                            << entry.path().filename() << " " << wall.value("name", "");
                        EXPECT_NEAR(at[1] - size[1] / 2, off[1] - ss[1] / 2, 1e-3f)
                            << entry.path().filename() << " " << wall.value("name", "");
                    }
                }
            }
        }
    }
    EXPECT_GE(walls, 4) << "the rooms with drawn walls are found";
}

// The spring room's fountain heals the player who stands by it, once a visit.
TEST_F(RoomTemplateTest, TheSpringHealsThePlayerByItsFountainOnceAVisit) {
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_Spring");
    ASSERT_TRUE(go);
    auto* zone = go->getComponentInChildren<RougeRoomElement_Effect>(true);
    ASSERT_TRUE(zone);
    ASSERT_FALSE(zone->buffList.empty());
    const glm::vec3 fountain = zone->transform().position();
    Avatar* player = makePlayer(fountain + glm::vec3(2.2f, 0.f, 0.f));
    AvatarProperty& p = *player->m_property;
    p.ChangeHp(-0.6f * static_cast<float>(p.MaxHp));
    const float hurt = p.Hp;
    steps(10);
    EXPECT_NEAR(p.Hp, hurt + 0.25f * static_cast<float>(p.MaxHp), 1.f);
    const float healed = p.Hp;
    steps(50);
    EXPECT_FLOAT_EQ(p.Hp, healed) << "once a visit";
    eng::Object::destroyImmediate(go);
}
