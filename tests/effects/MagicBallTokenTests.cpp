#include "MagicBallFixture.h"
#include "combat/geometry/Geometry2DBox.h"
#include "combat/geometry/Geometry2DSector.h"
#include "combat/geometry/GizmosHelper.h"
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
            0.f, std::nullopt,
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

// Passing over the camps a caster is not hostile to hits exactly the avatars, in the same order,
// that a filter asking the hostility rule would: circles, boxes and sectors, with avatars of every
// camp, one marked for removal and one inactive among them, and a turned node that moves between
// judges.
TEST_F(MagicBallTokenTest, PassingOverTheCasterFriendsHitsWhatTheHostilityRuleWould) {
    const Camp camps[] = {Camp::player, Camp::Enemy, Camp::APC, Camp::none};
    std::vector<eng::Ref<Avatar>> crowd;
    for (int i = 0; i < 25; ++i)
        crowd.push_back(avatar(camps[i % 4], {1.5f * static_cast<float>(i % 5 - 2), 0.f, 1.5f * static_cast<float>(i / 5 - 2)},
                               "a" + std::to_string(i)));
    crowd[6]->curState = SceneObjectState::needRemove;
    crowd[13]->isActive = false;
    eng::Object* node = eng::Object::create("Ball");
    node->transform().setRotation(eng::yawRotation(0.4f));

    auto box = std::make_shared<Geometry2D::Geometry2DBox>();
    box->boxSTBegine = box->boxSTEnd = {2.f, 5.f, 0.5f, 1.f};
    box->begineYAngle = box->endYAngle = 0.3f;
    auto sector = std::make_shared<Geometry2D::Geometry2DSector>();
    sector->begineInfo = sector->endInfo = {0.5f, -0.5f, 3.2f, 0.7f};
    sector->begineYAngle = sector->endYAngle = -0.2f;
    const std::vector<std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>> shapeSets = {
        {circle(2.f, {0.f, 0.f, 1.f})}, {box}, {sector}, {circle(0.6f, {-3.f, 0.f, -3.f}), box, sector}};
    const glm::vec3 places[] = {{0.f, 0.f, 0.f}, {1.2f, 0.f, -0.7f}};

    for (size_t set = 0; set < shapeSets.size(); ++set) {
        MagicBallHitShapes shapes;
        shapes.Start(shapeSets[set], node);
        for (const glm::vec3& place : places) {
            node->transform().setPosition(place);
            for (Camp camp : camps) {
                std::vector<std::string> refused, passed;
                shapes.Judge(0.f, std::nullopt, [&](Avatar& a) {
                    if (SceneObject::IfEnemy(camp, a.ObjectCamp())) refused.push_back(a.c_Name);
                });
                shapes.Judge(0.f, camp, [&](Avatar& a) { passed.push_back(a.c_Name); });
                EXPECT_EQ(passed, refused) << "shape set " << set << " camp " << static_cast<int>(camp);
                EXPECT_FALSE(refused.empty()) << "shape set " << set << " camp " << static_cast<int>(camp);
                for (const std::string& name : passed) EXPECT_TRUE(name != "a6" && name != "a13") << name;
            }
        }
    }
    // The sector tests every circle in the frame of its owner's current pose.
    MagicBallHitShapes shapes;
    shapes.Start({sector}, node);
    for (const glm::vec3& place : places) {
        node->transform().setPosition(place);
        std::vector<std::string> hit, expected;
        shapes.Judge(0.f, std::nullopt, [&](Avatar& a) { hit.push_back(a.c_Name); });
        for (const auto& a : crowd)
            if (BattleBase::Visits(*a) &&
                Geometry2D::GizmosHelper::CheckSectoInCircle(a->m_property->avatarRange(), a->position(), sector->begineInfo,
                                                             node->transform(), sector->begineYAngle))
                expected.push_back(a->c_Name);
        EXPECT_EQ(hit, expected);
        EXPECT_FALSE(hit.empty());
    }
}
