#include "RunFlowFixture.h"

#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "engine/resource/Resources.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/map/RougeLikeMapConfig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "progression/reward/RewardSystem.h"
#include "run/RunFixture.h"
#include "run/interactive/InteractiveEffectItem.h"
#include "run/space/ReachableRoomFloor.h"

#include <string>
#include <vector>

namespace {
// A room in play: a floor of 20 x 20 with its top at 0, a wall of 2 high across x = 3, and the
// player at the entry (0, 0, -4).
class HealPackTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        room = eng::Object::create("Room");
        solid(room, "Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
        solid(room, "Wall", {3.f, 1.f, 0.f}, {1.f, 2.f, 6.f});
        ReachableRoomFloor::Get().Enter(room, {0.f, 0.f, -4.f});
        player = makePlayer({0.f, 0.f, -4.f});
        steps(1);
        ASSERT_TRUE(ReachableRoomFloor::Get().Floor()) << "the room's floor is surveyed";
    }
    void TearDown() override {
        ReachableRoomFloor::Get().Leave(room);
        RunFixture::TearDown();
    }
    static eng::Object* solid(eng::Object* parent, const std::string& name, glm::vec3 centre, glm::vec3 size) {
        eng::Object* go = eng::Object::create(name, parent);
        go->transform().setPosition(centre);
        go->addComponent<eng::BoxCollider>()->setSize(size);
        return go;
    }
    // The shipped health pack dropped at pos, as a monster's drop makes it.
    eng::Ref<InteractiveEffectItem> pack(glm::vec3 pos) {
        auto* made = dynamic_cast<InteractiveEffectItem*>(
            RewardSystem::Instance().GetInteractiveItem(InteractiveItemType::hpPackage, pos));
        return eng::Ref<InteractiveEffectItem>(made);
    }
    eng::Object* room = nullptr;
    Avatar* player = nullptr;
};

glm::vec2 groundOf(glm::vec3 v) { return {v.x, v.z}; }
} // namespace

// The player walks across a pack still too fresh to be taken: it neither stops the player nor
// moves. Walking back onto it once it can be taken heals the player.
TEST_F(HealPackTest, APackIsWalkedOverWithoutBeingPushedAndTakenWhenWalkedOnto) {
    AvatarProperty& hp = *player->m_property;
    hp.m_HP(static_cast<float>(hp.MaxHp) * 0.5f);
    const float before = hp.m_HP();
    eng::Ref<InteractiveEffectItem> item = pack({0.f, 1.f, 0.f});
    ASSERT_TRUE(item);
    item->workDelay = 1000.f;
    steps(100);
    const glm::vec3 rest = item->position();
    ASSERT_LT(rest.y, 0.3f) << "lies on the floor";

    // Across it and 2 m beyond, at 3 m/s.
    for (float z = -4.f; z < 2.f; z += 0.06f) {
        moveTo(player, {rest.x, 0.f, z});
        steps(1);
    }
    EXPECT_LT(glm::length(item->position() - rest), 0.05f) << "the player's body passes through the pack";
    EXPECT_NEAR(player->position().z, 2.f, 0.1f) << "and the pack does not stop the player";
    EXPECT_FLOAT_EQ(hp.m_HP(), before);

    item->workDelay = 0.f;
    for (float z = 2.f; z > rest.z && item.alive(); z -= 0.06f) {
        moveTo(player, {rest.x, 0.f, z});
        steps(1);
    }
    steps(3);
    EXPECT_FALSE(item.alive()) << "taken once the player stands on it";
    EXPECT_GT(hp.m_HP(), before) << "and its healing reaches the player";
}

// A pack dropped at the feet of a player standing still comes to rest on the floor under them and
// is taken once it can be: the straight range reaches a pack lying under a standing player.
TEST_F(HealPackTest, APackOnTheFloorUnderAStandingPlayerIsTaken) {
    AvatarProperty& hp = *player->m_property;
    hp.m_HP(static_cast<float>(hp.MaxHp) * 0.5f);
    const float before = hp.m_HP();
    eng::Ref<InteractiveEffectItem> item = pack(player->position() + glm::vec3(0.f, 1.f, 0.f));
    ASSERT_TRUE(item);
    item->workDelay = 1000.f;
    steps(100);
    ASSERT_TRUE(item.alive());
    EXPECT_LT(item->position().y, 0.3f) << "lies on the floor";
    EXPECT_LT(glm::length(groundOf(item->position() - player->position())), 0.3f) << "under the player";
    item->workDelay = 0.f;
    steps(2);
    EXPECT_FALSE(item.alive());
    EXPECT_GT(hp.m_HP(), before);
}

// A pack that comes down on a wall top or on a box standing on the floor (which the room's
// survey did not see) comes to rest on floor the player reaches.
TEST_F(HealPackTest, APackDroppedOverAWallTopOrABoxLidRestsOnReachedFloor) {
    solid(room, "Box", {-3.f, 0.4f, 0.f}, {1.2f, 0.8f, 1.2f});
    struct Case {
        const char* name;
        glm::vec3 drop;
    };
    for (const Case& c : {Case{"wall top", {3.f, 2.6f, 0.f}}, Case{"box lid", {-3.f, 1.4f, 0.f}},
                          Case{"box lid's edge", {-2.6f, 1.4f, 0.4f}}}) {
        eng::Ref<InteractiveEffectItem> item = pack(c.drop);
        ASSERT_TRUE(item) << c.name;
        item->workDelay = 1000.f;
        steps(400);
        const glm::vec3 p = item->position();
        EXPECT_LT(p.y, 0.3f) << c.name << ": on the floor, not on top of something";
        EXPECT_TRUE(InteractiveEffectItem::OnReachedFloor(p)) << c.name;
        EXPECT_TRUE(ReachableRoomFloor::Get().Floor()->Contains(p)) << c.name;
        EXPECT_LT(glm::length(groundOf(p - c.drop)), 2.5f) << c.name << ": near where it fell";
        item->curState = SceneObjectState::needRemove;
        steps(1);
    }
}

namespace {
// The rooms of a shipped map, each made the room in play as the map makes it.
class ShippedRoomPackTest : public ShippedMapFixture {};
} // namespace

// A room's last monster falls and leaves a pack; the room's box comes down where it fell. The
// pack ends on the floor beside the box, never on its lid, wherever in the room that is.
TEST_F(ShippedRoomPackTest, APackLeftWhereTheBoxComesDownEndsOnTheFloorBesideIt) {
    RoguelikeMap* map = loadMap(1001);
    ASSERT_TRUE(map);
    std::vector<RougeLikeRoom*> rooms;
    for (auto& r : map->mapProtoList)
        if (r && rooms.size() < 3) rooms.push_back(r.get());
    ASSERT_FALSE(rooms.empty());
    for (RougeLikeRoom* room : rooms) {
        SCOPED_TRACE(room->object()->name());
        enter(map, room);
        if (HasFatalFailure()) return;
        const glm::vec3 centre = room->transform().position();
        for (glm::vec3 at : {centre, centre + glm::vec3(3.f, 0.f, 2.f), centre + glm::vec3(-2.f, 0.f, -3.f)}) {
            const std::string where = std::to_string(at.x - centre.x) + ", " + std::to_string(at.z - centre.z);
            auto* made = dynamic_cast<InteractiveEffectItem*>(
                RewardSystem::Instance().GetInteractiveItem(InteractiveItemType::hpPackage, at + glm::vec3(0.f, 1.6f, 0.f)));
            ASSERT_TRUE(made) << where;
            eng::Ref<InteractiveEffectItem> item(made);
            item->workDelay = 1000.f;
            room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{at});
            steps(400);
            ASSERT_TRUE(item.alive()) << where;
            const glm::vec3 p = item->position();
            EXPECT_TRUE(InteractiveEffectItem::OnReachedFloor(p)) << where << ": rests at height " << p.y;
            const WalkableFloor* floor = ReachableRoomFloor::Get().Floor();
            ASSERT_TRUE(floor);
            EXPECT_TRUE(floor->Contains(p)) << where;
            EXPECT_LT(p.y, floor->Nearest(p)->y + 0.3f) << where << ": on the floor, not on the box";
            item->curState = SceneObjectState::needRemove;
        }
        room->CloseRoom();
    }
}
