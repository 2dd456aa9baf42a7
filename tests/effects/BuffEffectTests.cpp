/*
 * Starts buffs on an avatar and checks how they change its properties, what they give back at
 * their end and what the buff bar shows meanwhile. A test fills a config asset, starts an effect
 * from it, steps battle frames and compares the properties with worked numbers. Most endings are
 * forced by setting ifEffEnd, which takes effect at the next step, so the values are read once
 * before and once after that step. The last tests load the shipped assets instead of building
 * their own.
 */
#include "KindFixture.h"
#include "effects/value/ConditionConfig.h"
#include "effects/buff/BuffEffect.h"
#include "effects/buff/BuffEffectConfig.h"
#include "engine/resource/Resources.h"

#include <memory>
#include <string>

namespace {
class BuffTest : public KindFixture {
protected:
    // A Duration of 0 makes the buff permanent, so it ends only when a test ends it or a stacked
    // one replaces it. Tests that need a timed buff set Duration afterwards.
    std::shared_ptr<BuffEffectConfig> buff(const std::string& name = "Buff") {
        auto a = asset<BuffEffectConfig>(name);
        a->Duration = 0.f;
        return a;
    }
    AvatarProperty& P() { return *target->m_property; }
};
} // namespace

// Whole-number values change by floor(valueFactor x value) and the end gives exactly that back.
TEST_F(BuffTest, ValuesScaleByLevelFloorAndComeBackExactlyAtTheEnd) {
    struct Case {
        const char* name;
        int level;            // through the process level
        float levelFactor;
        int attack = 0, maxHp = 0, armor = 0;
        float critP = 0.f;
        int startAttack = 15, startArmor = 0;
        float startCritP = 0.f;
        // The expected values have no defaults, so each row has to spell them out, including the
        // properties its buff leaves alone.
        int attackDuring, maxHpDuring, armorDuring;
        float critPDuring;
    };
    // The factor is 1 + (level - 1) x levelFactor. Level 3 at 0.5 gives 2, so attack 10 adds 20 to
    // the starting 15 and makes 35. Level 2 gives 1.5: attack 5 becomes 7.5 and floors to 7,
    // making 22, while armour -5 becomes -7.5 and floors down to -8, turning 10 into 2. Maximum
    // hit points skip the factor: 100 + 50 is 150 even at level 3.
    const Case cases[] = {
        {.name = "attack 10 at level 3, factor 0.5", .level = 3, .levelFactor = 0.5f, .attack = 10, .attackDuring = 35,
         .maxHpDuring = 100, .armorDuring = 0, .critPDuring = 0.f},
        {.name = "max hit points are not scaled", .level = 3, .levelFactor = 0.5f, .maxHp = 50, .attackDuring = 15,
         .maxHpDuring = 150, .armorDuring = 0, .critPDuring = 0.f},
        {.name = "attack 5 at factor 1.5 floors to 7", .level = 2, .levelFactor = 0.5f, .attack = 5, .attackDuring = 22,
         .maxHpDuring = 100, .armorDuring = 0, .critPDuring = 0.f},
        {.name = "armour -5 at factor 1.5 floors to -8", .level = 2, .levelFactor = 0.5f, .armor = -5, .startArmor = 10,
         .attackDuring = 15, .maxHpDuring = 100, .armorDuring = 2, .critPDuring = 0.f},
        {.name = "attack floored at 0 comes back as it was", .level = 1, .levelFactor = 0.f, .attack = -10, .startAttack = 5,
         .attackDuring = 0, .maxHpDuring = 100, .armorDuring = 0, .critPDuring = 0.f},
        {.name = "critical chance floored at 0 comes back as it was", .level = 1, .levelFactor = 0.f, .critP = -0.3f,
         .startCritP = 0.1f, .attackDuring = 15, .maxHpDuring = 100, .armorDuring = 0, .critPDuring = 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The avatar is shared by the rows, so the start values are written again each time.
        P().baseAttack = c.startAttack;
        P().armor = c.startArmor;
        P().critsProbabilityPhysics(c.startCritP);
        auto a = buff();
        // Above each level in the table, so the cap plays no part here.
        a->maxAddLevel = 5;
        a->levelValueFactor = c.levelFactor;
        a->attack = c.attack;
        a->MaxHp = c.maxHp;
        a->armor = c.armor;
        a->critsProbabilityPhysics = c.critP;
        auto e = start<BuffEffect>(*a, *target, attacker.get(), c.level);
        EXPECT_EQ(e->level(), c.level);
        EXPECT_TRUE(e->ifValueWorking);
        EXPECT_EQ(P().baseAttack, c.attackDuring);
        EXPECT_EQ(P().MaxHp, c.maxHpDuring);
        EXPECT_EQ(P().armor, c.armorDuring);
        EXPECT_FLOAT_EQ(P().critsProbabilityPhysics(), c.critPDuring);
        e->ifEffEnd = true;
        steps(1);
        EXPECT_FALSE(running(*target, e));
        // The floored rows show why the end cannot simply subtract the buff's value: attack 5 with
        // -10 stands at 0 during the buff, and adding 10 back would leave 10 instead of 5.
        EXPECT_EQ(P().baseAttack, c.startAttack);
        EXPECT_EQ(P().MaxHp, 100);
        EXPECT_EQ(P().armor, c.startArmor);
        EXPECT_FLOAT_EQ(P().critsProbabilityPhysics(), c.startCritP);
    }
}

TEST_F(BuffTest, TheProcessLevelIsCappedByTheHighestLevelAndAKeptBuffKeepsItsValues) {
    auto a = buff();
    a->maxAddLevel = 5;
    a->levelValueFactor = 1.f;
    a->attack = 2;
    auto e = start<BuffEffect>(*a, *target, attacker.get(), 9);
    // Level 9 is cut to 5, and the factor is then 1 + 4 x 1 = 5, so attack 2 adds 10.
    EXPECT_EQ(e->level(), 5);
    EXPECT_EQ(P().baseAttack, 15 + 10);

    auto kept = buff("Kept");
    // Without this flag's default the values are not taken back, so armour 4 and the added speed
    // of 0.5 outlast the effect.
    kept->ifTempAttribute = false;
    kept->armor = 4;
    kept->MoveSpeed = 0.5f;
    auto k = start<BuffEffect>(*kept, *target, attacker.get());
    k->ifEffEnd = true;
    steps(1);
    EXPECT_EQ(P().armor, 4);
    EXPECT_FLOAT_EQ(P().MoveSpeed, 1.5f);
}

// The stamina gain is added at every application and every removal, then kept within the maximum.
TEST_F(BuffTest, StaminaIsGainedOnBothApplicationAndRemoval) {
    P().PhysicalStrength = 50.f;
    P().curPhysicalStrength = 10.f;
    auto a = buff();
    a->PhysicalStrength = 5.f;
    // The maximum is a normal temporary value, 50 to 70 and back to 50. The current stamina is
    // not: it goes from 10 to 15 at the start and on to 20 at the end.
    a->maxPhysicalStrength = 20.f;
    auto e = start<BuffEffect>(*a, *target, attacker.get());
    EXPECT_FLOAT_EQ(P().PhysicalStrength, 70.f);
    // (Stamina also recovers a little every frame.)
    EXPECT_NEAR(P().curPhysicalStrength, 15.f, 0.05f);
    e->ifEffEnd = true;
    steps(1);
    EXPECT_FLOAT_EQ(P().PhysicalStrength, 50.f);
    EXPECT_NEAR(P().curPhysicalStrength, 20.f, 0.05f);
}

TEST_F(BuffTest, AConditionTakesTheValuesBackWhileItFailsAndTheBarShowsIt) {
    auto below = std::make_shared<ConditionConfig>();
    below->targetValue = ValueCalculatorType::casterHpPercent;
    below->m_JudgeType = JudgeType::less;
    below->refValue = ValueCalculatorType::zero;
    below->refValueFactor = 0.f;
    // The reference works out as 0 x 0 + 0.5, so the buff holds while the share of hit points is
    // below one half.
    below->refValueAdd = 0.5f;
    P().Hp = 100.f;
    auto a = buff();
    a->triggerCondition = below;
    a->attack = 10;
    auto e = start<BuffEffect>(*a, *target, attacker.get());
    // Applied at start whatever the condition, taken back at the first update.
    EXPECT_EQ(P().baseAttack, 25);
    EXPECT_TRUE(bar->isShown(e));
    steps(1);
    EXPECT_EQ(P().baseAttack, 15);
    EXPECT_FALSE(e->ifValueWorking);
    steps(3);
    // Four updates have passed with the condition failing, yet there is one mask entry: the bar is
    // told when the state changes, not at every update.
    EXPECT_EQ(bar->masks(e), (std::vector<float>{1.f}));

    // Leaves 40 of 100 hit points, a share of 0.4, so the condition now holds. The hit points
    // changed are those of the avatar that carries the buff.
    P().ChangeHp(-60.f);
    steps(1);
    EXPECT_EQ(P().baseAttack, 25);
    EXPECT_EQ(bar->masks(e), (std::vector<float>{1.f, 0.f}));
    e->ifEffEnd = true;
    steps(1);
    // The values were working again when the end came, so they are taken back once more.
    EXPECT_EQ(P().baseAttack, 15);
    EXPECT_FALSE(bar->isShown(e));
}

// A stacked permanent buff: the old instance gives its values back at the next update, the new
// one holds them at its own level.
TEST_F(BuffTest, AStackedPermanentBuffSwapsItsValuesForTheNewLevel) {
    auto a = buff();
    a->maxAddLevel = 3;
    a->levelValueFactor = 0.5f;
    a->attack = 10;
    auto first = start<BuffEffect>(*a, *target, attacker.get());
    EXPECT_EQ(P().baseAttack, 25);
    auto second = start<BuffEffect>(*a, *target, attacker.get());
    EXPECT_EQ(second->level(), 2);
    // Both instances count until the next update: 10 from the first at level 1 and 10 x 1.5 = 15
    // from the second at level 2, so attack stands at 40 before it settles at 15 + 15 = 30.
    EXPECT_EQ(P().baseAttack, 25 + 15);
    steps(1);
    EXPECT_FALSE(running(*target, first));
    EXPECT_EQ(P().baseAttack, 30);
    EXPECT_TRUE(bar->isShown(second));
    EXPECT_FALSE(bar->isShown(first));
}

TEST_F(BuffTest, ATimedBuffStaysOffTheBarAndBuffsWorkWithoutADisplay) {
    auto a = buff();
    a->Duration = 1.f;
    a->attack = 3;
    auto timed = start<BuffEffect>(*a, *target, attacker.get());
    EXPECT_FALSE(bar->isShown(timed));
    // One frame beyond the duration, so that the update which ends the buff has run.
    steps(framesOf(1.f) + 1);
    EXPECT_FALSE(running(*target, timed));
    EXPECT_EQ(P().baseAttack, 15);

    // With the display gone, starting a permanent buff, the kind that would go on the bar, must
    // still apply its value: 15 + 3 = 18.
    BattleUIManager::instance.reset();
    a->Duration = 0.f;
    start<BuffEffect>(*a, *target, attacker.get());
    EXPECT_EQ(P().baseAttack, 18);
}

// Every change announces the hit points on the carrier's bus, and for the player on the global bus.
TEST_F(BuffTest, ChangesAnnounceHitPointsOnTheBuses) {
    int own = 0, global = 0;
    auto onOwn = EventCallBack([&](EventInfos&) { ++own; });
    auto onGlobal = EventCallBack([&](EventInfos& infos) {
        // The global bus is shared, so only announcements whose first entry is this avatar are
        // counted.
        if (auto* who = GetInfo<Avatar*>(infos, 0); who && *who == attacker.get()) ++global;
    });
    attacker->m_eventGroup.AddEvent(AvatarBattleEventType::hpChange, onOwn);
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::hpChange, onGlobal);
    auto a = buff();
    a->curHp = 5.f;
    // The attacker carries its own buff here, because the global announcement is made only for the
    // player.
    auto e = start<BuffEffect>(*a, *attacker, attacker.get());
    e->ifEffEnd = true;
    steps(1);
    // One announcement comes from the start and one from the end.
    EXPECT_EQ(own, 2);
    EXPECT_EQ(global, 2);
}

TEST_F(BuffTest, TheShippedBuffsLoadAndTheBurnIsTestedByName) {
    auto zhuoShao = eng::Resources::load<BuffEffectConfig>("BattleConfig/BuffEffect/Buff_ZhuoShao");
    ASSERT_TRUE(zhuoShao);
    EXPECT_EQ(zhuoShao->ConfigName(), "Buff_ZhuoShao");
    start(*zhuoShao, *target, attacker.get());
    EXPECT_TRUE(target->CheckEffect("Buff_ZhuoShao"));
    // Armour may go below zero, unlike attack and critical chance, which stop at 0.
    EXPECT_EQ(P().armor, -10);
    auto lastStand = eng::Resources::load<BuffEffectConfig>("BattleConfig/BuffEffect/Buff_LastStand");
    // Checks that the condition named by the asset was loaded along with it, not just the buff.
    ASSERT_TRUE(lastStand && lastStand->triggerCondition);
}

// Every shipped effect asset loads with its kind, and all but the resource grant make an effect.
TEST_F(BuffTest, EveryShippedEffectAssetMakesItsEffect) {
    // The names are written out by hand, so a new asset is not covered until it is added here.
    for (const char* name :
         {"Buff_ZhuoShao", "Burn_Damage", "Buff_AttackUp", "Buff_SlamSlow", "Buff_Haste", "Buff_LastStand", "Heal_Small",
          "Heal_Regen", "Effect_Blink", "Effect_HitSound", "Effect_WindLoop", "Effect_PowerAura", "Effect_BossSlainEvent",
          "Trigger_FinisherPower", "Trigger_CritBurn", "Trigger_Thorns", "Trigger_FinisherKillHeal", "Trigger_DodgeHaste",
          "Trigger_LightFollowUp"}) {
        auto a = eng::Resources::load<EffectBaseConfig>(std::string("BattleConfig/BuffEffect/") + name);
        ASSERT_TRUE(a) << name;
        EXPECT_TRUE(a->GetEffectInstance()) << name;
    }
}
