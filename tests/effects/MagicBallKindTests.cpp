#include "MagicBallFixture.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "effects/magic/MagicBall_2DRangeHit.h"
#include "effects/magic/MagicBall_AI.h"
#include "effects/magic/MagicBall_CircleMove.h"
#include "effects/magic/MagicBall_CircleMoveToken.h"
#include "effects/magic/MagicBall_MoveHit.h"
#include "effects/magic/MagicBall_Physic.h"
#include "effects/magic/MagicBall_PhysicToken.h"
#include "effects/magic/MagicBall_TraceAngle.h"
#include "effects/magic/MagicBall_TraceAngleToken.h"
#include "engine/physics/RigidBody.h"
#include "engine/object/Object.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {
class MagicBallKindTest : public MagicBallFixture {
protected:
    static glm::vec3 flat(glm::vec3 v) { return {v.x, 0.f, v.z}; }
    // A physics ball that does not fly: set down `ahead` of its caster, it explodes over 2 m
    // after 0.1 s.
    std::shared_ptr<MagicBall_Physic> explosion(glm::vec3 ahead) {
        auto ball = asset<MagicBall_Physic>("Rock");
        ball->duration = 0.1f;
        ball->force = 0.f;
        ball->range = 0.2f;
        ball->boomRange = 2.f;
        ball->useGravity = false;
        ball->posOffset = ahead;
        return ball;
    }
};
} // namespace

// An enemy's straight ball turns once toward where it meets its moving target and then flies
// straight at its speed; it hits the first avatar of another camp it touches, queues the effects
// with the caster's hit values and ends.
TEST_F(MagicBallKindTest, AStraightBallFliesToTheInterceptionPointAndEndsAtItsFirstHit) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "caster");
    auto ally = avatar(Camp::Enemy, {0.f, 0.f, 2.f}, "ally");
    auto target = avatar(Camp::player, {4.f, 0.f, 6.f}, "target");
    target->agent()->velocity = {-1.f, 0.f, 0.f};
    auto ball = asset<MagicBall_MoveHit>("Bolt");
    ball->duration = 5.f;
    ball->speed = 5.f;
    ball->maxAvaliableDis = 20.f;
    ball->hitJudgeGeomtry = {circle(0.2f)};
    ball->effToTarget = {effect};
    MagicBallToken* token = cast(*ball, *caster, [](MagicBallToken& t) {
        t.m_processData->TryAddData(EffectProcessData::rootBehaviorStiffLevel, StiffLevel::L3, true);
        t.m_processData->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, 12, true);
        t.m_processData->TryAddData(EffectProcessData::beatbackVelocity, glm::vec3(0.f, 0.f, -2.f), true);
    }).at(0);

    // |(4 - t, 0, 6)| = 5 t: 6 t^2 + 2 t - 13 = 0, t = (sqrt(316) - 2) / 12 s.
    const float meet = (std::sqrt(316.f) - 2.f) / 12.f;
    const glm::vec3 point{4.f - meet, 0.f, 6.f};
    const glm::vec3 aim = glm::normalize(point);
    expectNear(token->visual()->forward(), aim);
    steps(10);
    expectNear(token->visual()->position(), aim * (10 * 0.02f * 5.f));
    EXPECT_TRUE(hits[ally.get()].empty());

    target->setPosition(point); // where it will be when the ball arrives
    steps(60);
    EXPECT_FALSE(inBattle(token));
    ASSERT_EQ(hits[target.get()].size(), 1u);
    auto effects = effectsOn(*target);
    ASSERT_EQ(effects.size(), 1u);
    const ProcessData& data = *effects[0]->m_processData;
    EXPECT_EQ(data.m_baseCaster(), caster.get());
    EXPECT_EQ(data.TryGetData<Avatar*>(EffectProcessData::EffectCaster), caster.get());
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::rootBehaviorStiffLevel), 3);
    EXPECT_EQ(data.TryGetData<int>(EffectProcessData::EnemybehaviorToughnessDispel), 12);
    expectNear(data.TryGetData<glm::vec3>(EffectProcessData::beatbackVelocity), {0.f, 0.f, -2.f});
}

TEST_F(MagicBallKindTest, StraightAndHomingBallsWithoutADurationNeitherMoveNorHit) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "caster");
    auto target = avatar(Camp::player, {0.f, 0.f, 0.5f}, "target");
    auto straight = asset<MagicBall_MoveHit>("Bolt");
    auto homing = asset<MagicBall_TraceAngle>("Seeker");
    straight->hitJudgeGeomtry = homing->hitJudgeGeomtry = {circle(1.f)};
    MagicBallToken* a = cast(*straight, *caster).at(0);
    MagicBallToken* b = cast(*homing, *caster).at(0);
    const glm::vec3 pa = a->visual()->position(), pb = b->visual()->position();
    steps(100);
    ASSERT_TRUE(inBattle(a) && inBattle(b));
    expectNear(a->visual()->position(), pa);
    expectNear(b->visual()->position(), pb);
    EXPECT_TRUE(hits[target.get()].empty());
}

// With angleSpeed 2 a homing ball turns fully onto its target in a frame where the target is
// more than about 8.1 degrees off its forward (cosine below 0.99) and not at all otherwise; once
// the target's body-front node is gone it flies straight on.
TEST_F(MagicBallKindTest, AHomingBallTurnsOnlyPastItsThresholdAndFliesOnWhenItsTargetIsGone) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "caster");
    auto target = avatar(Camp::player, {0.f, 0.f, 20.f}, "target");
    eng::Object* front = eng::Object::create("front");
    front->transform().setPosition({0.f, 0.f, 20.f});
    target->agent()->m_bodyFront = front;
    auto ball = asset<MagicBall_TraceAngle>("Seeker");
    ball->duration = 5.f;
    ball->speed = 1.f;
    ball->maxAvaliableDis = 50.f;
    auto* token = static_cast<MagicBall_TraceAngleToken*>(cast(*ball, *caster).at(0));
    expectNear(token->visual()->forward(), {0.f, 0.f, 1.f});
    ASSERT_EQ(token->target_trans.get(), front);

    for (const float degrees : {7.f, 10.f}) {
        const float a = glm::radians(degrees);
        eng::Transform& t = *token->visual();
        t.setPosition(glm::vec3(0.f));
        front->transform().setPosition({20.f * std::sin(a), 0.f, 20.f * std::cos(a)});
        t.lookAlong({0.f, 0.f, 1.f});
        steps(1);
        const glm::vec3 toTarget = glm::normalize(front->transform().position());
        if (degrees < 8.1f) expectNear(t.forward(), {0.f, 0.f, 1.f});
        else expectNear(t.forward(), toTarget);
    }

    const glm::vec3 heading = token->visual()->forward();
    eng::Object::destroyImmediate(front);
    const glm::vec3 before = token->visual()->position();
    steps(5);
    expectNear(token->visual()->forward(), heading);
    expectNear(token->visual()->position(), before + heading * (5 * 0.02f));
}

// Three balls fan out front-left, front and front-right (a = 45, 90, 135 degrees) with phases
// 0, 120 and 240 degrees, then ride the circle; a second cast of the asset ends the whole ring;
// a ball hits an avatar once and ends.
TEST_F(MagicBallKindTest, AnOrbitingRingFansOutSettlesOnItsCircleAndIsReplacedByTheNextCast) {
    auto caster = avatar(Camp::player, {0.f, 0.f, 0.f}, "caster");
    caster->agent()->transform().setRotation(eng::yawRotation(glm::half_pi<float>())); // facing +x
    auto ball = asset<MagicBall_CircleMove>("Ring");
    ball->smoothLerpTime = 0.2f;
    ball->roundSpeed = 2.f;
    ball->circleRange = 3.f;
    ball->posOffset = {0.f, 1.f, 0.f};
    ball->maxAvaliableDis = 100.f;
    ball->hitJudgeGeomtry = {circle(0.3f)};
    auto ring = cast(*ball, *caster);
    ASSERT_EQ(ring.size(), 3u);
    const float h = std::sqrt(0.5f);
    // Turned to face +x: front-left is +z, front +x, front-right -z.
    const glm::vec3 dirs[] = {{h, 0.f, h}, {1.f, 0.f, 0.f}, {h, 0.f, -h}};
    for (size_t i = 0; i < 3; ++i) {
        auto* t = static_cast<MagicBall_CircleMoveToken*>(ring[i]);
        expectNear(t->beginDir, dirs[i]);
        EXPECT_NEAR(t->offsetAngle, glm::radians(120.f * static_cast<float>(i)), 1e-5f);
    }
    steps(20);
    for (auto* t : ring) {
        const float theta = static_cast<MagicBall_CircleMoveToken*>(t)->offsetAngle + 20 * 0.02f * 2.f;
        expectNear(t->visual()->position(), {3.f * std::sin(theta), 1.f, 3.f * std::cos(theta)});
    }

    auto next = cast(*ball, *caster);
    steps(1);
    for (auto* t : ring) EXPECT_FALSE(inBattle(t));
    for (auto* t : next) EXPECT_TRUE(inBattle(t));

    // An enemy on the circle: each ball that passes it hits it once and ends there.
    auto target = avatar(Camp::Enemy, {0.f, 0.f, -3.f}, "target");
    steps(120);
    int left = 0;
    for (auto* t : next) left += inBattle(t) ? 1 : 0;
    EXPECT_GE(hits[target.get()].size(), 1u);
    EXPECT_EQ(hits[target.get()].size(), static_cast<size_t>(3 - left));
}

// An enemy's area stands on the forecast of its nearest enemy at the height of posOffset y and
// judges hits only strictly inside its windows.
TEST_F(MagicBallKindTest, AnEnemysAreaStandsOnTheForecastAndHitsOnlyInsideItsWindows) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, -6.f}, "caster");
    auto target = avatar(Camp::player, {0.f, 0.f, 0.f}, "target");
    target->agent()->velocity = {5.f, 0.f, 0.f};
    auto ball = asset<MagicBall_2DRangeHit>("Quake");
    ball->duration = 1.f;
    ball->hitBeginTime = 0.11f;
    ball->hitEndTime = 0.31f;
    ball->addHitClipList = {{0.51f, 0.55f}};
    ball->ai_logicRange = 10.f;
    ball->posOffset = {0.f, 0.25f, 0.f};
    ball->maxOneHitCount = 100;
    ball->hitJudgeGeomtry = {circle(50.f)};
    MagicBallToken* token = cast(*ball, *caster).at(0);
    // Easy: 5 x (0.5 + 0.02) ahead.
    expectNear(token->visual()->position(), {2.6f, 0.25f, 0.f});
    const int start = frame();
    steps(60);
    std::vector<int> rel;
    for (int f : hits[target.get()]) rel.push_back(f - start);
    // Elapsed 0.02 x n: inside (0.11, 0.31) for n = 6..15, inside (0.51, 0.55) for n = 26, 27.
    std::vector<int> expected{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 26, 27};
    EXPECT_EQ(rel, expected);
}

TEST_F(MagicBallKindTest, TheForecastLeadsByTheDifficultysReactionAndInterceptsMovingTargets) {
    auto target = avatar(Camp::player, {0.f, 0.f, 0.f}, "target");
    MagicBall_AI& ai = MagicBall_AI::Instance();
    struct Case {
        GameDifficulty difficulty;
        float range;
        float x;
    };
    target->agent()->velocity = {5.f, 0.f, 0.f};
    target->setPosition({0.f, 0.5f, 0.f});
    for (const Case c : {Case{GameDifficulty::Normal, 2.f, 3.6f}, Case{GameDifficulty::Normal, 10.f, 1.6f},
                         Case{GameDifficulty::Profession, 10.f, 0.6f}}) {
        manager->m_battle->m_gameDifficulty = c.difficulty;
        expectNear(ai.GetForecastPosition(*target, c.range, 1.f), {c.x, 0.f, 0.f});
    }

    // A ball at 0 with speed 2 and a target at x = 10.
    struct Intercept {
        float vx;
        float x;
    };
    target->setPosition({10.f, 0.f, 0.f});
    for (const Intercept c : {Intercept{-1.f, 10.f / 3.f * 2.f}, Intercept{1.f, 20.f}, Intercept{0.f, 10.f},
                              Intercept{3.f, 10.f}}) { // too fast to catch: its position
        target->agent()->velocity = {c.vx, 0.f, 0.f};
        expectNear(ai.GetForecastPositionForMoveHit(*target, glm::vec3(0.f), 2.f), {c.x, 0.f, 0.f});
    }
}

// A physics ball without gravity starts level along the caster's forward; when its time runs out
// it explodes: avatars of other camps within their body radius + boomRange are hit once (one
// exactly at the edge too), the caster's camp and those farther are not.
TEST_F(MagicBallKindTest, APhysicsBallStartsLevelAndExplodesOnlyOnOtherCampsInReach) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, -5.f}, "caster");
    auto edge = avatar(Camp::player, {2.5f, 0.f, 0.f}, "edge");
    auto near = avatar(Camp::APC, {-1.5f, 0.f, 1.5f}, "near");
    auto ally = avatar(Camp::Enemy, {-1.f, 0.f, 0.f}, "ally");
    auto far = avatar(Camp::player, {0.f, 0.f, 2.7f}, "far");
    auto ball = explosion({0.f, 0.f, 5.f});
    ball->effToTarget = {effect};
    auto* token = static_cast<MagicBall_PhysicToken*>(cast(*ball, *caster).at(0));
    auto* body = token->visual()->object()->getComponent<eng::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints() & eng::RigidBody::FreezePositionY, eng::RigidBody::FreezePositionY);
    EXPECT_EQ(body->collisionDetection(), eng::CollisionDetection::ContinuousDynamic);
    steps(10);
    EXPECT_FALSE(inBattle(token));
    EXPECT_EQ(hits[edge.get()].size(), 1u);
    EXPECT_EQ(hits[near.get()].size(), 1u);
    EXPECT_TRUE(hits[ally.get()].empty());
    EXPECT_TRUE(hits[far.get()].empty());
    EXPECT_EQ(effectsOn(*edge).size(), 1u);
}

TEST_F(MagicBallKindTest, AThrownPhysicsBallHitsTheFirstAvatarItTouchesAndEnds) {
    auto caster = avatar(Camp::player, {0.f, 0.f, 0.f}, "caster");
    auto target = avatar(Camp::Enemy, {0.f, 0.f, 4.f}, "target");
    auto ball = asset<MagicBall_Physic>("Rock");
    ball->duration = 3.f;
    ball->force = 8.f;
    ball->range = 0.3f;
    ball->useGravity = false;
    ball->posOffset = {0.f, 0.5f, 1.f};
    ball->maxAvaliableDis = 20.f;
    auto* token = static_cast<MagicBall_PhysicToken*>(cast(*ball, *caster).at(0));
    expectNear(token->visual()->object()->getComponent<eng::RigidBody>()->velocity(), {0.f, 0.f, 8.f});
    steps(60);
    EXPECT_EQ(hits[target.get()].size(), 1u);
    EXPECT_FALSE(inBattle(token));
}

// Whatever the kind, a ball hits only the camps its caster is hostile to: an ally's (the fairy's,
// camp APC) spares the player and the allies, a monster's spares only the monsters, and a ball of
// no side (a trap's) hits everyone but its caster.
TEST_F(MagicBallKindTest, ABallOfAnyKindHitsOnlyTheCampsItsCasterIsHostileTo) {
    struct Case {
        Camp caster;
        std::vector<std::string> hit; // of player, ally, monster, neutral
    };
    const Case cases[] = {
        {Camp::APC, {"monster"}},
        {Camp::player, {"monster"}},
        {Camp::Enemy, {"player", "ally", "neutral"}},
        {Camp::none, {"player", "ally", "monster", "neutral"}},
    };
    for (const char* kind : {"area", "explosion"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " of camp " + std::to_string(static_cast<int>(c.caster)));
            hits.clear();
            auto caster = avatar(c.caster, {0.f, 0.f, -6.f}, "caster");
            // Around the origin, clear of the explosion's body.
            std::vector<eng::Ref<Avatar>> crowd{avatar(Camp::player, {-2.f, 0.f, 0.f}, "player"),
                                                avatar(Camp::APC, {2.f, 0.f, 0.f}, "ally"),
                                                avatar(Camp::Enemy, {0.f, 0.f, 2.f}, "monster"),
                                                avatar(Camp::none, {0.f, 0.f, -2.f}, "neutral")};
            if (std::string(kind) == "area") {
                auto ball = asset<MagicBall_2DRangeHit>("Quake");
                ball->duration = 0.2f;
                ball->hitEndTime = 0.2f;
                ball->maxOneHitCount = 1;
                ball->hitJudgeGeomtry = {circle(50.f)};
                cast(*ball, *caster);
            } else {
                cast(*explosion({0.f, 0.f, 6.f}), *caster);
            }
            steps(20);
            std::vector<std::string> struck;
            for (const auto& a : crowd)
                if (!hits[a.get()].empty()) struck.push_back(a->c_Name);
            EXPECT_EQ(struck, c.hit);
            EXPECT_TRUE(hits[caster.get()].empty());
            caster->curState = SceneObjectState::needRemove;
            for (const auto& a : crowd) a->curState = SceneObjectState::needRemove;
            steps(1);
        }
}
