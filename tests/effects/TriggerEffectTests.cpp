/*
 * Checks the effects that wait on an avatar and act when something happens: a hit dealt or taken,
 * an avatar event, a tagged behaviour or an input. A test makes a config, has carry() start the
 * trigger on an avatar, then deals a hit, dispatches an event or adds an input and steps a frame
 * so that the started effects begin. Those are mostly probes, which note their starts in a static
 * list that starts() reads back in order. That list, the cast function and the weapon prototype
 * are global, so the fixture resets them around each test.
 */
#include "combat/weapon/CurrentWeapon.h"
#include "KindFixture.h"
#include "ProbeEffect.h"
#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/config/ValueConfig.h"
#include "effects/damage/DamageEffectConfig.h"
#include "effects/simple/CastMagicBallEffectConfig.h"
#include "effects/simple/MagicBallCaster.h"
#include "effects/trigger/AfterDamageTriggerEffect.h"
#include "effects/trigger/AfterDamageTriggerEffectConfig.h"
#include "effects/trigger/AvatarBehaviorTriggerEffect.h"
#include "effects/trigger/AvatarBehaviorTriggerEffectConfig.h"
#include "effects/trigger/AvatarEventTriggerEffect.h"
#include "effects/trigger/AvatarEventTriggerEffectConfig.h"
#include "effects/trigger/DamageEventTriggerEffect.h"
#include "effects/trigger/DamageEventTriggerEffectConfig.h"
#include "effects/trigger/HitTriggerEffect.h"
#include "effects/trigger/HitTriggerEffectConfig.h"
#include "effects/trigger/InputTriggerEffect.h"
#include "effects/trigger/InputTriggerEffectConfig.h"
#include "support/KeepsEndedEffects.h"

#include <memory>
#include <string>
#include <vector>

namespace {
class TriggerTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        ProbeEffect::Reset();
        // An attack of 10 without physical criticals makes a plain hit cost exactly 10, the figure
        // the expected damages below are built on.
        attacker->m_property->baseAttack = 10;
        attacker->m_property->critsProbabilityPhysics(0.f);
        // Past the first seconds, so that intervals counted from frame 0 have run out.
        steps(framesOf(6.f));
    }
    // Test lambdas in these globals hold references to locals or shared assets, so they are
    // removed before the avatars go.
    void TearDown() override {
        ProbeEffect::Reset();
        MagicBallCaster::SetCastFunction(nullptr);
        CurrentWeapon::prototype = nullptr;
        KindFixture::TearDown();
    }
    // A trigger carried at a level, started by the next frame.
    template <typename T>
    T* carry(EffectBaseConfig& a, Avatar& on, int level = 1) {
        auto e = a.GetEffectInstance();
        e->IniteProcessData(nullptr);
        // The level has to be set before the effect is handed over, because the trigger works with
        // it once it starts in the frame below.
        e->level(level);
        // Taken before the move, and null if the config made an effect of another type.
        T* carried = dynamic_cast<T*>(e.get());
        on.AddEffect(std::move(e));
        steps(1);
        return carried;
    }
    template <typename T>
    std::shared_ptr<T> trigger(const std::string& name) {
        auto a = asset<testing_support::KeepsEndedEffects<T>>(name);
        // A duration of 0 sets no time limit, so the trigger stays until its uses run out or a
        // test ends it.
        a->Duration = 0.f;
        return a;
    }
    std::shared_ptr<ProbeEffectConfig> probe(const std::string& name) {
        auto a = asset<testing_support::KeepsEndedEffects<ProbeEffectConfig>>(name);
        a->Duration = 0.f;
        return a;
    }
    // Hit points one hit of the attacker costs the target.
    float hit(DamageType type = DamageType::realDamage, uint32_t features = 8) {
        auto d = asset<DamageEffectConfig>("Hit");
        d->damageType = type;
        d->damageFeatureList.clear();
        // Turns the bit mask into the list the config expects, testing the ten bits from 1 to 512.
        // The default 8 gives a single entry, and 0 leaves the list empty.
        for (uint32_t bit = 1; bit <= 512; bit <<= 1)
            if (features & bit) d->damageFeatureList.push_back(static_cast<DamageFeatures>(bit));
        // Refilled before each hit, so the returned difference is the cost of this hit alone and
        // the target stays far from dying.
        target->m_property->Hp = 1000.f;
        target->m_property->MaxHp = 1000;
        queue(*d, *target, attacker.get());
        steps(1);
        return 1000.f - target->m_property->Hp;
    }
    static std::vector<std::string> starts() {
        std::vector<std::string> out;
        // Keeps the entries that begin with "start:" and strips those six characters, so what is
        // left is the probe's name.
        for (const auto& e : ProbeEffect::events)
            if (e.rfind("start:", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
};
} // namespace

// Factor 0.2 at level 3 with level factor 0.5 adds 0.4 to each qualifying hit's factor; with two
// uses it ends at the update after the second.
TEST_F(TriggerTest, ADamageTriggerRaisesHitsByItsLevelAndEndsAfterItsUses) {
    auto a = trigger<DamageEventTriggerEffectConfig>("Power");
    a->damageFactor = 0.2f;
    a->levelValueFactor = 0.5f;
    // Above the level of 3 used here, so the cap plays no part in the result.
    a->maxAddLevel = 5;
    a->triggerTimes = 2;
    auto e = carry<DamageEventTriggerEffect>(*a, *attacker, 3);
    EXPECT_TRUE(bar->isShown(e));
    // The base of 10 raised by 0.4 gives 14.
    EXPECT_FLOAT_EQ(hit(), 14.f);
    EXPECT_FLOAT_EQ(hit(), 14.f);
    // Using up the second charge does not remove the trigger at once. It is still carried here,
    // but the third hit already costs the plain 10, and that frame takes the trigger away.
    EXPECT_TRUE(running(*attacker, e));
    EXPECT_FLOAT_EQ(hit(), 10.f);
    EXPECT_FALSE(running(*attacker, e));
    EXPECT_FALSE(bar->isShown(e));
    EXPECT_FLOAT_EQ(hit(), 10.f);
}

TEST_F(TriggerTest, ADamageTriggerFiltersByFeaturesTypeAndInterval) {
    constexpr uint32_t weapon = 8, final = 1;
    struct Case {
        const char* name;
        std::vector<DamageFeatures> list;
        bool anyOne;
        DamageType type = DamageType::allType;
        uint32_t hitFeatures;
        bool raised;
    };
    // The weapon and finisher rows carry one list through both modes: any one passes on a single
    // shared feature, all needs both. The last row has no feature filter, so the refusal comes
    // from the damage type, as the hits here deal real damage.
    const std::vector<Case> cases{
        {"any one: a weapon hit", {DamageFeatures::weaponDamage, DamageFeatures::finalAttackDamage}, true,
         DamageType::allType, weapon, true},
        {"all: a weapon hit", {DamageFeatures::weaponDamage, DamageFeatures::finalAttackDamage}, false,
         DamageType::allType, weapon, false},
        {"all: a weapon finisher", {DamageFeatures::weaponDamage, DamageFeatures::finalAttackDamage}, false,
         DamageType::allType, weapon | final, true},
        {"any one: neither", {DamageFeatures::weaponDamage, DamageFeatures::finalAttackDamage}, true,
         DamageType::allType, 32, false},
        {"an empty list passes", {}, false, DamageType::allType, 0, true},
        {"another damage type", {}, true, DamageType::magicDamege, weapon, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = trigger<DamageEventTriggerEffectConfig>("Filter");
        a->damageFactor = 1.f;
        a->damageFeatureList = c.list;
        a->ifAnyOneOk = c.anyOne;
        a->damageType = c.type;
        auto e = carry<DamageEventTriggerEffect>(*a, *attacker);
        // A factor of 1 doubles a raised hit from 10 to 20.
        EXPECT_FLOAT_EQ(hit(DamageType::realDamage, c.hitFeatures), c.raised ? 20.f : 10.f);
        // Ended before the next row, since a trigger still being carried would add its own raise
        // to that hit.
        e->ifEffEnd = true;
        steps(1);
    }

    auto a = trigger<DamageEventTriggerEffectConfig>("Interval");
    a->damageFactor = 1.f;
    a->triggerInterval = 1.f;
    // Forgets the bar updates of the filter rows, so the masks read below belong to this trigger.
    bar->updates.clear();
    auto e = carry<DamageEventTriggerEffect>(*a, *attacker);
    EXPECT_FLOAT_EQ(hit(), 20.f);
    steps(framesOf(0.5f));
    EXPECT_FLOAT_EQ(hit(), 10.f);
    // Still the frame of the first raise: the hit that came too early did not restart the
    // interval.
    const int used = e->lastTriggerFrame;
    // Runs just the rest of the interval. If 26 of the 50 frames have passed since the use, 24 are
    // left, and the next hit is raised again.
    steps(framesOf(1.f) - (frame() - used));
    EXPECT_FLOAT_EQ(hit(), 20.f);
    // The cool-down shows on the bar: empty before the first use, nearly full right after one.
    auto masks = bar->masks(e);
    ASSERT_GE(masks.size(), 2u);
    EXPECT_EQ(masks[0], 0.f);
    // One frame of 0.02 s has gone from the 1 s interval, which leaves 0.98.
    EXPECT_NEAR(masks[1], 0.98f, 1e-4f);
}

// A physical-critical trigger reacts only to critical physical hits, shows its title once per use
// and starts its effects with its own record, its level and the target.
TEST_F(TriggerTest, AnAfterDamageTriggerReactsToCriticalHitsAndStartsItsEffects) {
    BattleTool::Instance().MainAvatar = attacker.get();
    auto a = trigger<AfterDamageTriggerEffectConfig>("CritBurn");
    a->damageEventType = DamageTriggerType::physicsCritsDamage;
    a->afterDamageEffectListToSelf = {probe("Self")};
    a->afterDamageEffectListToTarget = {probe("Burn")};
    auto e = carry<AfterDamageTriggerEffect>(*a, *attacker, 2);
    const std::string title = a->GetDescInfo()[0];
    // Counts the tips on the HUD that carry this trigger's title, so other texts, such as damage
    // numbers, do not disturb the result.
    auto titles = [&] {
        int n = 0;
        for (const auto& t : hud->texts) n += t.type == TextInfoType::commonTips && t.text == title;
        return n;
    };

    hit(DamageType::physicsDamage);
    // hit() has already run the frame of the damage; one more gives any effect started by it time
    // to begin.
    steps(1);
    EXPECT_TRUE(starts().empty());
    attacker->m_property->critsProbabilityPhysics(1.f);
    // Physical criticals are certain from here on, so the magic hit is turned down for its type
    // and not for lack of luck.
    hit(DamageType::magicDamege);
    steps(1);
    EXPECT_TRUE(starts().empty());
    EXPECT_EQ(titles(), 0);

    hit(DamageType::physicsDamage);
    steps(1);
    // The carrier's own effects start before those for the target.
    EXPECT_EQ(starts(), (std::vector<std::string>{"Self", "Burn"}));
    EXPECT_EQ(titles(), 1);
    // The use is dated to the frame of the damage, and one frame has been stepped since.
    EXPECT_EQ(e->lastTriggerFrame, frame() - 1);
    for (const auto& on : {attacker, target})
        for (const auto& x : on->effectBuffer) {
            if (x->configName != "Self" && x->configName != "Burn") continue;
            // Started effects share the trigger's record and do not get one each, so the level and
            // target written into it are seen by both.
            EXPECT_EQ(x->m_processData, e->m_processData);
            EXPECT_EQ(x->m_processData->TryGetData<int>(EffectProcessData::processLevel), 2);
            EXPECT_EQ(x->m_processData->TryGetData<Avatar*>(EffectProcessData::magicBallTarget), target.get());
            // Holds in both directions: Burn sits on the target, and Self does not.
            EXPECT_EQ(on == target, x->configName == "Burn");
        }
}

TEST_F(TriggerTest, AnAvatarEventTriggerWaitsItsIntervalFromItsOwnStart) {
    auto a = trigger<AvatarEventTriggerEffectConfig>("Counter");
    a->eventType = AvatarBattleEventType::PerfectDodge;
    a->triggerInterval = 5.f;
    a->effToSelf = {probe("Self")};
    [[maybe_unused]] auto e = carry<AvatarEventTriggerEffect>(*a, *attacker);
    auto dodge = [&] {
        attacker->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectDodge, EventInfos{attacker.get(), target.get()});
        steps(1);
        return starts();
    };
    // The fixture has let 6 s pass, more than the 5 s interval, so a wait counted from frame 0
    // would let this dodge through. Counted from the trigger's start, 4.9 s is too early and 5.1 s
    // is enough.
    steps(framesOf(4.9f));
    EXPECT_TRUE(dodge().empty());
    steps(framesOf(0.2f));
    EXPECT_EQ(dodge(), (std::vector<std::string>{"Self"}));
    ProbeEffect::events.clear();
    // Follows directly on the use before it, so it falls inside the new interval.
    EXPECT_TRUE(dodge().empty());
}

// A perfect dodge that casts: the tokens home on the dodged attacker, the cast carries the level.
TEST_F(TriggerTest, APerfectDodgeCastAimsAtTheDodgedAttacker) {
    std::vector<MagicBallCaster::Cast> casts;
    MagicBallCaster::SetCastFunction([&](const MagicBallCaster::Cast& c) { casts.push_back(c); });
    auto cast = asset<CastMagicBallEffectConfig>("Bolt");
    cast->targetMagicBall = "BattleConfig/MagicBall/Bolt";
    auto a = trigger<AvatarEventTriggerEffectConfig>("DodgeBolt");
    a->eventType = AvatarBattleEventType::PerfectDodge;
    a->effToSelf = {cast};
    a->effToTarget = {probe("Mark")};
    // The roles are turned round here: target carries the trigger and is the one who dodges, while
    // attacker is the one dodged.
    carry<AvatarEventTriggerEffect>(*a, *target, 3);
    target->m_eventGroup.Dispatch(AvatarBattleEventType::PerfectDodge, EventInfos{target.get(), attacker.get()});
    steps(1);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].caster, target.get());
    EXPECT_EQ(casts[0].target, attacker.get());
    EXPECT_EQ(casts[0].processData->TryGetData<int>(EffectProcessData::processLevel), 3);
    // The cast is no probe and leaves no entry, so Mark stands alone in the list.
    EXPECT_EQ(starts(), (std::vector<std::string>{"Mark"}));
    EXPECT_TRUE(attacker->CheckEffect("Mark"));
}

// The chance and the condition read the event's two parties; a party that is no avatar counts as
// absent (a magic ball's hit names none), and an event with one argument skips both tests.
TEST_F(TriggerTest, AnAvatarEventTriggerTestsChanceAndConditionOnTheParties) {
    auto never = std::make_shared<ValueConfig>();
    // The base of minus one times a factor of 1 gives a chance of -1, which no roll can meet.
    never->baseValue = ValueCalculatorType::minusOne;
    never->valueFactor = 1.f;
    auto a = trigger<AvatarEventTriggerEffectConfig>("Chance");
    a->eventType = AvatarBattleEventType::avatarBeHitted;
    a->triggerProbability = never;
    a->effToSelf = {probe("Self")};
    carry<AvatarEventTriggerEffect>(*a, *target);
    // The second argument is a bool and so names no avatar. The chance is still tested with that
    // party absent, and it refuses.
    target->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{attacker.get(), true});
    target->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{attacker.get(), target.get()});
    steps(1);
    EXPECT_TRUE(starts().empty());
    // The same impossible chance, yet the trigger fires, because with a single argument the test
    // is left out.
    target->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{attacker.get()});
    steps(1);
    EXPECT_EQ(starts(), (std::vector<std::string>{"Self"}));
}

TEST_F(TriggerTest, ARemovalEventEndsTheEffectsTheTriggerStarted) {
    auto self = probe("Self");
    auto a = trigger<AvatarEventTriggerEffectConfig>("Rage");
    // Moves the subscription from the carrier's own event group to the bus shared by all avatars,
    // which is where the test dispatches.
    a->ifGloableEvent = true;
    a->eventType = AvatarBattleEventType::killOther;
    a->eventTypeRemove = AvatarBattleEventType::avatarDead;
    a->effToSelf = {self};
    auto behaviour = std::make_shared<BattleBehaviorConfig>();
    behaviour->setName("BattleConfig/Test/Roar");
    a->nextBattleBehavior = behaviour;
    auto e = carry<AvatarEventTriggerEffect>(*a, *attacker);
    auto& global = BattleTool::Instance().m_IEventGroup;
    global.Dispatch(AvatarBattleEventType::killOther);
    // The behaviour is pending as soon as the dispatch returns, before any frame has run, whereas
    // the started effect needs the step below. Its name is the last part of the config's path.
    ASSERT_TRUE(attacker->m_nextBehavior);
    EXPECT_EQ(attacker->m_nextBehavior->configName, "Roar");
    steps(1);
    EXPECT_TRUE(attacker->CheckEffect("Self"));
    // Ends what the trigger started but not the trigger itself, which is why it is ended
    // separately below.
    global.Dispatch(AvatarBattleEventType::avatarDead, EventInfos{attacker.get()});
    steps(1);
    EXPECT_FALSE(attacker->CheckEffect("Self"));

    // Once ended it listens no more.
    e->ifEffEnd = true;
    steps(1);
    ProbeEffect::events.clear();
    global.Dispatch(AvatarBattleEventType::killOther);
    steps(1);
    EXPECT_TRUE(starts().empty());
}

// A listener that ends the trigger during a dispatch does not keep it from that dispatch, only
// from the next; a trigger that is gone with its effect object is skipped.
TEST_F(TriggerTest, EndingATriggerDuringADispatchTakesEffectFromTheNextOne) {
    auto a = trigger<AvatarEventTriggerEffectConfig>("Listener");
    a->ifGloableEvent = true;
    a->eventType = AvatarBattleEventType::FinalAttack;
    a->effToSelf = {probe("Self")};
    auto& global = BattleTool::Instance().m_IEventGroup;
    AvatarEventTriggerEffect* e = nullptr;
    // Holds e by reference, because the listener is registered before the trigger exists. Until e
    // is set it does nothing.
    auto ender = EventCallBack([&](EventInfos&) {
        if (e) e->OnEffectEnd();
    });
    // Subscribed ahead of the trigger, so the trigger's end comes before its own turn in the same
    // dispatch.
    global.AddEvent(AvatarBattleEventType::FinalAttack, ender);
    e = carry<AvatarEventTriggerEffect>(*a, *attacker);
    global.Dispatch(AvatarBattleEventType::FinalAttack);
    steps(1);
    EXPECT_EQ(starts(), (std::vector<std::string>{"Self"}));
    ProbeEffect::events.clear();
    global.Dispatch(AvatarBattleEventType::FinalAttack);
    steps(1);
    EXPECT_TRUE(starts().empty());

    // Subscribed on the global bus and then dropped without an end.
    auto lost = a->GetEffectInstance();
    lost->IniteProcessData(nullptr);
    // Lending passes a bare pointer and leaves ownership with lost, so the test can later destroy
    // the object itself. The step after it starts the effect, which subscribes it to the bus.
    attacker->LendEffect(lost.get());
    steps(1);
    ASSERT_TRUE(attacker->CheckEffect("Listener"));
    attacker->TakeBackEffect(lost.get());
    // Destroyed without OnEffectEnd, so nothing has unsubscribed it when the bus dispatches again.
    // The dispatch has to notice that the object is gone.
    lost.reset();
    // Keeps the ender from calling into the first trigger again during the last dispatch.
    e = nullptr;
    global.Dispatch(AvatarBattleEventType::FinalAttack);
    steps(1);
    EXPECT_TRUE(starts().empty());
}

TEST_F(TriggerTest, BehaviourTagsMatchAnyOrAll) {
    // Matching depends on the tag list and the flag alone, so a bare effect without carrier or
    // config will do.
    AvatarBehaviorTriggerEffect t;
    using Tag = BattleBehaviorTag;
    constexpr uint32_t heavyFinal = 2 | 8;
    struct Case {
        std::vector<Tag> tags;
        bool all;
        uint32_t mask;
        bool match;
    };
    // With no tags, all holds trivially, even for an empty mask, while any one finds nothing to
    // match. The mask carries the heavy and final bits but not dodge, so the pair of heavy and
    // dodge matches in one mode and fails in the other.
    const Case cases[] = {
        {{}, true, 0, true},
        {{}, false, heavyFinal, false},
        {{Tag::heavyAttack, Tag::dodge}, false, heavyFinal, true},
        {{Tag::heavyAttack, Tag::dodge}, true, heavyFinal, false},
        {{Tag::heavyAttack, Tag::finalAttack}, true, heavyFinal, true},
        {{Tag::dodge}, false, heavyFinal, false},
    };
    for (const Case& c : cases) {
        t.behaviorTags = c.tags;
        t.ifAllMarked = c.all;
        EXPECT_EQ(t.TagsMatch(c.mask), c.match) << c.tags.size() << " tags, all " << c.all << ", mask " << c.mask;
    }
}

TEST_F(TriggerTest, ABehaviourTriggerFiresOnTaggedBehavioursWithItsInterval) {
    auto dodgeConfig = std::make_shared<BattleBehaviorConfig>();
    dodgeConfig->setName("BattleConfig/Test/Dodge");
    dodgeConfig->behaviorTags = {BattleBehaviorTag::dodge};
    auto a = trigger<AvatarBehaviorTriggerEffectConfig>("Haste");
    a->behaviorTags = {BattleBehaviorTag::dodge};
    a->triggerInterval = 1.f;
    a->effToSelf = {probe("Haste")};
    auto e = carry<AvatarBehaviorTriggerEffect>(*a, *target);
    // Lets the 1 s interval run out, so the first dodge is not refused for coming too early.
    steps(framesOf(1.f));
    auto dodge = [&] {
        // A new behaviour is made from the config each time and given its owner before the avatar
        // takes it over. A change to the config's tags therefore shows in the next dodge.
        auto b = dodgeConfig->Instantiate<BattleBehavior>(0);
        EventInfos owner{target.get()};
        b->OnBehaviorInitialize(owner);
        target->DoInterruptBehavior(std::move(b), glm::vec2(0.f), 0.f);
        steps(1);
        return starts();
    };
    EXPECT_EQ(dodge(), (std::vector<std::string>{"Haste"}));
    ProbeEffect::events.clear();
    EXPECT_TRUE(dodge().empty());
    // An untagged behaviour never fires it.
    steps(framesOf(1.f));
    dodgeConfig->behaviorTags.clear();
    // The interval has run out again, so the missing tag is the reason nothing fires.
    EXPECT_TRUE(dodge().empty());
    EXPECT_TRUE(bar->isShown(e));
}

// Strike back: the effects for the attacker are cast by the carrier.
TEST_F(TriggerTest, AHitTriggerStrikesBackAtTheAttacker) {
    auto a = trigger<HitTriggerEffectConfig>("Thorns");
    a->effToTarget = {probe("Thorn")};
    a->effToSelf = {probe("Brace")};
    auto e = carry<HitTriggerEffect>(*a, *target);
    // Unlike the damage and behaviour triggers here, this one gets no place on the buff bar.
    EXPECT_FALSE(bar->isShown(e));
    target->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{attacker.get()});
    steps(1);
    // The attacker's effects come first here, the reverse of the order seen with the after-damage
    // trigger.
    EXPECT_EQ(starts(), (std::vector<std::string>{"Thorn", "Brace"}));
    for (const auto& x : attacker->effectBuffer)
        if (x->configName == "Thorn") {
            // The effect sits on the attacker, but both the base caster and the caster entry in
            // its record name the carrier.
            EXPECT_EQ(x->m_processData->m_baseCaster(), target.get());
            EXPECT_EQ(x->m_processData->TryGetData<Avatar*>(EffectProcessData::EffectCaster), target.get());
        }
    EXPECT_TRUE(target->CheckEffect("Brace"));

    e->ifEffEnd = true;
    steps(1);
    ProbeEffect::events.clear();
    target->m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{attacker.get()});
    steps(1);
    EXPECT_TRUE(starts().empty());
}

namespace {
class InputTriggerTest : public TriggerTest {
protected:
    std::shared_ptr<InputTriggerEffectConfig> followUp(float duration) {
        auto a = asset<testing_support::KeepsEndedEffects<InputTriggerEffectConfig>>("FollowUp");
        a->Duration = duration;
        a->inputInstruct = {InputInstruct::attack_a};
        // The moment, in seconds after the start, at which an input already received turns into
        // the follow-up. Tests choose a duration above or below it to decide whether the link can
        // still happen.
        a->bestTimePoint = 0.3f;
        auto link = std::make_shared<BattleBehaviorConfig>();
        link->setName("BattleConfig/Test/Thrust");
        a->linkBehavior = link;
        return a;
    }
    // Runs until the carrier has a behaviour pending or the time is up; the seconds it took.
    float untilLinked(float limit, float pressAt) {
        const int started = frame();
        while (!target->m_nextBehavior && frame() - started < framesOf(limit)) {
            // Adds the input once, before the step of that frame: with pressAt 0.1 it goes in
            // after five frames. If nothing links, the loop stops at the limit and the result
            // equals it, so pressAt has to be smaller than the limit.
            if (frame() - started == framesOf(pressAt)) target->m_ai->AddExternalInput(InputInstruct::attack_a);
            steps(1);
        }
        return 0.02f * static_cast<float>(frame() - started);
    }
};
} // namespace

TEST_F(InputTriggerTest, TheFollowUpComesAtTheBestTimeAfterTheInput) {
    auto e = carry<InputTriggerEffect>(*followUp(0.6f), *target);
    const float at = untilLinked(1.f, 0.1f);
    // The input at 0.1 s is held until 0.3 s and not acted on at once; the upper bound allows two
    // frames of delay.
    EXPECT_GE(at, 0.3f);
    EXPECT_LE(at, 0.34f);
    ASSERT_TRUE(target->m_nextBehavior);
    EXPECT_EQ(target->m_nextBehavior->configName, "Thrust");
    EXPECT_TRUE(e->ifTriggered);
    // The link uses the trigger up, so it is gone well before its 0.6 s are over.
    steps(1);
    EXPECT_FALSE(running(*target, e));
}

TEST_F(InputTriggerTest, AnInputThatComesLateOrAnEffectThatEndsFirstLinksNothing) {
    auto e = carry<InputTriggerEffect>(*followUp(0.2f), *target);
    // The input arrives in time, but the effect lasts 0.2 s and the best time is 0.3 s, so the
    // wait runs to its full 0.5 s without a link.
    EXPECT_GE(untilLinked(0.5f, 0.1f), 0.5f);
    EXPECT_FALSE(target->m_nextBehavior);
    EXPECT_FALSE(running(*target, e));

    // The input comes after the best time: the link follows at once.
    [[maybe_unused]] auto late = carry<InputTriggerEffect>(*followUp(1.f), *target);
    const float at = untilLinked(1.f, 0.5f);
    // The best time has passed when the key comes at 0.5 s, so the answer follows within two
    // frames.
    EXPECT_GE(at, 0.5f);
    EXPECT_LE(at, 0.54f);
}

// Without its own follow-up a player's trigger on attack_a takes the weapon's link-A attack, any
// other the carrier's own behaviour for that instruct.
TEST_F(InputTriggerTest, WithoutAFollowUpTheWeaponOrTheCarriersOwnBehaviourIsTaken) {
    auto a = followUp(1.f);
    a->linkBehavior.reset();
    auto linkA = std::make_shared<BattleBehaviorConfig>();
    linkA->setName("BattleConfig/Test/LinkA");
    auto prototype = std::make_shared<WeaponPrototype>();
    prototype->playerAttackModel_linkA = linkA;
    // The weapon is asked for through a function, and the lambda keeps the prototype alive until
    // TearDown clears it.
    CurrentWeapon::prototype = [prototype] { return prototype; };
    auto fromWeapon = carry<InputTriggerEffect>(*a, *attacker);
    ASSERT_TRUE(fromWeapon->nextBehavior);
    EXPECT_EQ(fromWeapon->nextBehavior->configName, "LinkA");

    auto own = std::make_shared<BattleBehaviorConfig>();
    own->setName("BattleConfig/Test/OwnA");
    BattleBehavior* behaviour = target->AddBehavior(own->Instantiate<BattleBehavior>(0), InputInstruct::attack_a);
    auto fromOwn = carry<InputTriggerEffect>(*a, *target);
    // Compares pointers: the trigger refers to the behaviour the avatar owns and makes no copy of
    // it.
    EXPECT_EQ(fromOwn->nextBehavior, behaviour);

    // The target has no behaviour registered for dodge and the weapon does not step in, so there
    // is nothing to link; asking for the link anyway leaves the avatar without a pending
    // behaviour.
    a->inputInstruct = {InputInstruct::dodge};
    auto none = carry<InputTriggerEffect>(*a, *target);
    EXPECT_FALSE(none->nextBehavior);
    none->DoLinkBehavior();
    EXPECT_FALSE(target->m_nextBehavior);
}
