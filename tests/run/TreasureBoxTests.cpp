#include "GridGeneration.h"
#include "RunFlowFixture.h"
#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/resource/Resources.h"
#include "run/RunFixture.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomDoor.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/element/GameElement_TreasureBox_Config.h"
#include "run/element/GameElement_Turret.h"
#include "run/room/RougeRoomElement_MonsterTrigger.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "run/space/ReachableRoomFloor.h"
#include "run/space/WalkableFloor.h"
#include "support/SlowFrames.h"

#include <algorithm>

namespace {
class TreasureBoxTest : public RunFixture {
protected:
    // A box of the shipped reward asset with these drops and effects, placed and activated
    // as a room does it.
    GameElement_TreasureBox* placeBox(std::vector<int> counts = {}, std::vector<std::string> effects = {}) {
        auto config = std::make_shared<GameElement_TreasureBox_Config>(
            *std::dynamic_pointer_cast<GameElement_TreasureBox_Config>(
                GameElementManager::Instance().GetElementWithType(GameElementType::reward, 0)));
        // Lists of its own: the copy must not change the shipped asset's.
        config->rewardList = std::make_shared<GameElement_TreasureBox::ItemList>();
        config->rewardBuffList = std::make_shared<GameElement_TreasureBox::EffectList>();
        config->rewardCount = std::make_shared<std::vector<int>>(std::move(counts));
        for (size_t i = 0; i < config->rewardCount->size(); ++i)
            config->rewardList->push_back(item("Drop" + std::to_string(i), 0));
        config->rewardForce = 2.5f;
        for (auto& e : effects) config->rewardBuffList->push_back(eng::Resources::load<EffectBaseConfig>(e));
        keep = config;
        GameElement_TreasureBox* made = nullptr;
        config->GetInstance([&](GameElementBase* e) {
            made = dynamic_cast<GameElement_TreasureBox*>(e);
            if (!made) return;
            made->OnBoxOpen = [this](GameElement_TreasureBox*) { ++opened; };
            made->m_go->transform().setPosition({4.f, 0.f, 2.f});
            made->OnElementAwake();
            made->m_go->setActive(true);
        });
        return made;
    }
    void touch(GameElement_TreasureBox* b, Avatar* who) {
        b->m_agent->m_eventGroup.Dispatch(CColliderGameEvent::CollisionStay, EventInfos{who->agent()});
    }
    std::shared_ptr<GameElement_TreasureBox_Config> keep;
    int opened = 0;
};
} // namespace

TEST_F(TreasureBoxTest, OpensOnlyAfterItsFadeAndOnlyForThePlayer) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    Avatar* monster = addAvatar(manager, Camp::Enemy, {8.f, 0.f, 0.f}, "Monster").get();
    GameElement_TreasureBox* b = placeBox();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_go->parent(), manager->object());
    ASSERT_TRUE(b->m_agent);
    frames(1);
    touch(b, player);
    frames(45, 0.02); // 0.9 s: the rim fade (treasureboxOpenDelay 1 s) is still running
    touch(b, player);
    EXPECT_FALSE(b->openEnable);
    EXPECT_EQ(opened, 0);
    frames(15, 0.02);
    EXPECT_TRUE(b->openEnable);
    touch(b, monster);
    EXPECT_EQ(opened, 0);
    touch(b, player); // leaning on the box when the fade ends opens it
    touch(b, player);
    b->ConfirmFunc();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(b->ifOpen);
    // The opening logic starts the lid's animation.
    auto* lid = b->m_go->getComponent<eng::AnimationPlayer>();
    ASSERT_TRUE(lid);
    EXPECT_TRUE(lid->enabled());
}

TEST_F(TreasureBoxTest, OpeningDropsEachCopyAndGivesTheEffects) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    GlobalValuePropertyConfig::config().treasureboxOpenDelay = 0.f;
    GameElement_TreasureBox* b = placeBox({2, 1}, {"BattleConfig/BuffEffect/Buff_MaxHpUp"});
    ASSERT_TRUE(b);
    frames(2);
    ASSERT_TRUE(b->openEnable); // no delay: open after a frame
    touch(b, player);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0].item, "Drop0");
    EXPECT_EQ(drops[1].item, "Drop0");
    EXPECT_EQ(drops[2].item, "Drop1");
    EXPECT_EQ(drops[0].pos, glm::vec3(4.f, 1.f, 2.f));
    EXPECT_FLOAT_EQ(drops[0].force, 2.5f);
    EXPECT_FLOAT_EQ(drops[0].size, 0.3f);
    ASSERT_EQ(player->effectQueue.size(), 1u);
    EXPECT_EQ(player->effectQueue.front()->configName, "Buff_MaxHpUp");
    EXPECT_EQ(opened, 1);
}

TEST_F(TreasureBoxTest, MissingCountsDropOneCopy) {
    Avatar* player = makePlayer({0.f, 0.f, 0.f});
    GlobalValuePropertyConfig::config().treasureboxOpenDelay = 0.f;
    GameElement_TreasureBox* b = placeBox({3});
    ASSERT_TRUE(b);
    b->rewardList->push_back(item("Extra", 0));
    frames(2);
    eng::LogCapture log;
    touch(b, player);
    EXPECT_EQ(drops.size(), 4u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "treasure box has no count for reward->"));
}

// The box holds its configuration's lists themselves: a change to the asset's list is the box's.
TEST_F(TreasureBoxTest, TheBoxSharesItsConfigurationsLists) {
    makePlayer({0.f, 0.f, 0.f});
    GlobalValuePropertyConfig::config().treasureboxOpenDelay = 0.f;
    GameElement_TreasureBox* b = placeBox({1});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rewardList, keep->rewardList);
    EXPECT_EQ(b->rewardBuffList, keep->rewardBuffList);
    EXPECT_EQ(b->rewardCount, keep->rewardCount);
    keep->rewardList->push_back(item("Late", 0));
    keep->rewardCount->push_back(2);
    frames(2);
    touch(b, BattleTool::Instance().MainAvatar.get());
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[2].item, "Late");
}

TEST_F(TreasureBoxTest, RimFadeStepsTowardsItsEnd) {
    bool over = false;
    eng::TaskHost& host = manager->tasks();
    // No renderer: the steps are timed only. 0.5 -> 0 over 1 s of real time in waits of 0.1 s,
    // then a frame.
    host.start(GameElement_TreasureBox::DoRimFade(0.5f, 0.f, 1.f, {}, [&over] { over = true; }));
    for (int i = 0; i < 60 && !over; ++i) frames(1, 0.025);
    EXPECT_TRUE(over);
    EXPECT_GE(eng::Time::realTime(), 1.0 - 1e-6);
    EXPECT_LE(eng::Time::realTime(), 1.0 + 0.1 + 0.025 + 1e-6);
    // Equal ends or no duration: over a frame later.
    for (auto [b, e, d] : {std::tuple{0.5f, 0.5f, 1.f}, std::tuple{0.5f, 0.f, 0.f}, std::tuple{0.f, 0.f, 0.f}}) {
        bool done = false;
        host.start(GameElement_TreasureBox::DoRimFade(b, e, d, {}, [&done] { done = true; }));
        EXPECT_FALSE(done);
        frames(1);
        EXPECT_TRUE(done);
    }
}

TEST_F(TreasureBoxTest, RimThresholdStepsEveryTenthOfASecond) {
    auto* renderer = eng::Object::create("lid")->addComponent<eng::MeshRenderer>();
    renderer->setSharedMaterial(eng::Material::load("Models/Materials/Weapon"));
    bool over = false;
    const double start = eng::Time::realTime();
    manager->tasks().start(GameElement_TreasureBox::DoRimFade(0.5f, 0.f, 1.f, {renderer}, [&over] { over = true; }));
    // Each value is the share of the second passed when it was set, from 0.5 down.
    std::vector<float> seen;
    for (int i = 0; i < 60 && !over; ++i) {
        float v = renderer->material()->getFloat("_RimThreshod");
        if (seen.empty() || std::abs(seen.back() - v) > 1e-4f) {
            seen.push_back(v);
            EXPECT_NEAR(v, 0.5f * (1.f - static_cast<float>(eng::Time::realTime() - start)), 0.5f * 0.025f + 1e-4f);
        }
        EXPECT_TRUE(renderer->material()->isKeywordEnabled("RIM_LIGHT"));
        frames(1, 0.025);
    }
    ASSERT_TRUE(over);
    ASSERT_GE(seen.size(), 9u);
    EXPECT_EQ(seen.front(), 0.5f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << i;
    EXPECT_FALSE(renderer->material()->isKeywordEnabled("RIM_LIGHT"));
    // The shared material is left as it was.
    EXPECT_FALSE(renderer->sharedMaterial()->isKeywordEnabled("RIM_LIGHT"));
}

// At five frames a second the box's open delay and the fade of a fallen monster hold in real
// time (counting 0.1 s or 0.05 s a wait, they took twice and four times as long).
TEST_F(TreasureBoxTest, TheDelaysOfARoomHoldTheirLengthAtFiveFramesASecond) {
    Avatar* monster = addAvatar(manager, Camp::Enemy, {8.f, 0.f, 0.f}, "Monster").get();
    auto* trigger = eng::Object::create("Trigger")->addComponent<RougeRoomElement_MonsterTrigger>();
    trigger->currentWaveMonsterCount = 2;
    const float delay = GlobalValuePropertyConfig::config().treasureboxOpenDelay;
    GameElement_TreasureBox* box = nullptr;
    testing_support::expectEachEndsWithinAFrame({
        {"the box's open delay, then a frame", delay + 0.2, [&] { box = placeBox(); }, [&] { return box && box->openEnable; }},
        {"a fallen monster's fade", 0.5,
         [&] {
             EventInfos dead{monster};
             trigger->OpenMonsterDead(dead);
         },
         [&] { return monster->curState == SceneObjectState::needRemove; }},
    });
}

namespace {
// The shipped player in the rooms of the shipped maps and of the grid dungeon, nobody else in
// the battle, walking into boxes as a player does.
class BoxWalkTest : public ShippedMapFixture {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        BattleTool::Instance().RefreshPlayer(glm::vec3(0.f), [this](Avatar* a) {
            player = a;
            BattleTool::Instance().MainAvatar = a;
        });
        ASSERT_TRUE(runUntil([this] { return player.get() != nullptr; }));
    }
    // The box made last that is not opened yet, once the monsters that came meanwhile are gone
    // and its fade is over.
    GameElement_TreasureBox* readyBox() {
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        GameElement_TreasureBox* box = nullptr;
        for (auto* list : {&battle->m_sceneObjectList, &battle->m_sceneObjectBuffer})
            for (SceneObject* o : *list)
                if (auto* b = dynamic_cast<GameElement_TreasureBox*>(o); b && !b->ifOpen && b->curState != SceneObjectState::needRemove)
                    box = b;
        for (Avatar* a : battle->m_avatarObjectList)
            if (a && a != player.get()) a->curState = SceneObjectState::needRemove;
        if (box) runUntil([box] { return box->openEnable; }, 60);
        return box;
    }
    // The player, standing on the ground (at height groundY) kWalkFrom off the box on the side
    // given, walks at it for up to 2 s; whether the box opened.
    static constexpr float kWalkFrom = 1.5f;
    bool walkInto(GameElement_TreasureBox& box, glm::vec3 side, float groundY) {
        const glm::vec3 from = box.position() + kWalkFrom * side;
        player->setPosition({from.x, groundY, from.z});
        frames(3, 0.05);
        for (int i = 0; i < 40 && !box.ifOpen; ++i) {
            player->agent()->Move(-side, player->m_property->MoveSpeed);
            frames(1, 0.05);
        }
        player->agent()->Stop();
        return box.ifOpen;
    }
    static constexpr glm::vec3 kSides[4] = {{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {0.f, 0.f, 1.f}};
    static const char* sideName(int s) { return s == 0 ? "from the left" : s == 1 ? "from the right" : s == 2 ? "from below" : "from above"; }
    // Each room of the map once.
    static std::vector<RougeLikeRoom*> roomsOf(const RoguelikeMap& map) {
        std::vector<RougeLikeRoom*> rooms;
        for (auto* list : {&map.mapProtoList, &map.mapReward, &map.mapStore})
            for (auto& r : *list)
                if (r && std::find(rooms.begin(), rooms.end(), r.get()) == rooms.end()) rooms.push_back(r.get());
        return rooms;
    }
    // Every door's spot and its trigger's middle.
    static std::vector<glm::vec3> doorPoints(const RougeLikeRoom& room) {
        std::vector<glm::vec3> doors;
        for (auto& d : room.alleywayList) {
            doors.push_back(d->transform().position());
            if (auto* trigger = d->object()->getComponent<eng::BoxCollider>())
                doors.push_back(d->transform().transformPoint(trigger->center()));
        }
        return doors;
    }
    static bool farFromAll(glm::vec3 c, const std::vector<glm::vec3>& points, float distance) {
        for (glm::vec3 d : points)
            if (glm::length(glm::vec2(c.x - d.x, c.z - d.z)) < distance) return false;
        return true;
    }
    // How far p is on the ground plane from the footprint of the thing's solid box colliders.
    static float gapTo(const eng::Object& thing, glm::vec3 p) {
        float gap = 1e9f;
        for (const eng::BoxCollider* c : thing.getComponentsInChildren<eng::BoxCollider>(true)) {
            if (c->isTrigger()) continue;
            const glm::vec3 q = c->transform().inverseTransformPoint(p) - c->center();
            const glm::vec2 out = glm::max(glm::abs(glm::vec2(q.x, q.z)) - 0.5f * glm::vec2(c->size().x, c->size().z), glm::vec2(0.f));
            gap = std::min(gap, glm::length(out));
        }
        return gap;
    }
    eng::Ref<Avatar> player;
};
} // namespace

// A cleared room's box, wherever its last monster fell (on the floor or thrown up in the air),
// stands on the floor, and walking into it from each of its four sides opens it: in every room of
// the shipped maps with floor round a box spot to walk from.
TEST_F(BoxWalkTest, WalkingIntoAClearedRoomsBoxFromEachSideOpensIt) {
    BattleTool::Instance().globalAIEnable = false;
    int walkedRooms = 0;
    for (int id : {1001, 1100}) {
        RoguelikeMap* map = loadMap(id);
        ASSERT_TRUE(map) << id;
        for (RougeLikeRoom* room : roomsOf(*map)) {
            SCOPED_TRACE(std::to_string(id) + " " + room->object()->name());
            enter(map, room);
            if (HasFatalFailure()) return;
            // The spot nearest the room's middle where the room leaves a box (clear of the walls and
            // doors) with floor on all four sides to walk from; the same spot 2.5 m up.
            const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
            ASSERT_TRUE(floor);
            const std::vector<glm::vec3> doors = doorPoints(*room);
            const std::optional<glm::vec3> clear =
                floor->Nearest(room->transform().position(), RougeLikeRoom::BoxClearance, [&](glm::vec3 c) {
                    if (!farFromAll(c, doors, RougeLikeRoom::DoorwayClearance)) return false;
                    for (glm::vec3 side : kSides) {
                        const glm::vec3 from = c + kWalkFrom * side;
                        const std::optional<glm::vec3> ground = floor->Nearest(from);
                        if (floor->Clearance(from) < 0.f || !ground || std::abs(ground->y - c.y) > 0.3f) return false;
                    }
                    return true;
                });
            if (!clear) {
                room->CloseRoom();
                continue;
            }
            ++walkedRooms;
            const glm::vec3 spot = *clear;
            for (float up : {0.f, 2.5f})
                for (int s = 0; s < 4; ++s) {
                    // Off the spot (at the entrance), which a box keeps clear of.
                    player->setPosition(room->beginPosition);
                    frames(1, 0.05);
                    room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{spot + glm::vec3(0.f, up, 0.f)});
                    GameElement_TreasureBox* box = readyBox();
                    ASSERT_TRUE(box);
                    EXPECT_NEAR(box->position().y, spot.y, 0.05f) << "fell from " << up;
                    EXPECT_TRUE(walkInto(*box, kSides[s], spot.y)) << sideName(s) << ", fell from " << up;
                    box->curState = SceneObjectState::needRemove;
                    frames(2, 0.05);
                }
            room->CloseRoom();
        }
        eng::Object::destroyImmediate(map->object());
    }
    EXPECT_GE(walkedRooms, 8);
}

// A grid reward room's box is put 2 m above the room's floor; it stands on the floor when the
// room is entered, and walking into it from each of its four sides opens it.
TEST_F(BoxWalkTest, AGridRewardRoomsBoxStandsOnTheFloorAndOpensFromEachSide) {
    OmbrelDungeonGeneration* g = makeGridGeneration();
    OmbrelMapData cells(3, std::vector<int>(3, 0));
    cells[1][1] = cells[1][2] = 1; // a room with a door up
    OmbrelRoom_Normal room(OmbrelRoomType::UintRoom, {1, 1}, g, cells);
    room.m_go->setActive(true);
    room.haveEntered = true;
    for (int s = 0; s < 4; ++s) {
        room.IniteReward();
        room.OnRoomEnable();
        GameElement_TreasureBox* box = readyBox();
        ASSERT_TRUE(box);
        eng::RayHit ground;
        ASSERT_TRUE(eng::Physics::raycast(box->position() + glm::vec3(2.f, 3.f, 0.f), {0.f, -1.f, 0.f}, 10.f, ground));
        EXPECT_NEAR(box->position().y, ground.point.y, 0.05f) << "on the floor beside it";
        EXPECT_TRUE(walkInto(*box, kSides[s], ground.point.y)) << sideName(s);
        box->curState = SceneObjectState::needRemove;
        frames(2, 0.05);
    }
}

// The last monster of a room falls with the player standing by: at the player's feet, beside it,
// at a wall the player stands against, near a door the player stands at; in every room of Goblin
// Woods, and in a room whose floor is all near its door. The box's body keeps out of the player's,
// so the player stays where it stood while the box fades (neither lifted onto its lid nor shoved
// aside), walks away at its walking speed where the floor lets it, and opens the box by walking
// into it once its delay is over.
TEST_F(BoxWalkTest, AClearedRoomsBoxKeepsOutOfThePlayerWhereverTheLastMonsterFalls) {
    BattleTool::Instance().globalAIEnable = false;
    const float radius = player->agent()->avatarRange();
    const float speed = player->m_property->MoveSpeed;
    int checked = 0;
    // The player stands at stand (leaning on what stands that way, if anything), settled there;
    // the last monster falls at the player + fall.
    auto clearWithThePlayerBy = [&](RougeLikeRoom& room, glm::vec3 stand, glm::vec3 lean, glm::vec3 fall, bool walkAway) {
        // Past the room's entry, which holds the player's body still while it shows up.
        ASSERT_TRUE(runUntil([&] { return !player->agent()->physicsLocked(); }, 100));
        player->setPosition(stand);
        if (lean != glm::vec3(0.f)) {
            for (int i = 0; i < 10; ++i) {
                player->agent()->Move(lean, speed);
                frames(1, 0.05);
            }
            player->agent()->Stop();
        }
        glm::vec3 last = player->position();
        for (int still = 0, i = 0; still < 5 && i < 100; ++i) {
            frames(1, 0.05);
            still = glm::length(player->position() - last) < 0.002f ? still + 1 : 0;
            last = player->position();
        }
        const glm::vec3 at = player->position();
        EventInfos fell{at + fall};
        room.OnRoomClear(fell);
        GameElement_TreasureBox* box = readyBox();
        ASSERT_TRUE(box);
        ++checked;
        EXPECT_GE(gapTo(*box->m_go, at), radius) << "the box stands in the player";
        const glm::vec3 held = player->position() - at;
        EXPECT_LT(std::abs(held.y), 0.05f) << "lifted by the box";
        EXPECT_LT(glm::length(glm::vec2(held.x, held.z)), 0.05f) << "shoved by the box";
        EXPECT_FALSE(box->ifOpen);
        auto toBox = [box](glm::vec3 p) { return eng::safeNormalize(glm::vec3(box->position().x - p.x, 0.f, box->position().z - p.z)); };
        if (walkAway) {
            const glm::vec3 away = -toBox(at);
            for (int i = 0; i < 6; ++i) {
                player->agent()->Move(away, speed);
                frames(1, 0.05);
            }
            player->agent()->Stop();
            const glm::vec3 walked = player->position() - at;
            EXPECT_GT(glm::dot(walked, away), 0.8f * 0.3f * speed) << "held back walking away";
            EXPECT_LT(std::abs(walked.y), 0.05f);
            frames(3, 0.05);
        }
        for (int i = 0; i < 40 && !box->ifOpen; ++i) {
            player->agent()->Move(toBox(player->position()), speed);
            frames(1, 0.05);
        }
        player->agent()->Stop();
        EXPECT_TRUE(box->ifOpen) << "walked into, it did not open";
        box->curState = SceneObjectState::needRemove;
        frames(2, 0.05);
    };

    RoguelikeMap* map = loadMap(1001);
    ASSERT_TRUE(map);
    for (RougeLikeRoom* room : roomsOf(*map)) {
        enter(map, room);
        if (HasFatalFailure()) return;
        const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
        ASSERT_TRUE(floor);
        const std::vector<glm::vec3> doors = doorPoints(*room);
        // Well inside the room, off the ways through its doors.
        auto inside = [&](glm::vec3 c) { return farFromAll(c, doors, RougeLikeRoom::DoorwayClearance + 2.f); };
        const glm::vec3 middle = room->transform().position();
        const std::optional<glm::vec3> open = floor->Nearest(middle, 2.f, inside);
        const std::optional<glm::vec3> wall = floor->Nearest(middle, 0.f, [&](glm::vec3 c) { return floor->Clearance(c) == 0.f && inside(c); });
        const std::optional<glm::vec3> door = floor->Nearest(room->beginPosition, 0.5f);
        // Towards the wall: from the nearest spot with room round it.
        glm::vec3 toWall(0.f);
        if (wall)
            if (auto in = floor->Nearest(*wall, 1.f)) toWall = glm::normalize(glm::vec3(wall->x - in->x, 0.f, wall->z - in->z));
        const struct {
            const char* name;
            std::optional<glm::vec3> stand;
            glm::vec3 lean;
            glm::vec3 fall;
            bool walkAway;
        } cases[] = {
            {"at the player's feet", open, glm::vec3(0.f), glm::vec3(0.f), true},
            {"beside the player", open, glm::vec3(0.f), glm::vec3(0.5f, 0.f, 0.3f), true},
            {"at a wall the player stands against", wall, toWall, glm::vec3(0.f), false},
            {"near the door the player stands at", door, glm::vec3(0.f), glm::vec3(0.f), false},
        };
        for (const auto& c : cases) {
            if (!c.stand) continue;
            SCOPED_TRACE(room->object()->name() + ", " + c.name);
            clearWithThePlayerBy(*room, *c.stand, c.lean, c.fall, c.walkAway);
            if (HasFatalFailure()) return;
        }
        room->CloseRoom();
    }
    eng::Object::destroyImmediate(map->object());
    EXPECT_GE(checked, 12);

    // A floor of 5 x 3 walled round, its door in the middle of a long side: no spot with room for
    // a box lies clear of the doorway. The box keeps out of the player all the same.
    SCOPED_TRACE("a room all near its door");
    eng::Object* go = eng::Object::create("TightRoom");
    auto* tight = go->addComponent<RougeLikeRoom>();
    auto solid = [go](const char* name, glm::vec3 centre, glm::vec3 size, eng::Object* parent = nullptr) {
        eng::Object* o = eng::Object::create(name, parent ? parent : go);
        o->transform().setPosition(centre);
        o->addComponent<eng::BoxCollider>()->setSize(size);
        return o;
    };
    solid("Floor", {0.f, -0.5f, 0.f}, {5.f, 1.f, 3.f});
    solid("WallN", {0.f, 0.6f, 1.8f}, {5.6f, 1.2f, 0.6f});
    solid("WallE", {2.8f, 0.6f, 0.f}, {0.6f, 1.2f, 3.f});
    solid("WallW", {-2.8f, 0.6f, 0.f}, {0.6f, 1.2f, 3.f});
    solid("WallSW", {-1.75f, 0.6f, -1.8f}, {2.1f, 1.2f, 0.6f});
    solid("WallSE", {1.75f, 0.6f, -1.8f}, {2.1f, 1.2f, 0.6f});
    eng::Object* doorway = eng::Object::create("Door", go);
    doorway->transform().setPosition({0.f, 0.f, -1.8f});
    doorway->addComponent<eng::BoxCollider>()->setTrigger(true);
    tight->alleywayList.emplace_back(doorway->addComponent<RougeRoomElement_Pass>());
    ReachableRoomFloor::Get().Enter(go, {0.f, 0.f, 0.f});
    frames(1, 0.05);
    const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
    ASSERT_TRUE(floor);
    ASSERT_FALSE(floor->Nearest(glm::vec3(0.f), RougeLikeRoom::BoxClearance, [&](glm::vec3 c) {
        return farFromAll(c, doorPoints(*tight), RougeLikeRoom::DoorwayClearance);
    })) << "a spot clear of the doorway";
    clearWithThePlayerBy(*tight, glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f), false);
    ReachableRoomFloor::Get().Leave(go);
}

// A grid reward room puts its box and its two turrets 2 m above its floor, at spots drawn in the
// same square. Shown, each stands on the floor, none in another, and none where the player comes
// in through a door; a turret standing there shoots at the player beside it.
TEST_F(BoxWalkTest, AGridRewardRoomsBoxAndTurretsStandApartOnItsFloorOutOfThePlayersWay) {
    OmbrelDungeonGeneration* g = makeGridGeneration();
    OmbrelMapData cells(3, std::vector<int>(3, 0));
    cells[1][1] = cells[0][1] = cells[2][1] = cells[1][0] = cells[1][2] = 1; // open on all four sides
    const float radius = player->agent()->avatarRange();
    // The ground-plane box of a thing's solid colliders.
    auto extent = [](const eng::Object& thing) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const eng::BoxCollider* c : thing.getComponentsInChildren<eng::BoxCollider>(true))
            for (float x : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const glm::vec3 p = c->transform().transformPoint(c->center() + c->size() * glm::vec3(x, 0.f, z));
                    lo = glm::min(lo, glm::vec2(p.x, p.z));
                    hi = glm::max(hi, glm::vec2(p.x, p.z));
                }
        return std::pair{lo, hi};
    };
    bool shot = false;
    for (int draw = 0; draw < 30; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        OmbrelRoom_Normal room(OmbrelRoomType::UintRoom, {1, 1}, g, cells);
        room.m_go->setActive(true);
        room.haveEntered = true;
        ReachableRoomFloor::Get().Enter(room.m_go.get(), room.CenterPos());
        ASSERT_TRUE(ReachableRoomFloor::Get().Floor());
        room.IniteReward();
        room.IniteTurret();
        room.IniteTurret();
        room.OnRoomEnable();
        frames(2, 0.05);
        std::vector<GameElementBase*> placed;
        for (SceneObject* o : BattleTool::Instance().m_battle->m_sceneObjectList)
            if (auto* e = dynamic_cast<GameElementBase*>(o); e && e->m_go && e->m_go->parent() == room.m_go.get()) placed.push_back(e);
        ASSERT_EQ(placed.size(), 3u);
        for (size_t i = 0; i < placed.size(); ++i) {
            const glm::vec3 p = placed[i]->position();
            const auto [lo, hi] = extent(*placed[i]->m_go);
            // The floor as surveyed before anything stood on it.
            const std::optional<glm::vec3> ground = ReachableRoomFloor::Get().Floor()->Nearest(p);
            ASSERT_TRUE(ground);
            EXPECT_NEAR(p.y, ground->y, 0.05f) << placed[i]->c_Name << " on the floor under it";
            for (size_t j = 0; j < i; ++j) {
                const auto [lo2, hi2] = extent(*placed[j]->m_go);
                EXPECT_FALSE(lo.x < hi2.x && lo2.x < hi.x && lo.y < hi2.y && lo2.y < hi.y)
                    << placed[i]->c_Name << " stands in " << placed[j]->c_Name;
            }
            for (auto& door : room.m_roomDoors) {
                ASSERT_TRUE(door);
                const glm::vec3 entry = OmbrelRoomDoor::EntryPoint(door->transform().position(), room.CenterPos());
                EXPECT_GE(gapTo(*placed[i]->m_go, entry), radius) << placed[i]->c_Name << " where the player comes in";
            }
        }
        // The first turret shoots at the player standing on the floor 3 m off it.
        if (!shot)
            for (GameElementBase* e : placed)
                if (auto* turret = dynamic_cast<GameElement_Turret*>(e)) {
                    const glm::vec3 t = turret->position();
                    const glm::vec3 off = 3.f * eng::safeNormalize(glm::vec3(room.CenterPos().x - t.x, 0.f, room.CenterPos().z - t.z));
                    player->setPosition(t + off);
                    const int before = turret->lastFireFrame;
                    EXPECT_TRUE(runUntil([&] { return turret->lastFireFrame != before; }, 200)) << "the turret never fired";
                    player->setPosition(OmbrelRoomDoor::EntryPoint(room.m_roomDoors[0]->transform().position(), room.CenterPos()));
                    shot = true;
                    break;
                }
        for (GameElementBase* e : placed) e->curState = SceneObjectState::needRemove;
        ReachableRoomFloor::Get().Leave(room.m_go.get());
        room.m_go->setActive(false);
        frames(2, 0.05);
    }
    EXPECT_TRUE(shot);
}
