/*
 * Runs damage effects between two avatars and checks the hit points lost, the numbers put on the
 * display, the events sent and the effects that follow a hit. The path is the same in most tests:
 * a config asset makes an effect, the effect is queued on the target with the attacker in its
 * process data, and the next battle step carries out the hit. Rounding is tested alone first,
 * because the later expected numbers rest on it. The tests work with the target's maximum of 100
 * hit points and with a state mask that lasts for one update, so both are set just before a hit
 * where they matter.
 */
#include "HitFixture.h"
#include "ProbeEffect.h"
#include "behaviour/ai/AIBase.h"
#include "effects/damage/DamageEffect.h"
#include "effects/damage/DamageEffectConfig.h"
#include "engine/resource/Resources.h"
#include "support/MadeAs.h"
#include "support/StateBit.h"

#include <string>
#include <vector>

namespace {
using Words = std::vector<std::string>;

using testing_support::bit;

class DamageTest : public HitFixture {
protected:
    // The type must be chosen by the caller, since a new asset has allType, which deals no damage
    // of its own.
    std::shared_ptr<DamageEffectConfig> damage(DamageType type, float factor = 1.f) {
        auto a = asset<DamageEffectConfig>("Hit");
        a->damageType = type;
        a->attackFactor = factor;
        return a;
    }
    // One hit of the attacker on the target, in the next battle frame.
    DamageEffect* hit(DamageEffectConfig& a) {
        // The pointer is for reading right after the hit. With the default duration the effect
        // leaves the target within a few frames, so do not use it after further steps.
        auto e = static_cast<DamageEffect*>(queue(a, *target, attacker.get()));
        steps(1);
        return e;
    }
    // Measured from the maximum, so it is right only if the target was at full hit points before
    // the hit.
    float lost() const { return static_cast<float>(target->m_property->MaxHp) - target->m_property->Hp; }
};
} // namespace

TEST(DamageRounding, LossesOfAThousandthToOnePointCostOneOtherValuesRoundHalvesToEven) {
    struct Case {
        float value;
        int points;
    };
    // The minimum of one point holds for losses only: -0.4 costs 1, while 0.4 gives 0. The limit
    // itself falls on the zero side, so -0.001 gives 0 and -0.0015 gives -1. From one point on,
    // halves go to the even neighbour: -2.5 becomes -2 and -3.5 becomes -4.
    for (const Case& c : {Case{-0.4f, -1}, Case{-0.999f, -1}, Case{-0.0015f, -1}, Case{-0.001f, 0}, Case{-0.0005f, 0},
                          Case{-1.f, -1}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{-12.4f, -12}, Case{-12.6f, -13},
                          Case{0.4f, 0}, Case{2.5f, 2}, Case{0.f, 0}})
        EXPECT_EQ(DamageEffect::ChangeDamageValueToHpValue(c.value), c.points) << c.value;
}

// The formula from the attacker's and the target's values, one row per rule.
TEST_F(DamageTest, TheFormulaAppliesArmourPenetrationCriticalsReductionAndLevel) {
    struct Case {
        const char* name;
        DamageType type;
        int attack;
        float factor = 1.f;
        int armor = 0, penetration = 0, resistance = 0, magicPenetration = 0;
        float critP = 0.f, critM = 0.f;
        bool derate = false;
        int processLevel = 0; // 0: none in the process data
        ValueCalculatorType addValue = ValueCalculatorType::zero;
        float addFactor = 0.f, addConstant = 0.f;
        // The numbers expected on the display, in order; an exclamation mark ends a critical one.
        Words words;
        TextInfoType textType = TextInfoType::physicsDamage;
        bool critical = false;
    };
    // Armour takes its percentage off: 15 x 0.8 = 12, and at the cap 100 x 0.05 = 5. Penetration
    // is subtracted from armour and may push it below zero, so 30 against 0 gives 10 x 1.3 = 13.
    // Magic uses its own pair, 50 - 10 = 40, giving 10 x 0.6 = 6, and ignores both armour and the
    // physical critical chance. A critical multiplies by 1.5. The added part goes through armour
    // as well: 100 x 0.1 x 0.8 = 8, shown apart from the 12.
    const std::vector<Case> cases{
        {.name = "armour 20", .type = DamageType::physicsDamage, .attack = 15, .armor = 20, .words = {"12"}},
        {.name = "armour capped at 95%", .type = DamageType::physicsDamage, .attack = 100, .armor = 200, .words = {"5"}},
        {.name = "penetration past armour", .type = DamageType::physicsDamage, .attack = 10, .penetration = 30, .words = {"13"}},
        {.name = "physical critical", .type = DamageType::physicsDamage, .attack = 10, .critP = 1.f, .words = {"15!"}, .critical = true},
        {.name = "magic resistance", .type = DamageType::magicDamege, .attack = 10, .armor = 90, .resistance = 50,
         .magicPenetration = 10, .critP = 1.f, .words = {"6"}, .textType = TextInfoType::magicDamage},
        {.name = "magic critical", .type = DamageType::magicDamege, .attack = 10, .critM = 1.f, .words = {"15!"},
         .textType = TextInfoType::magicDamage, .critical = true},
        {.name = "real damage ignores armour", .type = DamageType::realDamage, .attack = 10, .armor = 50, .critP = 1.f,
         .words = {"10"}, .textType = TextInfoType::realDamage},
        {.name = "reduction then halves to even", .type = DamageType::physicsDamage, .attack = 25, .derate = true, .words = {"2"}},
        {.name = "level from the hit, capped", .type = DamageType::physicsDamage, .attack = 10, .processLevel = 5, .words = {"20"}},
        {.name = "added part, its own number", .type = DamageType::physicsDamage, .attack = 15, .armor = 20,
         .addValue = ValueCalculatorType::targetMaxHp, .addFactor = 0.1f, .words = {"12", "8"}},
        {.name = "a fraction costs one point", .type = DamageType::realDamage, .attack = 1, .factor = 0.4f, .words = {"1"},
         .textType = TextInfoType::realDamage},
        {.name = "a thousandth costs nothing", .type = DamageType::realDamage, .attack = 1, .factor = 0.0005f, .words = {}},
        {.name = "allType deals nothing", .type = DamageType::allType, .attack = 50, .addValue = ValueCalculatorType::one,
         .addConstant = 10.f, .words = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& A = *attacker->m_property;
        auto& T = *target->m_property;
        // Attacker and target are kept from row to row, so each value the formula reads is written
        // again, zeros included.
        A.baseAttack = c.attack;
        A.armorPenetration = c.penetration;
        A.magicPenetration = c.magicPenetration;
        A.critsProbabilityPhysics(c.critP);
        A.critsProbabilityMagic(c.critM);
        T.armor = c.armor;
        T.magicResistance = c.resistance;
        // Back to full, since the loss is measured from the maximum.
        T.Hp = static_cast<float>(T.MaxHp);
        hud->texts.clear();
        auto a = damage(c.type, c.factor);
        a->addValue = c.addValue;
        a->addValueFactor = c.addFactor;
        a->addValueConstant = c.addConstant;
        a->levelValueFactor = 0.5f;
        // Level 5 is cut to 3, and 1 + 2 x 0.5 = 2 doubles the attack of 10 to 20. Rows without a
        // process level stay at factor 1.
        a->maxAddLevel = 3;
        // Built by hand instead of through hit(), because the level has to be in the process data
        // before the target takes the effect.
        auto e = a->GetEffectInstance();
        e->IniteProcessData(attacker.get());
        if (c.processLevel) e->m_processData->TryAddData(EffectProcessData::processLevel, c.processLevel, true);
        target->AddEffect(std::move(e));
        // Set right before the step, as the mask does not outlast an update. The reduction leaves
        // a tenth: 25 becomes 2.5, which rounds to the even 2.
        if (c.derate) target->stateMask |= bit(avatarState::derateDamage);
        steps(1);

        EXPECT_EQ(hud->words(), c.words);
        float sum = 0.f;
        // stof stops at the first character that is not part of a number, so "15!" counts as 15.
        for (const auto& w : c.words) sum += std::stof(w);
        // The display and the hit points must agree: each part is rounded before it is both shown
        // and taken off.
        EXPECT_FLOAT_EQ(lost(), sum);
        for (const auto& t : hud->texts) {
            EXPECT_EQ(t.type, c.textType);
            EXPECT_FLOAT_EQ(t.duration, 2.f);
            EXPECT_EQ(t.at, target->agent()->object()); // no body-front point: the agent's node
        }
        // Rows that deal nothing have no number to look at, and indexing the empty list would be
        // undefined.
        if (!hud->texts.empty()) {
            EXPECT_EQ(hud->texts[0].critical, c.critical);
        }
        steps(2); // the default 0.03 s is over
        // A leftover effect could hit again during the next row and spoil its sum.
        EXPECT_TRUE(target->effectBuffer.empty());
    }
}

TEST_F(DamageTest, APlayerTargetSeesItsLossAsASignedNumberAndTakesTheAttackerAsHostile) {
    // The helpers read these two pointers when called, so swapping them turns the whole fixture
    // round.
    std::swap(attacker, target); // the monster hits the player
    attacker->m_property->baseAttack = 15;
    target->m_property->armor = 20;
    hit(*damage(DamageType::physicsDamage));
    ASSERT_EQ(hud->texts.size(), 1u);
    // 15 x 0.8 = 12 as in the table above, but the player's own loss carries a minus sign, its own
    // text type and a shorter display time.
    EXPECT_EQ(hud->texts[0].text, "-12");
    EXPECT_EQ(hud->texts[0].type, TextInfoType::toPlayerDamage);
    EXPECT_FALSE(hud->texts[0].critical);
    EXPECT_FLOAT_EQ(hud->texts[0].duration, 0.6f);
    EXPECT_FLOAT_EQ(lost(), 12.f);
    EXPECT_EQ(target->m_ai->hostileAvatar(), attacker.get());
}

TEST_F(DamageTest, HitsComeAtStartAndEveryIntervalUpToTheCountPlusOneWithinTheDuration) {
    struct Case {
        int maxCount;
        float interval, duration;
        std::vector<int> hitFrames; // after the start frame
    };
    // Half a second is 25 frames. A count of 3 allows four hits, at 0, 25, 50 and 75; a duration
    // of 1.1 s ends at frame 55 and so cuts off the last one. With duration 0 and an interval of 1
    // s only the hit at the start is left.
    for (const Case& c : {Case{3, 0.5f, 5.f, {0, 25, 50, 75}}, Case{3, 0.5f, 1.1f, {0, 25, 50}}, Case{1, 1.f, 0.f, {0}}}) {
        SCOPED_TRACE(c.duration);
        target->m_property->Hp = 100.f;
        std::vector<int> frames;
        target->m_eventGroup.AddEvent(AvatarBattleEventType::hpChange,
                                         EventCallBack::Bind(this, "hits", [&](EventInfos&) { frames.push_back(frame()); }));
        auto a = damage(DamageType::realDamage);
        a->damageMaxCount = c.maxCount;
        a->damageInterval = c.interval;
        a->Duration = c.duration;
        // One point of real damage per hit changes the hit points each time and stays far from
        // using them up.
        attacker->m_property->baseAttack = 1;
        queue(*a, *target, attacker.get());
        // A queued effect starts in the next battle frame, so that frame is counted as 0.
        const int start = frame() + 1;
        steps(150);
        // The handler is found by its owner and name, so the empty body given here does not
        // matter. It has to go before the pass ends, because it writes to the frames list of this
        // pass.
        target->m_eventGroup.RemoveEvent(AvatarBattleEventType::hpChange, EventCallBack::Bind(this, "hits", [](EventInfos&) {}));
        for (int& f : frames) f -= start;
        EXPECT_EQ(frames, c.hitFrames);
        // In the first row 150 frames are 3 s of a 5 s duration, so an empty buffer shows that
        // using up the hits ends the effect early.
        EXPECT_TRUE(target->effectBuffer.empty());
    }
}

TEST_F(DamageTest, ListenersRaiseTheDamageAndReadWhatEachExtraCostAfterTheHit) {
    std::vector<std::string> seen;
    auto& bus = attacker->m_eventGroup;
    bus.AddEvent(AvatarBattleEventType::beforeDamageOther, EventCallBack::Bind(this, "before", [&](EventInfos& infos) {
        // The event carries a pointer to the live damage record, so what a listener writes here
        // changes the hit being worked out.
        RuntimeDamageInfo* info = *GetInfo<RuntimeDamageInfo*>(infos, 0);
        EXPECT_EQ(*GetInfo<AvatarProperty*>(infos, 1), attacker->m_property.get());
        EXPECT_EQ(*GetInfo<AvatarProperty*>(infos, 2), target->m_property.get());
        // The two features in the asset's list are combined as bits, 1 and 8.
        EXPECT_EQ(info->damageFeaturesMask, 9u);
        info->addRealDamage = 5.f;
        seen.push_back("before");
    }));
    bus.AddEvent(AvatarBattleEventType::afterDamageOther, EventCallBack::Bind(this, "after", [&](EventInfos& infos) {
        RuntimeDamageInfo* info = *GetInfo<RuntimeDamageInfo*>(infos, 0);
        // The same field now holds the change in hit points, so the 5 put in before the hit reads
        // as -5.
        seen.push_back("after:" + std::to_string(static_cast<int>(info->addRealDamage)));
    }));
    // A default asset deals nothing of its own, yet runs the events and its after-damage effects.
    auto a = asset<DamageEffectConfig>("Plain");
    a->damageFeatureList = {DamageFeatures::finalAttackDamage, DamageFeatures::weaponDamage};
    auto after = asset<ProbeEffectConfig>("AfterHit");
    after->Duration = 0.f;
    a->afterDamageEffectList = {after};
    auto e = hit(*a);

    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after:-5"}));
    EXPECT_EQ(hud->words(), Words{"5"});
    EXPECT_EQ(hud->texts[0].type, TextInfoType::realDamage);
    EXPECT_FLOAT_EQ(lost(), 5.f);
    ASSERT_EQ(target->effectQueue.size(), 1u); // starts at the next update
    EXPECT_EQ(target->effectQueue.front()->configName, "AfterHit");
    // The same process data object is handed on, not a copy, so the following effect works with
    // the data of the hit that caused it.
    EXPECT_EQ(target->effectQueue.front()->m_processData, e->m_processData);
}

TEST_F(DamageTest, SuperArmourShowsTheInvincibleHitAndInvincibilityStopsTheHit) {
    auto& T = *target->m_property;
    attacker->m_property->baseAttack = 10;
    int events = 0;
    attacker->m_eventGroup.AddEvent(AvatarBattleEventType::beforeDamageOther,
                                       EventCallBack::Bind(this, "count", [&](EventInfos&) { ++events; }));
    auto after = asset<ProbeEffectConfig>("AfterHit");
    auto a = damage(DamageType::physicsDamage);
    a->afterDamageEffectList = {after};

    // With both states set the hit stops before its events: no loss, no number and no following
    // effect, only the visual.
    target->stateMask = bit(avatarState::baTi) | bit(avatarState::invincible);
    hit(*a);
    EXPECT_FLOAT_EQ(T.Hp, 100.f);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(hud->texts.empty());
    EXPECT_TRUE(target->effectQueue.empty());
    ASSERT_EQ(liveVisuals(), (std::vector<std::string>{"HitInvincibleEffect"}));
    // One metre up, 0.4 m toward the attacker (at the origin; the target stands at z = 2).
    glm::vec3 at = PoolBaseMono::Instance()->activeObjectList[0]->transform()->position();
    EXPECT_NEAR(at.y, 1.f, 1e-5f);
    EXPECT_NEAR(at.z, 1.6f, 1e-5f);

    // Lets the first effect run out, so that the loss checked next comes from the second hit
    // alone.
    steps(3);
    target->stateMask = bit(avatarState::baTi); // the mask is rebuilt every update: set it again
    hit(*a);
    // Super armour alone does not reduce the damage: the full 10 comes off, and the event is sent
    // this time.
    EXPECT_FLOAT_EQ(T.Hp, 90.f);
    EXPECT_EQ(events, 1);
    // The visual of the first hit is still live after those steps, and the second hit adds its
    // own.
    EXPECT_EQ(liveVisuals().size(), 2u);
}

TEST_F(DamageTest, ADamageWithoutAttackerDealsOnlyItsValueExpression) {
    auto a = asset<DamageEffectConfig>("Zone");
    a->damageType = DamageType::realDamage;
    a->addValue = ValueCalculatorType::targetMaxHp;
    a->addValueFactor = 0.07f;
    // Without an attacker there is no attack value to start from, so only the expression counts:
    // 100 x 0.07 = 7.
    queue(*a, *target, nullptr);
    steps(1);
    EXPECT_FLOAT_EQ(lost(), 7.f);
    EXPECT_EQ(hud->words(), Words{"7"});
}

TEST_F(DamageTest, TheAssetReadsItsFieldsAndTheEffectCopiesThem) {
    useDataFolder();
    // Written before the loading starts, because Slash refers to it by path.
    writeResource("BattleConfig/Test/After.json", R"({"type": "DamageEffectConfig"})");
    // Enum fields are stored as plain numbers: 1 is read as magicDamege and 7 as casterAttack, so
    // renumbering either enum would change the meaning of existing assets.
    writeResource("BattleConfig/Test/Slash.json", R"({
        "type": "DamageEffectConfig", "Duration": 2, "damageType": 1, "attackBaseCanCrits": false, "attackFactor": 1.5,
        "attackAddCanCrits": false, "addValue": 7, "addValueFactor": 0.2, "addValueConstant": 3,
        "damageInterval": 0.25, "damageMaxCount": 4, "damageFeatureList": [1, 16],
        "afterDamageEffectList": ["BattleConfig/Test/After"], "levelValueFactor": 0.3})");
    auto a = eng::Resources::load<DamageEffectConfig>("BattleConfig/Test/Slash");
    ASSERT_TRUE(a);
    auto e = testing_support::madeAs<DamageEffect>(a->GetEffectInstance());
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->duration, 2.f);
    EXPECT_EQ(e->damageType, DamageType::magicDamege);
    EXPECT_FALSE(e->attackBaseCanCrits);
    EXPECT_FALSE(e->attackAddCanCrits);
    EXPECT_FLOAT_EQ(e->attackFactor, 1.5f);
    EXPECT_EQ(e->addValue, ValueCalculatorType::casterAttack);
    EXPECT_FLOAT_EQ(e->addValueFactor, 0.2f);
    EXPECT_FLOAT_EQ(e->addValueConstant, 3.f);
    EXPECT_FLOAT_EQ(e->damageInterval, 0.25f);
    EXPECT_EQ(e->damageMaxCount, 4);
    // The listed features 1 and 16 are joined into one mask, 17.
    EXPECT_EQ(e->damageFeaturesMask, 17u);
    ASSERT_EQ(e->afterDamageEffectList.size(), 1u);
    // Compares pointers: loading the same path again must give the very asset that the list refers
    // to.
    EXPECT_EQ(e->afterDamageEffectList[0], eng::Resources::load<DamageEffectConfig>("BattleConfig/Test/After"));
    EXPECT_FLOAT_EQ(e->levelValueFactor, 0.3f);
    EXPECT_EQ(e->lastTriggerFrame, -9999);
    // A new asset's defaults.
    DamageEffectConfig plain;
    // An asset with no type set therefore deals nothing by itself, though its events and following
    // effects still run.
    EXPECT_EQ(plain.damageType, DamageType::allType);
    EXPECT_EQ(plain.damageMaxCount, 1);
    EXPECT_FLOAT_EQ(plain.damageInterval, 1.f);
}
