#include "KindFixture.h"
#include "core/config/ValueConfig.h"
#include "effects/buff/HealEffect.h"
#include "effects/buff/HealEffectConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace {
class HealTest : public KindFixture {
protected:
    std::shared_ptr<HealEffectConfig> heal(ValueCalculatorType base, float factor, float add) {
        auto value = std::make_shared<ValueConfig>();
        value->baseValue = base;
        value->valueFactor = factor;
        value->valueAdd = add;
        auto a = asset<HealEffectConfig>("Heal");
        a->m_value = value;
        a->Duration = 0.f;
        return a;
    }
    // A carrier at 10 hit points and a heal of `add` every `interval` seconds, `count` times.
    std::shared_ptr<HealEffectConfig> repeatedHeal(float add, int count, float interval) {
        P().Hp = 10.f;
        auto a = heal(ValueCalculatorType::one, 0.f, add);
        a->healCount = count;
        a->healInterval = interval;
        return a;
    }
    AvatarProperty& P() { return *target->m_property; }
};
} // namespace

TEST_F(HealTest, TheAmountIsRoundedUpAndShownOverTheCarrier) {
    P().MaxHp = 95;
    P().Hp = 10.f;
    auto e = start<HealEffect>(*heal(ValueCalculatorType::casterMaxHp, 0.1f, 0.f), *target, attacker.get());
    EXPECT_FLOAT_EQ(P().Hp, 20.f);
    ASSERT_EQ(hud->texts.size(), 1u);
    EXPECT_EQ(hud->texts[0].text, "+10");
    EXPECT_EQ(hud->texts[0].type, TextInfoType::healInfo);
    EXPECT_EQ(hud->texts[0].at, target->agent()->object());
    EXPECT_FLOAT_EQ(hud->texts[0].duration, 0.6f);
    EXPECT_EQ(e->HealValueFunc(nullptr), 0);
    // The carrier's heal factor scales it; hit points stay within the maximum.
    P().healFactor = 10.f;
    start(*heal(ValueCalculatorType::casterMaxHp, 0.1f, 0.f), *target, attacker.get());
    EXPECT_FLOAT_EQ(P().Hp, 95.f);
}

// The product is taken in the values' own precision, and the amount is not held at 0: a negative
// one takes hit points.
TEST_F(HealTest, TheAmountIsTheCeilingOfTheSingleProductWhateverItsSign) {
    struct Case {
        const char* name;
        float healFactor, add;
        int amount;
    };
    for (const Case& c : std::vector<Case>{{"1.1 x 10 is 11", 1.1f, 10.f, 11},
                                           {"a fraction rounds up", 1.f, 2.2f, 3},
                                           {"a negative amount rounds toward 0", 1.f, -3.5f, -3},
                                           {"a negative heal factor", -1.f, 4.f, -4}}) {
        SCOPED_TRACE(c.name);
        P().MaxHp = 100;
        P().Hp = 50.f;
        P().healFactor = c.healFactor;
        hud->texts.clear();
        auto e = start<HealEffect>(*heal(ValueCalculatorType::one, 0.f, c.add), *target, attacker.get());
        EXPECT_EQ(e->HealValueFunc(target.get()), c.amount);
        EXPECT_FLOAT_EQ(P().Hp, 50.f + static_cast<float>(c.amount));
        ASSERT_EQ(hud->texts.size(), 1u);
        EXPECT_EQ(hud->texts[0].text, "+" + std::to_string(c.amount));
    }
}

// Three heals one second apart: at the start, just after 1 s and just after 2 s, then the end at
// the next update.
TEST_F(HealTest, HealsFollowTheIntervalUntilTheCountIsDone) {
    auto a = repeatedHeal(5.f, 3, 1.f);
    auto e = start<HealEffect>(*a, *target, attacker.get());
    const int started = frame();
    std::vector<int> healedAt{0};
    float hp = P().Hp;
    while (running(*target, e) && frame() - started < 400) {
        steps(1);
        if (P().Hp != hp) healedAt.push_back(frame() - started);
        hp = P().Hp;
    }
    EXPECT_EQ(healedAt, (std::vector<int>{0, 51, 102}));
    EXPECT_EQ(frame() - started, 103);
    EXPECT_FLOAT_EQ(P().Hp, 25.f);
}

TEST_F(HealTest, TheDurationCanEndHealsEarly) {
    auto a = repeatedHeal(5.f, 5, 0.5f);
    a->Duration = 1.f;
    auto e = start<HealEffect>(*a, *target, attacker.get());
    steps(framesOf(2.f));
    EXPECT_FALSE(running(*target, e));
    EXPECT_FLOAT_EQ(P().Hp, 20.f);
}

// The first heal uses the level it came with; from then on the level is the highest of its own,
// the process level and the highest stacking level.
TEST_F(HealTest, ALevelFromTheProcessAppliesFromTheSecondHeal) {
    auto a = repeatedHeal(2.f, 2, 0.1f);
    a->levelValueFactor = 1.f;
    a->maxAddLevel = 4;
    auto e = start<HealEffect>(*a, *target, attacker.get(), 2);
    EXPECT_FLOAT_EQ(P().Hp, 12.f);
    EXPECT_EQ(e->level(), 4);
    steps(framesOf(0.2f));
    EXPECT_FLOAT_EQ(P().Hp, 12.f + 8.f);
}

TEST_F(HealTest, AHealWithoutAnAmountGivesNothing) {
    P().Hp = 10.f;
    auto a = heal(ValueCalculatorType::one, 0.f, 5.f);
    a->m_value.reset();
    start(*a, *target, attacker.get());
    EXPECT_FLOAT_EQ(P().Hp, 10.f);
}
