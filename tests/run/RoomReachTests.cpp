#include "RunFlowFixture.h"

#include "combat/avatar/GameAvatarValueConfig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/resource/Resources.h"
#include "run/element/GameElementSpawnPoint.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/element/GameElement_Turret_Config.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_BossGroup.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "run/space/ReachableRoomFloor.h"
#include "run/space/WalkableFloor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr uint32_t kSolid = ~eng::Physics::layerBit(BattleBase::layer_avatar);
const int kMaps[] = {1000, 1001, 1100};

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.f, v.z}; }

// The shipped maps, each room made the room in play as the map makes it.
class RoomReachTest : public ShippedMapFixture {
protected:
    // The player made at the origin as the battle's main avatar (empty when it never came).
    eng::Ref<Avatar> spawnPlayer() {
        eng::Ref<Avatar> player;
        BattleTool::Instance().RefreshPlayer(glm::vec3(0.f), [&](Avatar* a) {
            player = a;
            BattleTool::Instance().MainAvatar = a;
        });
        runUntil([&] { return player.get() != nullptr; });
        return player;
    }
    static std::vector<RougeLikeRoom*> roomsOf(RoguelikeMap* map) {
        std::vector<RougeLikeRoom*> out;
        auto add = [&out](const eng::Ref<RougeLikeRoom>& r) {
            if (r && std::find(out.begin(), out.end(), r.get()) == out.end()) out.push_back(r.get());
        };
        add(map->firstRoom);
        add(map->bossRoom);
        for (auto* list : {&map->mapProtoList, &map->mapReward, &map->mapStore})
            for (auto& r : *list) add(r);
        return out;
    }
    // Runs every room of every shipped map through check (the room in play, its floor).
    void forEachRoom(const std::function<void(RoguelikeMap*, RougeLikeRoom*, const WalkableFloor&)>& check) {
        for (int id : kMaps) {
            RoguelikeMap* map = loadMap(id);
            ASSERT_TRUE(map) << id;
            for (RougeLikeRoom* room : roomsOf(map)) {
                SCOPED_TRACE(std::to_string(id) + " " + room->object()->name());
                enter(map, room);
                if (HasFatalFailure()) return;
                const WalkableFloor floor = WalkableFloor::Survey(room->beginPosition);
                ASSERT_GT(floor.cellCount(), 100u) << "the floor reached from the entrance";
                check(map, room, floor);
                room->CloseRoom();
            }
            eng::Object::destroyImmediate(map->object());
        }
    }
    static std::vector<GameElement_TreasureBox*> boxes() {
        std::vector<GameElement_TreasureBox*> out;
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        for (auto* list : {&battle->m_sceneObjectList, &battle->m_sceneObjectBuffer})
            for (auto& o : *list)
                if (auto* b = dynamic_cast<GameElement_TreasureBox*>(o); b && b->curState != SceneObjectState::needRemove)
                    out.push_back(b);
        return out;
    }
    static std::vector<glm::vec3> doorPoints(RougeLikeRoom* room) {
        std::vector<glm::vec3> out;
        for (auto& d : room->alleywayList) {
            out.push_back(d->transform().position());
            if (auto* trigger = d->object()->getComponent<eng::BoxCollider>())
                out.push_back(d->transform().transformPoint(trigger->center()) * glm::vec3(1.f, 0.f, 1.f));
        }
        return out;
    }
};
} // namespace

// Every monster of every shipped room appears on the floor the player reaches from the entrance,
// with room to stand: never beyond an inner wall or inside a block.
TEST_F(RoomReachTest, MonstersAppearWhereThePlayerCanReachThem) {
    int groups = 0;
    forEachRoom([&](RoguelikeMap*, RougeLikeRoom* room, const WalkableFloor& floor) {
        for (auto* group : room->object()->getComponentsInChildren<RougeRoomElement_MonsterGroup>(true)) {
            ++groups;
            for (int draw = 0; draw < 40; ++draw) {
                group->UpdatePosArray(1 + draw % 3);
                for (glm::vec3 spot : group->runtimeMonsterPos) {
                    EXPECT_TRUE(floor.Contains(spot)) << "a spot the player cannot reach: " << spot.x << ", " << spot.z;
                    EXPECT_GE(floor.Clearance(spot), ReachableRoomFloor::SpawnClearance) << spot.x << ", " << spot.z;
                }
            }
        }
        for (auto* boss : room->object()->getComponentsInChildren<RougeRoomElement_BossGroup>(true)) {
            ++groups;
            EXPECT_TRUE(floor.Contains(boss->transform().position() + boss->m_bounds.center)) << "the boss's spot";
            for (auto& spot : boss->runtimeMonsterPos)
                EXPECT_TRUE(floor.Contains(spot->transform().position())) << "minion spot " << spot->name();
        }
    });
    EXPECT_GE(groups, 14);
}

// A cleared room's box stands on free floor the player reaches, clear of the doorways, wherever
// its last monster fell: in a doorway, behind a wall, inside a block.
TEST_F(RoomReachTest, TheBoxOfAClearedRoomStandsOnFreeFloor) {
    forEachRoom([&](RoguelikeMap*, RougeLikeRoom* room, const WalkableFloor& floor) {
        const glm::vec3 centre = room->transform().position();
        std::vector<glm::vec3> falls = doorPoints(room);
        for (float x : {-4.6f, 4.6f})
            for (float z : {-4.6f, 4.6f}) falls.push_back(centre + glm::vec3(x, 0.f, z));
        falls.push_back(centre);
        for (glm::vec3 at : falls) {
            const size_t before = boxes().size();
            room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{at});
            auto all = boxes();
            ASSERT_EQ(all.size(), before + 1);
            const glm::vec3 p = all.back()->position();
            const std::string where = std::to_string(at.x - centre.x) + ", " + std::to_string(at.z - centre.z);
            EXPECT_TRUE(floor.Contains(p)) << where;
            EXPECT_GE(floor.Clearance(p), RougeLikeRoom::BoxClearance) << where;
            for (glm::vec3 d : doorPoints(room))
                EXPECT_GE(glm::length(flat(p - d)), RougeLikeRoom::DoorwayClearance - 0.01f) << where;
        }
    });
}

// A closed door's grille stands in its doorway, between the walls or posts on either side, and
// stops the player who walks out at it.
TEST_F(RoomReachTest, ClosedDoorGrillesStandInTheirDoorwaysAndStopThePlayer) {
    eng::Ref<Avatar> player = spawnPlayer();
    ASSERT_TRUE(player.get());
    int grilles = 0;
    forEachRoom([&](RoguelikeMap*, RougeLikeRoom* room, const WalkableFloor&) {
        for (auto& d : room->alleywayList) {
            eng::Object* look = d->doorEffectWhenDisable.get();
            if (!look || !look->activeInHierarchy()) continue;
            SCOPED_TRACE(d->object()->name());
            ++grilles;
            eng::Object* bars = nullptr;
            look->visit([&bars](eng::Object& o) {
                if (o.name() == "Bars") bars = &o;
                return !bars;
            }, true);
            ASSERT_TRUE(bars);
            const glm::vec3 grille = bars->transform().position();
            const glm::vec3 side = glm::normalize(flat(bars->transform().right()));
            for (float s : {-1.f, 1.f}) {
                eng::RayHit hit;
                EXPECT_TRUE(eng::Physics::raycast(grille + glm::vec3(0.f, 1.f, 0.f), side * s, 1.3f, hit, kSolid))
                    << "nothing stands beside the grille";
            }
            const glm::vec3 outward = glm::normalize(flat(grille - d->transform().position()));
            player->setPosition(d->transform().position() - outward * 0.6f);
            float farthest = -10.f;
            for (int i = 0; i < 60; ++i) {
                if (auto* agent = player->agent()) agent->Move(outward, player->m_property->MoveSpeed);
                frames(1, 0.05);
                farthest = std::max(farthest, glm::dot(flat(player->position() - grille), outward));
            }
            EXPECT_LT(farthest, 0.f) << "the player walked through the grille";
            if (auto* agent = player->agent()) agent->Stop();
        }
    });
    EXPECT_GE(grilles, 30);
}

// The room's floor ends at its walls and grilles: in the walled cross the corners outside its
// walls are not the room's (a knee ray starting on a grille's face once let the survey through
// the west door), so no monster appears or backs off there.
TEST_F(RoomReachTest, TheWalledCrossesCornersAreNotItsFloor) {
    int crosses = 0;
    forEachRoom([&](RoguelikeMap*, RougeLikeRoom* room, const WalkableFloor&) {
        if (room->object()->name() != "Cross") return;
        ++crosses;
        const glm::vec3 centre = room->transform().position();
        EXPECT_TRUE(ReachableRoomFloor::Get().IfReachable(centre + glm::vec3(6.f, 0.f, 0.f))) << "an arm";
        for (float x : {-6.f, 6.f})
            for (float z : {-6.f, 6.f})
                EXPECT_FALSE(ReachableRoomFloor::Get().IfReachable(centre + glm::vec3(x, 0.f, z))) << x << ", " << z;
    });
    EXPECT_GE(crosses, 1);
}

// A room's monsters show up away from the door the player came through, so that its first
// moments in the room are its own: whichever door is the entrance (the rooms between the first
// and the boss room draw theirs), every spot a first batch is drawn at with the player standing
// there, and the boss's spot and its minions', keep kEntryClear from it; no turret reaches it.
TEST_F(RoomReachTest, MonstersShowUpAwayFromTheEntrance) {
    constexpr float kEntryClear = 6.f;
    eng::Ref<Avatar> player = spawnPlayer();
    ASSERT_TRUE(player.get());
    int groups = 0;
    forEachRoom([&](RoguelikeMap* map, RougeLikeRoom* room, const WalkableFloor&) {
        const bool keepsItsDoors = map->firstRoom.get() == room || map->bossRoom.get() == room;
        for (size_t k = 0; k < room->alleywayList.size(); ++k) {
            if (k > 0 && keepsItsDoors) break;
            const glm::vec3 entrance = room->alleywayList[k]->transform().position();
            SCOPED_TRACE("entrance " + room->alleywayList[k]->object()->name());
            player->setPosition(entrance);
            for (auto* group : room->object()->getComponentsInChildren<RougeRoomElement_MonsterGroup>(true)) {
                ++groups;
                for (int draw = 0; draw < 30; ++draw) {
                    group->UpdatePosArray(1 + draw % 3);
                    for (glm::vec3 spot : group->runtimeMonsterPos)
                        EXPECT_GE(glm::length(flat(spot - entrance)), kEntryClear) << spot.x << ", " << spot.z;
                }
            }
            // A turret shoots whoever comes within its reach: none may cover a door.
            for (auto* spot : room->object()->getComponentsInChildren<GameElementSpawnPoint>(true))
                if (auto* turret = dynamic_cast<GameElement_Turret_Config*>(spot->m_config.get())) {
                    EXPECT_GT(glm::length(flat(spot->transform().position() - entrance)), turret->triggerDistance + 1.f)
                        << spot->object()->name();
                }
            for (auto* boss : room->object()->getComponentsInChildren<RougeRoomElement_BossGroup>(true)) {
                ++groups;
                EXPECT_GE(glm::length(flat(boss->transform().position() + boss->m_bounds.center - entrance)), kEntryClear)
                    << "the boss's spot";
                for (auto& spot : boss->runtimeMonsterPos)
                    EXPECT_GE(glm::length(flat(spot->transform().position() - entrance)), kEntryClear) << spot->name();
            }
        }
    });
    EXPECT_GE(groups, 14);
}
