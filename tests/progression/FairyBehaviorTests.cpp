/*
 * Drives a fairy through its idle, move and fire behaviours and checks when it shoots, at whom,
 * and what the ball carries. Most tests set the frame counter by hand and call tick(), so one
 * behaviour update runs at an exactly known frame. The last two run whole battle steps instead,
 * letting the fairy and its ball act by themselves. A released ball is found by searching the
 * battle's scene objects.
 */
#include "FairyFixture.h"

#include "effects/framework/EffectProcessData.h"
#include "effects/framework/ProcessData.h"
#include "effects/magic/MagicBallToken.h"
#include "combat/avatar/StiffLevel.h"
#include "progression/fairy/FairyBehavior_Fire.h"

#include <vector>

namespace {
// Searches both the object list and the buffer, so a ball is found whichever of the two holds it.
std::vector<MagicBallToken*> tokens(const BattleBase& battle) {
    std::vector<MagicBallToken*> out;
    for (const auto* list : {&battle.m_sceneObjectList, &battle.m_sceneObjectBuffer})
        for (const auto& o : *list)
            if (auto* t = dynamic_cast<MagicBallToken*>(o)) out.push_back(t);
    return out;
}
} // namespace

// Idle and move by the force against thresholdForce (10), a due shot first; equal keeps the state.
TEST_F(FairyFixture, IdleAndMoveFollowTheTransitionTable) {
    SceneObject_Fairy* f = spawn();
    FairyBehavior* idle = f->idleBehavior.get();
    FairyBehavior* move = f->moveBehavior.get();
    FairyBehavior* fire = f->fireBehavior.get();
    struct Case {
        const char* name;
        FairyBehavior* from;
        float force;
        bool due;
        FairyBehavior* to;
    } cases[] = {
        {"idle, weak force", idle, 5, false, idle},
        {"idle, force at the threshold", idle, 10, false, idle},
        {"idle, strong force", idle, 10.5f, false, move},
        {"idle, shot due", idle, 50, true, fire},
        {"move, strong force", move, 50, false, move},
        {"move, force at the threshold", move, 10, false, move},
        {"move, weak force", move, 9.5f, false, idle},
        {"move, shot due", move, 1, true, fire},
    };
    for (const auto& c : cases) {
        setFrame(1000);
        // At frame 1000 a last attempt at 0 is long past the fire interval, while one at 999 is a
        // single frame old and cannot be due.
        f->lastFiresFrame = c.due ? 0 : 999;
        f->curFairyBehavior = c.from;
        // The state is put in place by hand, so its start has to be called by hand too.
        c.from->OnBehaviorStart();
        f->curForces = {0, 0, c.force};
        tick();
        EXPECT_EQ(f->curFairyBehavior, c.to) << c.name;
        EXPECT_EQ(f->lastFiresFrame, c.due ? 1000 : 999) << c.name;
    }
}

TEST_F(FairyFixture, AShotIsDueOnThe151stFrameAfterTheLastAttempt) {
    SceneObject_Fairy* f = spawn();
    f->fireIntervel = 3.f;
    f->lastFiresFrame = 200;
    // Without force the fairy stays idle, so only the elapsed frames can change its state here.
    f->curForces = glm::vec3(0.f);
    // 3 s at 0.02 s a frame are 150 frames: 200 + 150 = 350 is not yet enough, 351 is.
    setFrame(350);
    tick();
    EXPECT_EQ(f->curFairyBehavior, f->idleBehavior.get());
    setFrame(351);
    tick();
    EXPECT_EQ(f->curFairyBehavior, f->fireBehavior.get());
    EXPECT_EQ(f->lastFiresFrame, 351);
}

// The fairy stands at (2, 1.5, 0); targets at its height.
TEST_F(FairyFixture, TheShotAimsAtTheNearestEnemyWithin999) {
    SceneObject_Fairy* f = spawn();
    auto far = enemy({2 + 999.5f, 1.5f, 0});
    f->DoFireBehavior();
    auto* fire = static_cast<FairyBehavior_Fire*>(f->fireBehavior.get());
    EXPECT_FALSE(fire->getTarget);
    // No target: the attempt ends at its first update, back to rest.
    tick();
    EXPECT_EQ(f->curFairyBehavior, f->idleBehavior.get());
    EXPECT_TRUE(tokens(*manager->m_battle).empty());

    // The enemy at 999.5 m is still there, so this also shows that a distance of exactly 999
    // counts as in range.
    auto edge = enemy({2 + 999.f, 1.5f, 0});
    f->DoFireBehavior();
    EXPECT_TRUE(fire->getTarget);
    EXPECT_EQ(fire->target.get(), edge.get());
    auto near = enemy({2, 1.5f, 6});
    f->DoFireBehavior();
    EXPECT_EQ(fire->target.get(), near.get());
    // The nearest enemy is 6 m away along z at the same height, so the fairy has turned to (0, 0,
    // 1).
    expectNear(f->m_go->transform().forward(), {0, 0, 1});
}

TEST_F(FairyFixture, OneShotReleasesOneBallAtItsTimePoint) {
    SceneObject_Fairy* f = spawn();
    enemy({2, 1.5f, 6});
    // Read after enemy(), which itself runs a battle step.
    const int begin = frame();
    f->DoFireBehavior();
    // fireTimePoint 0.2 s: released on the 11th frame, strictly after it.
    for (int i = 1; i <= 10; ++i) {
        setFrame(begin + i);
        tick();
    }
    EXPECT_TRUE(tokens(*manager->m_battle).empty());
    EXPECT_EQ(f->curFairyBehavior, f->fireBehavior.get());
    setFrame(begin + 11);
    tick();
    auto made = tokens(*manager->m_battle);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->caster(), f->fakeAvatar.get());
    EXPECT_EQ(made[0]->posOffset, glm::vec3(0, 0, 0.3f));
    // Starts at a value that is no expected level, so data left unfilled fails the comparison.
    int level = -1;
    ASSERT_TRUE(made[0]->m_processData->TryGetData(EffectProcessData::rootBehaviorStiffLevel, level));
    EXPECT_EQ(level, static_cast<int>(StiffLevel::L1));
    // The release frame is stored, so the wait for the next shot counts from it and not from the
    // start of the attempt.
    EXPECT_EQ(f->lastFiresFrame, begin + 11);
    EXPECT_EQ(f->curFairyBehavior, f->idleBehavior.get());
    // The shared ball asset keeps its own offset.
    EXPECT_NE(config->ShotMagicBall().get(), config->targetMagicBall.get());
}

TEST_F(FairyFixture, AShotLongerThanItsDurationNeverFires) {
    auto j = testConfig();
    // 0.1 s is over after about 5 frames, well before the time point of 0.2 s, which releases on
    // the 11th.
    j["fireDuration"] = 0.1;
    SceneObject_Fairy* f = spawn(j);
    enemy({2, 1.5f, 6});
    const int begin = frame();
    f->DoFireBehavior();
    // The limit of 100 frames keeps a behaviour that does not end from hanging the test.
    for (int i = 1; f->curFairyBehavior == f->fireBehavior.get() && i < 100; ++i) {
        setFrame(begin + i);
        tick();
    }
    EXPECT_EQ(f->curFairyBehavior, f->idleBehavior.get());
    EXPECT_TRUE(tokens(*manager->m_battle).empty());
}

TEST_F(FairyFixture, InBattleTheFairyShootsTheMonsters) {
    SceneObject_Fairy* f = spawn();
    // The last attempt is set to now, so a full interval has to pass before the shot.
    f->lastFiresFrame = frame();
    auto e = enemy({3, 0, 5});
    // GetFairyAttackSpeed of the first level, then the shot's time point.
    steps(static_cast<int>(f->fireIntervel / 0.02f) + 15);
    EXPECT_FALSE(tokens(*manager->m_battle).empty());
}

// The shipped bolt of a fairy standing 2 m to the player's right, shot at a monster 4 m to the
// player's left: it flies through the player, who loses nothing, and strikes the monster.
TEST_F(FairyFixture, TheFairysBoltPassesThroughThePlayerOnItsWayToAMonster) {
    auto j = testConfig();
    j["targetMagicBall"] = "BattleConfig/MagicBall/Fairy_Bolt";
    SceneObject_Fairy* f = spawn(j);
    auto monster = enemy({-4.f, 0.f, 0.f});
    int playerHit = 0, monsterHit = 0;
    player->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([&](EventInfos&) { ++playerHit; }));
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, EventCallBack([&](EventInfos&) { ++monsterHit; }));
    const float playerHp = player->m_property->m_HP(), monsterHp = monster->m_property->m_HP();
    f->DoFireBehavior();
    // The shot's time point (0.2 s), then 6 m at 12 m/s.
    for (int i = 0; i < 60 && monsterHit == 0; ++i) steps(1);
    // The bolt is counted either as a live object or as the hit that ended it, so the sum is 1 in
    // both cases.
    ASSERT_EQ(tokens(*manager->m_battle).size() + static_cast<size_t>(monsterHit + playerHit), 1u) << "one bolt";
    EXPECT_EQ(playerHit, 0);
    EXPECT_EQ(monsterHit, 1);
    // Two more frames in which the player could still lose health before it is read.
    steps(2);
    EXPECT_FLOAT_EQ(player->m_property->m_HP(), playerHp);
    EXPECT_LT(monster->m_property->m_HP(), monsterHp);
}
