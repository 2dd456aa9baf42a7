#include "core/resource/ResourcesManager.h"
#include "run/RunFixture.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_BossGroup.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"

#include <algorithm>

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
