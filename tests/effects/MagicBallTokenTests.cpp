#include "MagicBallFixture.h"
#include "effects/magic/MagicBall_2DRangeHit.h"
#include "effects/magic/MagicBallHitShapes.h"
#include "effects/magic/MagicBall_MoveHit.h"
#include "engine/object/Object.h"

#include <string>
#include <vector>

namespace {
class MagicBallTokenTest : public MagicBallFixture {};
} // namespace

// A token ends when its elapsed battle time is strictly over its duration; without a duration it
// never ends by time. The visual goes back to the pool with the token.
TEST_F(MagicBallTokenTest, ATokenEndsByTimeOnlyOnceItsDurationIsStrictlyPassed) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "caster");
    struct Case {
        float duration;
        int stillThereAfter; // updates
        int goneAfter;       // updates; 0 = never within 300
    };
    for (const Case c : {Case{1.f, 50, 51}, Case{0.f, 300, 0}}) {
        auto ball = asset<MagicBall_MoveHit>("Still");
        ball->duration = c.duration;
        ball->speed = 0.f;
        ball->maxAvaliableDis = 100.f;
        MagicBallToken* token = cast(*ball, *caster).at(0);
        auto visual = token->m_DynamicGO;
        steps(c.stillThereAfter);
        ASSERT_TRUE(inBattle(token)) << c.duration;
        EXPECT_FALSE(token->ended());
        if (c.goneAfter == 0) continue;
        steps(c.goneAfter - c.stillThereAfter);
        EXPECT_FALSE(inBattle(token)) << c.duration;
        EXPECT_TRUE(visual->ifOver);
        // The battle did not destroy the pooled visual.
        EXPECT_NE(visual->effGO.get(), nullptr);
    }
}

TEST_F(MagicBallTokenTest, ATokenEndsOnlyWhenItsVisualIsFartherThanTheLimit) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "caster");
    for (const auto& [away, ends] : std::vector<std::pair<float, bool>>{{3.f, false}, {3.01f, true}}) {
        auto ball = asset<MagicBall_MoveHit>("Still");
        ball->maxAvaliableDis = 3.f; // duration 0: the straight ball stands still
        MagicBallToken* token = cast(*ball, *caster).at(0);
        token->visual()->setPosition(token->beginPos + glm::vec3(0.f, 0.f, away));
        steps(2);
        EXPECT_EQ(inBattle(token), !ends) << away;
    }
}

TEST_F(MagicBallTokenTest, ATokenWhoseCasterIsGoneEnds) {
    auto caster = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "caster");
    auto ball = asset<MagicBall_MoveHit>("Still");
    MagicBallToken* token = cast(*ball, *caster).at(0);
    steps(2);
    ASSERT_TRUE(inBattle(token));
    caster->curState = SceneObjectState::needRemove;
    steps(1); // the battle drops the caster
    caster.reset();
    steps(1);
    EXPECT_FALSE(inBattle(token));
}

// The area ball judges every frame here, so the interval rule alone decides: an avatar standing
// in it is hit when first found, then every minOneHitInterval frames up to maxOneHitCount hits;
// with a limit of 0 the first contact still hits.
TEST_F(MagicBallTokenTest, TheIntervalRuleSpacesAndLimitsTheHitsOfAnArea) {
    auto caster = avatar(Camp::player, {0.f, 0.f, -5.f}, "caster");
    auto target = avatar(Camp::Enemy, {0.f, 0.f, 0.f}, "target");
    struct Case {
        int maxCount, interval;
        std::vector<int> after; // hit frames, relative to the first
    };
    for (const Case& c : {Case{3, 10, {0, 10, 20}}, Case{0, 10, {0}}, Case{2, 1, {0, 1}}}) {
        hits.clear();
        auto ball = asset<MagicBall_2DRangeHit>("Area");
        ball->duration = 2.f;
        ball->hitBeginTime = 0.f;
        ball->hitEndTime = 2.f;
        ball->posOffset = {0.f, 0.f, 5.f};
        ball->maxOneHitCount = c.maxCount;
        ball->minOneHitInterval = c.interval;
        ball->hitJudgeGeomtry = {circle(1.f)};
        cast(*ball, *caster);
        steps(101);
        const auto& got = hits[target.get()];
        ASSERT_FALSE(got.empty()) << c.maxCount;
        std::vector<int> rel;
        for (int f : got) rel.push_back(f - got.front());
        EXPECT_EQ(rel, c.after) << c.maxCount << "/" << c.interval;
    }
}

// A player's ball gains oneHitSpValue per hit and raises avatarHitOther on both buses; an enemy's
// ball does neither.
TEST_F(MagicBallTokenTest, OnlyAPlayersAreaHitsGiveSpAndHitOtherEvents) {
    for (const Camp camp : {Camp::player, Camp::Enemy}) {
        hits.clear();
        auto caster = avatar(camp, {0.f, 0.f, -5.f}, "caster");
        auto target = avatar(camp == Camp::player ? Camp::Enemy : Camp::player, {0.f, 0.f, 0.f}, "target");
        int global = 0, own = 0;
        BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarHitOther,
                                                      EventCallBack([&](EventInfos&) { ++global; }));
        caster->m_eventGroup.AddEvent(AvatarBattleEventType::avatarHitOther, EventCallBack([&](EventInfos&) { ++own; }));
        manager->SetPlayerSP(0);
        auto ball = asset<MagicBall_2DRangeHit>("Area");
        ball->duration = 1.f;
        ball->hitEndTime = 1.f;
        ball->posOffset = {0.f, 0.f, 5.f};
        ball->maxOneHitCount = 2;
        ball->minOneHitInterval = 5;
        ball->hitJudgeGeomtry = {circle(1.f)};
        cast(*ball, *caster, [](MagicBallToken& t) {
            t.m_processData->TryAddData(EffectProcessData::oneHitSpValue, 10, true);
        });
        steps(60);
        const bool player = camp == Camp::player;
        EXPECT_EQ(hits[target.get()].size(), 2u);
        EXPECT_EQ(manager->playerSP(), player ? 20 : 0);
        EXPECT_EQ(global, player ? 2 : 0);
        EXPECT_EQ(own, player ? 2 : 0);
        caster->curState = target->curState = SceneObjectState::needRemove;
        BattleTool::Instance().m_IEventGroup.ClearEvent();
        steps(1);
    }
}

// The shapes are placed once per judge and again only when the node moves: a hit that carries
// the node away judges the avatars after it at the new place, and a second shape still counts
// for avatars the first one misses.
TEST_F(MagicBallTokenTest, AJudgePlacesItsShapesWhereTheNodeIsForEachAvatar) {
    auto west = avatar(Camp::Enemy, {-4.f, 0.f, 0.f}, "west");
    auto east = avatar(Camp::Enemy, {4.f, 0.f, 0.f}, "east");
    auto north = avatar(Camp::Enemy, {0.f, 0.f, 8.f}, "north");
    eng::Object* node = eng::Object::create("Ball");
    node->transform().setPosition({-4.f, 0.f, 0.f});
    MagicBallHitShapes shapes;
    // The second circle reaches 8 m ahead of the node.
    shapes.Start({circle(0.5f), circle(0.5f, {0.f, 0.f, 8.f})}, node);
    std::vector<std::string> hit;
    auto judge = [&](bool carry) {
        hit.clear();
        shapes.Judge(
            0.f, [](Avatar&) { return true; },
            [&](Avatar& a) {
                hit.push_back(a.c_Name);
                if (carry && hit.size() == 1) node->transform().setPosition({4.f, 0.f, 0.f});
            });
    };
    judge(false);
    EXPECT_EQ(hit, std::vector<std::string>{"west"});
    node->transform().setPosition({-4.f, 0.f, 0.f});
    judge(true);
    EXPECT_EQ(hit, (std::vector<std::string>{"west", "east"}));
    node->transform().setPosition({0.f, 0.f, 0.f});
    judge(false);
    EXPECT_EQ(hit, std::vector<std::string>{"north"});
}
