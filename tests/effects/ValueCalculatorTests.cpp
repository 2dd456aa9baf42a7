/*
 * Checks the arithmetic that turns a value type into a number, base times factor plus constant,
 * and the conditions that compare two such numbers. The fixture fills a caster and a target with
 * fixed stats, and withBattle adds the SP and combo figures that come from a battle manager
 * instead. Tests of running effects need a real avatar, which has to be stepped before its effects
 * are asked about. The last test loads condition assets by path, so it depends on the shipped data
 * as well as on the code.
 */
#include "ProbeEffect.h"
#include "core/GameFixture.h"
#include "effects/value/ConditionConfig.h"
#include "effects/value/ValueCalculator.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

#include <string>
#include <vector>

namespace {
using T = ValueCalculatorType;

class ValueCalculatorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The caster stands at 0.75 of its health and 0.4 of its strength, the target at 100/120
        // and 0.25, so reading the wrong avatar changes the result.
        caster.MaxHp = 200;
        caster.Hp = 150.f;
        caster.baseAttack = 30;
        caster.PhysicalStrength = 50.f;
        caster.curPhysicalStrength = 20.f;
        caster.armor = 12;
        caster.magicResistance = 7;
        target.MaxHp = 120;
        target.Hp = 100.f;
        target.PhysicalStrength = 40.f;
        target.curPhysicalStrength = 10.f;
    }
    // A battle manager whose player SP is 60 of 120, 30 when the current behaviour began, after a combo of 4.
    void withBattle() {
        BattleManager* m = makeManager();
        m->SetPlayerSP(60);
        m->lastPlayerSP = 30;
        m->lastFrameHitCount = 4;
    }
    float value(T type, float factor = 1.f, float constant = 0.f) const {
        return ValueCalculator::GetValue(type, &caster, &target, factor, constant);
    }
    AvatarProperty caster, target;
};
} // namespace

TEST_F(ValueCalculatorTest, EveryTypeTakesItsBaseTimesTheFactorPlusTheConstant) {
    withBattle();
    struct Case {
        T type;
        float base;
    };
    // The bases follow from the fixture: lost health, for example, is 120 - 100 = 20 for the
    // target and 200 - 150 = 50 for the caster. The casts to 26 and -1 have no base value and
    // count as 0, which leaves just the constant.
    const std::vector<Case> cases = {
        {T::one, 1.f},
        {T::minusOne, -1.f},
        {T::zero, 0.f},
        {T::targetMaxHp, 120.f},
        {T::targetHp, 100.f},
        {T::targetHpPercent, 100.f / 120.f},
        {T::targetPhysicalPowerPercent, 0.25f},
        {T::casterAttack, 30.f},
        {T::casterMaxHp, 200.f},
        {T::casterHp, 150.f},
        {T::casterHpPercent, 0.75f},
        {T::casterPhysicalPowerPercent, 0.4f},
        {T::SpPercent, 0.5f},
        {T::SpPercent_Multiply_CasterAtk, 0.25f * 30.f}, // the SP when the behaviour began
        {T::hitCount, 4.f},
        {T::targetLostHp, 20.f},
        {T::casterLostHp, 50.f},
        {T::SpPercentLastTime, 0.25f},
        {T::casterArmor, 12.f},
        {T::casterMagicResistance, 7.f},
        {static_cast<T>(26), 0.f},
        {static_cast<T>(-1), 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // With factor 2 and constant 1, casterHpPercent gives 0.75 x 2 + 1 = 2.5, and an unknown
        // type gives 0 x 2 + 1 = 1.
        EXPECT_FLOAT_EQ(value(c.type, 2.f, 1.f), c.base * 2.f + 1.f);
    }
    // Here 20 lost health is halved to 10 and the constant adds 10; the factor must not touch the
    // constant.
    EXPECT_FLOAT_EQ(value(T::targetLostHp, 0.5f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(value(T::zero, 123.f, 7.f), 7.f);
    EXPECT_FLOAT_EQ(value(static_cast<T>(40), 123.f, 7.f), 7.f);
}

TEST_F(ValueCalculatorTest, TheBuffTestsAskWhetherTheTargetRunsAnEffectOfThatAssetName) {
    auto* manager = makeManager();
    auto avatar = addAvatar(manager, Camp::Enemy, {});
    steps(1);
    auto burn = std::make_shared<ProbeEffectConfig>();
    // The name is a full resource path here and the bare last part in the shipped-conditions test;
    // the burning check has to accept both.
    burn->setName("BattleConfig/BlessingBuff/Buff01/Buff_ZhuoShao");
    // A Duration of 0 does not end the effect on the next step: it is still found running below.
    burn->Duration = 0.f;
    avatar->AddEffect(burn->GetEffectInstance());
    steps(1);
    const std::vector<std::pair<T, float>> cases = {
        {T::targetBeInGandian, 0.f}, {T::targetBeInZhuoshao, 1.f}, {T::targetBeInZuzhou, 0.f},
        {T::targetBeInLiuxue, 0.f},  {T::targetBeInSuijia, 0.f},   {T::targetBeInKuwei, 0.f},
    };
    for (auto [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // The avatar's own property is passed because the effect was added to that avatar, not to
        // the fixture's target. Burning gives 1 x 3 + 0.5 = 3.5, the others 0.5.
        EXPECT_FLOAT_EQ(ValueCalculator::GetValue(type, &caster, avatar->m_property.get(), 3.f, 0.5f), expected * 3.f + 0.5f);
    }
}

TEST_F(ValueCalculatorTest, AMissingAvatarOrBattleGivesBaseZero) {
    // No battle manager: the battle values are 0.
    EXPECT_FLOAT_EQ(value(T::SpPercent, 2.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(value(T::hitCount, 2.f, 1.f), 1.f);
    eng::LogCapture log;
    // A missing avatar drops the base to 0 but keeps the constant, so the caller still gets 0 x 2
    // + 1 = 1.
    EXPECT_FLOAT_EQ(ValueCalculator::GetValue(T::targetHp, &caster, nullptr, 2.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(ValueCalculator::GetValue(T::casterAttack, nullptr, &target, 2.f, 1.f), 1.f);
    // Repeats the first call, which must not add a third log entry.
    EXPECT_FLOAT_EQ(ValueCalculator::GetValue(T::targetHp, &caster, nullptr, 2.f, 1.f), 1.f);
    EXPECT_EQ(log.count("ValueCalculator->"), 2u); // once per type
    // The constant types need no avatar, so two nulls still give 1 x 2 + 1 = 3.
    EXPECT_FLOAT_EQ(ValueCalculator::GetValue(T::one, nullptr, nullptr, 2.f, 1.f), 3.f);
}

TEST_F(ValueCalculatorTest, AConditionComparesItsTwoValueExpressions) {
    struct Case {
        JudgeType judge;
        T targetValue;
        float targetFactor, targetAdd;
        T refValue;
        float refFactor, refAdd;
        bool expected;
    };
    // Each side is its own value times factor plus add, both worked out from the same caster and
    // target. Judge 9 matches no comparison and is false, even though its sides, 1 and 0, differ.
    const std::vector<Case> cases = {
        {JudgeType::lessEqual, T::one, 1, 0, T::one, 1, 0, true}, // equal values
        {JudgeType::less, T::one, 1, 0, T::one, 1, 0, false},
        {JudgeType::less, T::targetHpPercent, 1, 0, T::zero, 0, 0.9f, true}, // 0.83 < 0.9
        {JudgeType::greater, T::casterHp, 1, 0, T::targetHp, 1, 49, true},   // 150 > 149
        {JudgeType::greaterEqual, T::casterHp, 1, 0, T::targetHp, 1, 51, false},
        {JudgeType::equal, T::casterLostHp, 1, 0, T::targetLostHp, 2, 10, true}, // 50 = 2 x 20 + 10
        {JudgeType::noEqual, T::casterLostHp, 1, 0, T::targetLostHp, 2, 10, false},
        {static_cast<JudgeType>(9), T::one, 1, 0, T::zero, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.judge));
        ConditionConfig cond;
        cond.m_JudgeType = c.judge;
        cond.targetValue = c.targetValue;
        cond.targetValueFactor = c.targetFactor;
        cond.targetValueAdd = c.targetAdd;
        cond.refValue = c.refValue;
        cond.refValueFactor = c.refFactor;
        cond.refValueAdd = c.refAdd;
        EXPECT_EQ(cond.IfSatisfyTheCondition(&caster, &target), c.expected);
    }
}

TEST_F(ValueCalculatorTest, TheShippedConditionsLoadAndJudge) {
    auto lowHp = eng::Resources::load<ConditionConfig>("BattleConfig/ConditionConfig/Condition_CasterHpBelowHalf");
    auto burning = eng::Resources::load<ConditionConfig>("BattleConfig/ConditionConfig/Condition_TargetBurning");
    // Stops here if an asset is absent, since both pointers are dereferenced below.
    ASSERT_TRUE(lowHp && burning);
    EXPECT_FALSE(lowHp->IfSatisfyTheCondition(&caster, &target)); // 150 of 200
    // 99 of 200 is 0.495, just under the half.
    caster.Hp = 99.f;
    EXPECT_TRUE(lowHp->IfSatisfyTheCondition(&caster, &target));

    auto* manager = makeManager();
    auto avatar = addAvatar(manager, Camp::Enemy, {});
    steps(1);
    // Asked once before the effect is added, so the later true can come from the effect alone.
    EXPECT_FALSE(burning->IfSatisfyTheCondition(&caster, avatar->m_property.get()));
    auto burn = std::make_shared<ProbeEffectConfig>();
    burn->setName("Buff_ZhuoShao");
    burn->Duration = 0.f;
    avatar->AddEffect(burn->GetEffectInstance());
    steps(1);
    EXPECT_TRUE(burning->IfSatisfyTheCondition(&caster, avatar->m_property.get()));
}
