/*
 * Places avatars of different camps around a point and checks whom the battle's target queries
 * pick. Hostility comes from the asking camp, and dead, inactive or removed avatars drop out.
 * Avatars added by a test are admitted by a step before a query can see them, which is why admit()
 * follows each group of additions. The tests then take candidates away one at a time to reveal the
 * next choice.
 */
#include "core/GameFixture.h"

#include <cmath>

namespace {
class TargetQueryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
    }
    // Avatars are admitted by one step before the queries.
    void admit() { steps(1); }
    BattleManager* manager = nullptr;
};
} // namespace

TEST(SceneObject, HostilityIsDecidedByTheAskingCamp) {
    const Camp camps[] = {Camp::none, Camp::player, Camp::APC, Camp::Enemy};
    // Rows: own camp; columns: target camp in the order above.
    const bool hostile[4][4] = {
        {true, true, true, true},     // none: everything
        {false, false, false, true},  // player: Enemy only
        {false, false, false, true},  // APC: Enemy only
        {true, true, true, false},    // Enemy: all but Enemy
    };
    // The table is not symmetric: none is hostile to player (row 0, column 1), while player is not
    // hostile to none (row 1, column 0).
    for (int own = 0; own < 4; ++own)
        for (int target = 0; target < 4; ++target)
            EXPECT_EQ(SceneObject::IfEnemy(camps[own], camps[target]), hostile[own][target]) << own << "->" << target;
    SceneObject fresh;
    EXPECT_EQ(fresh.startFrame, 0);
    EXPECT_EQ(fresh.ObjectCamp(), Camp::none);
    EXPECT_EQ(fresh.curState, SceneObjectState::active);
}

TEST_F(TargetQueryTest, EnemyInSideAnswersForAnyInRangeButHandsBackTheLastCounted) {
    auto caster = addAvatar(manager, Camp::player, {0, 0, 0}, "caster");
    auto near = addAvatar(manager, Camp::Enemy, {5, 0, 0}, "near");
    auto far = addAvatar(manager, Camp::Enemy, {40, 0, 0}, "far");
    auto ally = addAvatar(manager, Camp::APC, {50, 0, 0}, "ally");
    admit();

    Avatar* target = nullptr;
    // Both enemies, at 5 and 40, are in range. The out parameter is overwritten for each one
    // counted, so the later added far remains.
    EXPECT_TRUE(battle(manager).IFEnemyInSide(caster.get(), target));
    EXPECT_EQ(target, far.get());
    // Starts at a value no avatar stands on, so the result must have been written by the query.
    glm::vec3 pos{1.f};
    EXPECT_TRUE(battle(manager).IFEnemyInSide(caster.get(), pos)); // every other camp counts here
    EXPECT_EQ(pos, glm::vec3(50, 0, 0));

    // Dead, inactive and removed avatars do not count.
    near->stateMask |= static_cast<uint32_t>(avatarState::dead);
    far->isActive = false;
    ally->curState = SceneObjectState::needRemove;
    EXPECT_FALSE(battle(manager).IFEnemyInSide(caster.get(), target));
    // A failed query clears its out parameter: null here and the zero vector in the position
    // overload, so nothing from the earlier hit remains.
    EXPECT_EQ(target, nullptr);
    EXPECT_FALSE(battle(manager).IFEnemyInSide(caster.get(), pos));
    EXPECT_EQ(pos, glm::vec3(0.f));
}

TEST_F(TargetQueryTest, AttackRangeIsTheCountedAvatarsOwn) {
    auto caster = addAvatar(manager, Camp::Enemy, {0, 0, 0});
    auto player = addAvatar(manager, Camp::player, {3, 0, 0});
    admit();
    glm::vec3 pos;
    // The distance is 3, beyond the default reach of 2.
    EXPECT_FALSE(battle(manager).IFEnemyAttackInSide(caster.get(), pos)); // default reach 2
    // Raising the player's range, not the caster's, turns the answer: 3 lies within 3.5.
    player->agent()->avatarAttackRange = 3.5f;
    EXPECT_TRUE(battle(manager).IFEnemyAttackInSide(caster.get(), pos));
    EXPECT_EQ(pos, glm::vec3(3, 0, 0));
}

// Two enemies stand at distance 3 on opposite sides. The tie goes to the one added later, so a
// change of the comparison from "not farther" to "nearer" would break this.
TEST_F(TargetQueryTest, NearestEnemyPrefersTheLaterAmongEqualDistances) {
    auto first = addAvatar(manager, Camp::Enemy, {3, 0, 0});
    auto second = addAvatar(manager, Camp::Enemy, {-3, 0, 0});
    addAvatar(manager, Camp::Enemy, {4, 0, 0});
    // Closest of the four at distance 1, but of the asking camp, so the first query passes it
    // over. The Enemy query below finds it.
    addAvatar(manager, Camp::player, {0, 0, 1});
    admit();
    EXPECT_EQ(battle(manager).GetNearestEnemy({0, 0, 0}, Camp::player), second.get());
    second->isActive = false;
    EXPECT_EQ(battle(manager).GetNearestEnemy({0, 0, 0}, Camp::player), first.get());
    EXPECT_EQ(battle(manager).GetNearestEnemy({0, 0, 0}, Camp::Enemy)->ObjectCamp(), Camp::player);
    first->isActive = false;
    // The enemy at distance 4 is still there.
    EXPECT_NE(battle(manager).GetNearestEnemy({0, 0, 0}, Camp::player), nullptr);
    BattleManager* empty = makeManager();
    EXPECT_EQ(battle(empty).GetNearestEnemy({0, 0, 0}, Camp::player), nullptr);
}

TEST_F(TargetQueryTest, ViewQueryKeepsToNineMetresAndTheForwardCone) {
    // Angle 0 points along +z and positive angles turn towards +x, so at(90, 3) is (3, 0, 0).
    auto at = [](float deg, float dist, float height = 0) {
        float r = glm::radians(deg);
        return glm::vec3(std::sin(r) * dist, height, std::cos(r) * dist);
    };
    // Three misses, each for one reason: just over nine metres, 46 degrees off the forward
    // direction, and directly behind.
    auto tooFar = addAvatar(manager, Camp::Enemy, at(0, 9.01f));
    auto wide = addAvatar(manager, Camp::Enemy, at(46, 3));
    auto behind = addAvatar(manager, Camp::Enemy, at(180, 1));
    admit();
    const glm::vec3 fwd(0, 0, 1);
    EXPECT_EQ(battle(manager).GetViewNearestEnemy(glm::vec3(0), fwd, Camp::player), nullptr);
    // With the height its distance is sqrt(8.5² + 2²), about 8.73, so it is within nine metres
    // either way.
    auto inCone = addAvatar(manager, Camp::Enemy, at(30, 8.5f, 2)); // height does not turn the direction
    auto nearer = addAvatar(manager, Camp::Enemy, at(-40, 6));
    admit();
    // Both are in the cone, and 6 beats 8.5. Together with the miss at 46 degrees this puts the
    // cone's edge between 40 and 46 degrees.
    EXPECT_EQ(battle(manager).GetViewNearestEnemy(glm::vec3(0), fwd, Camp::player), nearer.get());
    nearer->isActive = false;
    EXPECT_EQ(battle(manager).GetViewNearestEnemy(glm::vec3(0), fwd, Camp::player), inCone.get());
    (void)tooFar;
    (void)wide;
    (void)behind;
}

TEST_F(TargetQueryTest, CasterViewQueryPicksTheNearestInFront) {
    auto caster = addAvatar(manager, Camp::player, {0, 0, 0});
    auto ahead = addAvatar(manager, Camp::Enemy, {0, 0, 6});
    auto closer = addAvatar(manager, Camp::Enemy, {1, 0, 3});
    // Nearest of the four at distance 2, but at a right angle to the caster's forward direction,
    // so it must not win.
    auto aside = addAvatar(manager, Camp::Enemy, {2, 0, 0});
    auto beyond = addAvatar(manager, Camp::Enemy, {0, 0, 12});
    admit();
    auto& b = battle(manager);
    // closer is about 3.16 away and ahead 6; beyond, at 12, is outside the range of 10.
    EXPECT_EQ(b.GetViewNearestEnemy(caster.get(), 10.f, 0.5f, Camp::player), closer.get());
    closer->isActive = false;
    EXPECT_EQ(b.GetViewNearestEnemy(caster.get(), 10.f, 0.5f, Camp::player), ahead.get());
    // With the range cut to 5, ahead at 6 no longer counts.
    EXPECT_EQ(b.GetViewNearestEnemy(caster.get(), 5.f, 0.5f, Camp::player), nullptr);
    (void)aside;
    (void)beyond;
}
