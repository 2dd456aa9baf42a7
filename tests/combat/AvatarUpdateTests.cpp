/*
 * Pins down what one avatar update does and in which order, by letting recording behaviours,
 * effects and an AI append to one shared log. Interrupts and added effects are requests: a test
 * makes them, calls steps(), and then compares the log, the current and pending behaviour, the
 * state mask or the clip speed. One step is one battle frame of 0.02 s, so the timings are counted
 * in steps. The fixture keeps lent behaviours alive itself and hands effects over, and the tests
 * on ownership check when the avatar frees, keeps or lets go of what it was passed.
 */
#include "behaviour/ai/AIBase.h"
#include "behaviour/builtin/IdleBehavior.h"
#include "behaviour/builtin/StiffBehavior.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/BehaviorLoan.h"
#include "core/GameFixture.h"
#include "effects/framework/EffectBase.h"
#include "support/StateBit.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// A behaviour that writes its calls into a shared log.
struct RecBehavior : BattleBehavior {
    RecBehavior(Log* log, std::string name) : log(log) { configName = std::move(name); }
    Log* log;
    // Stays at -1 until DoBehavior runs, so a behaviour that never started cannot pass for one
    // started with a fade of 0.
    float startedWithFade = -1.f;
    // A count and not a flag, because two interrupts in one frame end the same behaviour twice.
    int ends = 0;
    void DoBehavior(float fade) override {
        BattleBehavior::DoBehavior(fade);
        startedWithFade = fade;
        log->push_back("start:" + configName);
    }
    // Returning false keeps the behaviour running: the first test sees it updated again in the
    // following step.
    bool OnBehaviorUpdate() override {
        log->push_back("update:" + configName);
        return false;
    }
    void OnBehaviorEnd() override {
        BattleBehavior::OnBehaviorEnd();
        ++ends;
        log->push_back("end:" + configName);
    }
};

// Marks the three points at which an update calls the AI: the tree before the current behaviour's
// update, the AI update after it, and the clearing of the input last.
struct RecAI : AIBase {
    explicit RecAI(Log* log) : log(log) {}
    Log* log;
    void UpdateBehaviorTree() override { log->push_back("tree"); }
    void OnAIUpdate() override { log->push_back("ai"); }
    void ClearInput() override {
        log->push_back("clear");
        AIBase::ClearInput();
    }
};

// An effect that runs until told, holds a state and may queue others when it starts or ends.
struct RecEffect : EffectBase {
    // A mask of 0 makes an effect that adds no bit when the avatar rebuilds its state mask.
    RecEffect(Log* log, std::string name, uint32_t mask = 0) : log(log) {
        configName = std::move(name);
        stateMask = mask;
    }
    Log* log;
    // Returned by OnEffectUpdate. Once true, the effect is updated and ended within the same step.
    bool over = false;
    // Both run after the log entry of their call, so what they queue shows up behind the start or
    // end that caused it.
    std::function<void()> onStart, onEnd;
    void OnEffectStart(Avatar* carrier) override {
        EffectBase::OnEffectStart(carrier);
        log->push_back("effect.start:" + configName);
        if (onStart) onStart();
    }
    bool OnEffectUpdate() override {
        log->push_back("effect.update:" + configName);
        return over;
    }
    void OnEffectEnd() override {
        log->push_back("effect.end:" + configName);
        if (onEnd) onEnd();
    }
};

using testing_support::bit;

// Gives a test one enemy avatar that is already in the battle and idle, with the recording AI in
// place. Behaviours stay owned by the fixture, while effects change owner in add().
class AvatarUpdateTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
        avatar = addAvatar(manager, Camp::Enemy, {});
        // The AI is put straight into the field, so its back pointer has to be set by hand before
        // the first step runs it.
        avatar->m_ai = std::make_unique<RecAI>(&log);
        avatar->m_ai->m_avatar = avatar.get();
        steps(1); // admitted and updated once
        // The step above has already run the recording AI, whose entries would otherwise stand at
        // the front of a test's log.
        log.clear();
    }
    // Kept by the fixture and lent to the avatar.
    RecBehavior* behaviour(const std::string& name) { return made.emplace_back(std::make_unique<RecBehavior>(&log, name)).get(); }
    // Holding them here lets a test read a behaviour after the avatar has switched away from it.
    // The unique_ptr elements keep the addresses stable when the vector grows.
    std::vector<std::unique_ptr<RecBehavior>> made;
    // Made here and held until add() hands it to the avatar.
    template <typename T = RecEffect>
    T* effect(const std::string& name, uint32_t mask = 0) {
        madeEffects.push_back(std::make_unique<T>(&log, name, mask));
        return static_cast<T*>(madeEffects.back().get());
    }
    // Looks the effect up by address and passes its ownership on. An effect can be added only
    // once: a second call no longer finds it in madeEffects and fails the assertion.
    void add(EffectBase* e) {
        auto it = std::find_if(madeEffects.begin(), madeEffects.end(), [e](const auto& m) { return m.get() == e; });
        ASSERT_NE(it, madeEffects.end());
        // Moved out before the erase, since erasing an element that still owned the effect would
        // destroy it.
        std::unique_ptr<EffectBase> owned = std::move(*it);
        madeEffects.erase(it);
        avatar->AddEffect(std::move(owned));
    }
    KernoAgentSpace::KernoAvatarAgent& agent() { return *avatar->agent(); }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> avatar;
    Log log;
    std::vector<std::unique_ptr<EffectBase>> madeEffects;
};
} // namespace

TEST_F(AvatarUpdateTest, OneUpdateRunsItsStepsInOrder) {
    auto attack = behaviour("attack");
    avatar->DoInterruptBehavior(attack, {}, 0.1f);
    add(effect("buff"));
    log.clear();
    // The pending switch comes first, then the queued effect starts. The buff has no update entry
    // here: it is updated from the step after its start.
    steps(1);
    EXPECT_EQ(log, (Log{"start:attack", "effect.start:buff", "tree", "update:attack", "ai", "clear"}));
    EXPECT_EQ(avatar->m_CurrentBehavior, attack);
    // The switch empties the pending slot, so the second step has no start entry.
    EXPECT_EQ(avatar->m_nextBehavior, nullptr);
    EXPECT_FLOAT_EQ(attack->startedWithFade, 0.1f);
    log.clear();
    steps(1);
    EXPECT_EQ(log, (Log{"effect.update:buff", "tree", "update:attack", "ai", "clear"}));
}

TEST_F(AvatarUpdateTest, ADeadAvatarOnlySwitchesAndSetsItsSpeedAndAnInactiveOneIsNotUpdated) {
    // No running effect carries this bit, so a rebuild of the mask would drop it. That it survives
    // the steps below shows that no rebuild took place.
    avatar->RefreshStateMaskImmediate(avatarState::dead);
    avatar->DoInterruptBehavior(behaviour("revive"), {}, 0.f);
    add(effect("poison"));
    // Ten seconds outlast the two steps, so the entry is still in force when the clip speed is
    // read.
    avatar->animatorSpeedBuffer.AddValue(0.25f, 10.f);
    log.clear();
    steps(2);
    EXPECT_EQ(log, (Log{"start:revive"})); // no effects, tree, behaviour, AI or clearing
    EXPECT_FLOAT_EQ(agent().clipScale(), 0.25f);
    EXPECT_EQ(avatar->effectQueue.size(), 1u); // waits for the avatar to live again
    EXPECT_TRUE(avatar->ifDead()); // the mask is not rebuilt while dead

    avatar->isActive = false;
    avatar->DoInterruptBehavior(behaviour("late"), {}, 0.f);
    // The frame counter shows that the update as a whole is skipped, not just the steps that write
    // to the log.
    int frameBefore = avatar->currentFrame;
    log.clear();
    steps(1);
    EXPECT_TRUE(log.empty()); // not even the pending switch
    EXPECT_EQ(avatar->currentFrame, frameBefore);
}

TEST_F(AvatarUpdateTest, TwoInterruptsInOneFrameEndTheCurrentTwiceAndTheLastOneStarts) {
    auto first = behaviour("first");
    avatar->DoInterruptBehavior(first, {}, 0.f);
    steps(1);
    auto a = behaviour("a"), b = behaviour("b");
    log.clear();
    avatar->DoInterruptBehavior(a, {}, 0.1f);
    avatar->DoInterruptBehavior(b, {}, 0.3f);
    // Each interrupt ends the current behaviour at once, whether or not another one is already
    // pending, so first is ended by the request for a and again by the one for b.
    EXPECT_EQ(first->ends, 2);
    EXPECT_EQ(avatar->m_CurrentBehavior, first); // the switch waits for the next update
    steps(1);
    EXPECT_EQ(avatar->m_CurrentBehavior, b);
    // The pending slot holds one behaviour with its fade. The request for b overwrote both, so 0.3
    // arrives and not 0.1.
    EXPECT_FLOAT_EQ(b->startedWithFade, 0.3f);
    EXPECT_FALSE(a->behaviorState()); // never started

    // Onto the current one: refused with a log; onto the pending one: accepted.
    eng::LogCapture capture;
    log.clear();
    avatar->DoInterruptBehavior(b, {}, 0.f);
    EXPECT_TRUE(log.empty());
    // The message carries the class name RecBehavior and not the configName, which is b.
    EXPECT_TRUE(capture.contains("一个尝试打断自身的行为的操作被阻止了->RecBehavior"));
    avatar->DoInterruptBehavior(a, {}, 0.f);
    avatar->DoInterruptBehavior(a, {}, 0.f);
    EXPECT_EQ(avatar->m_nextBehavior, a);
    // The refused request ended nothing. The two accepted ones for a ended b once each.
    EXPECT_EQ(b->ends, 2);
}

// No step is run in this test: the turn happens inside the interrupt call, while the switch of
// behaviour waits for the next update.
TEST_F(AvatarUpdateTest, AnInterruptWithADirectionTurnsAtOnce) {
    avatar->DoInterruptBehavior(behaviour("dash"), {1.f, 0.f}, 0.f);
    EXPECT_NEAR(avatar->forward().x, 1.f, 1e-5f);
    avatar->DoInterruptBehavior(behaviour("still"), {0.05f, 0.f}, 0.f); // too short to count
    EXPECT_NEAR(avatar->forward().x, 1.f, 1e-5f);
}

TEST_F(AvatarUpdateTest, DeathIsAskedAtZeroHitPointsAndNothingReplacesIt) {
    // The step after this loss only asks for the death, which becomes current one step later.
    avatar->m_property->ChangeHp(-1000.f);
    steps(1);
    EXPECT_EQ(avatar->m_nextBehavior, avatar->deadBehavior);
    // Death fades in over 0.3, unlike the stagger, which is asked for with a fade of 0.
    EXPECT_FLOAT_EQ(avatar->nextBehaviorFadeTime, 0.3f);
    steps(1);
    EXPECT_EQ(avatar->m_CurrentBehavior, avatar->deadBehavior);
    // The inline interrupt refuses to replace a current death; the stagger is not asked for.
    avatar->RefreshStateMaskImmediate(avatarState::unAction);
    avatar->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    // Called directly, so that the unAction bit just set by hand is judged without a whole step in
    // between.
    avatar->ApplyStateMask();
    EXPECT_EQ(avatar->m_nextBehavior, nullptr);
}

TEST_F(AvatarUpdateTest, KillAvatarSendsNoEventAndStillKills) {
    int hpEvents = 0;
    avatar->m_eventGroup.AddEvent(AvatarBattleEventType::hpChange, [&](EventInfos&) { ++hpEvents; });
    // The hit points change without the hpChange event, yet the death is pending after one step,
    // just as after a normal loss.
    avatar->KillAvatar();
    steps(1);
    EXPECT_EQ(hpEvents, 0);
    EXPECT_EQ(avatar->m_nextBehavior, avatar->deadBehavior);
}

TEST_F(AvatarUpdateTest, StaggerFollowsUnActionUnlessSuperArmourAndNeverLeavesStaggerOrDeath) {
    // Adds an effect that carries the given state bits for as long as it runs. The bits enter the
    // mask at the next step, when the queued effect starts.
    auto hold = [&](uint32_t mask) {
        auto e = effect("state", mask);
        add(e);
        return e;
    };
    auto armour = hold(bit(avatarState::unAction) | bit(avatarState::baTi));
    steps(1);
    EXPECT_EQ(avatar->m_nextBehavior, nullptr); // baTi keeps the current behaviour

    // The next step ends the armour and starts the stun, so the mask goes from unAction with baTi
    // to unAction alone and the stagger is no longer held off.
    armour->ifEffEnd = true;
    auto stun = hold(bit(avatarState::unAction));
    steps(1);
    EXPECT_EQ(avatar->m_nextBehavior, avatar->stiffBehavior);
    EXPECT_FLOAT_EQ(avatar->nextBehaviorFadeTime, 0.f);
    // The stun still runs during this step, so unAction is set while the stagger is already
    // current.
    steps(1);
    EXPECT_EQ(avatar->m_CurrentBehavior, avatar->stiffBehavior);
    EXPECT_EQ(avatar->m_nextBehavior, nullptr); // not staggered out of the stagger

    // Zero hit points under unAction: the stagger is asked last and wins, the death follows a frame later.
    stun->ifEffEnd = true;
    // The avatar has to leave the stagger first, because a current stagger is not asked for again
    // and would hide the case below. The step ends the stun as well, which leaves nothing pending.
    avatar->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    steps(1);
    ASSERT_EQ(avatar->m_CurrentBehavior, avatar->idleBehavior);
    ASSERT_EQ(avatar->m_nextBehavior, nullptr);
    hold(bit(avatarState::unAction));
    avatar->m_property->ChangeHp(-1000.f);
    steps(1);
    EXPECT_EQ(avatar->m_nextBehavior, avatar->stiffBehavior);
    // The stagger is current now and not asked for again, so the death asked for in this step
    // keeps the pending slot.
    steps(1);
    EXPECT_EQ(avatar->m_CurrentBehavior, avatar->stiffBehavior);
    EXPECT_EQ(avatar->m_nextBehavior, avatar->deadBehavior);
}

TEST_F(AvatarUpdateTest, QueuedEffectsStartAtTheNextUpdateAndChainedOnesInTheSameUpdate) {
    auto first = effect("first");
    auto late = effect("late");
    auto chained = effect("chained");
    first->onStart = [&] { add(late); };
    first->onEnd = [&] { add(chained); };
    add(first);
    // effectBuffer lists the running effects. An added one waits in effectQueue until a step
    // starts it.
    EXPECT_TRUE(avatar->effectBuffer.empty());
    log.clear();
    steps(1);
    EXPECT_EQ(avatar->effectBuffer.size(), 1u);
    steps(1);
    EXPECT_EQ(avatar->effectBuffer.size(), 2u); // the one queued during a start, one update later
    EXPECT_EQ(avatar->effectBuffer.back(), late);

    first->over = true;
    log.clear();
    steps(1);
    // Running effects are updated and ended before the queue is started. That is why chained,
    // queued by an end, still starts in this step, while late, queued during a start, had to wait
    // for the next one.
    EXPECT_EQ(log, (Log{"effect.update:first", "effect.end:first", "effect.update:late", "effect.start:chained",
                        "tree", "ai", "clear"}));
    EXPECT_EQ(avatar->effectBuffer, (std::vector<EffectBase*>{late, chained}));

    // An effect marked ended is still updated once, then ends.
    avatar->RemoveEffect(late);
    log.clear();
    steps(1);
    EXPECT_EQ(log[0], "effect.update:late");
    EXPECT_EQ(log[1], "effect.end:late");
    EXPECT_EQ(avatar->effectBuffer.size(), 1u);
}

TEST_F(AvatarUpdateTest, TheStateMaskIsRebuiltFromTheRunningEffectsEveryUpdate) {
    auto guard = effect("guard", bit(avatarState::invincible));
    auto warn = effect("warn", bit(avatarState::showWarning));
    // Refuses to start, so the effect never runs: its baTi bit stays out of the mask and
    // CheckEffect does not find it.
    struct Refuses : RecEffect {
        using RecEffect::RecEffect;
        bool BeforeEffectStart(Avatar*) override { return false; }
    };
    auto never = effect<Refuses>("never", bit(avatarState::baTi));
    add(guard);
    add(warn);
    add(never);
    steps(1);
    // Compared for equality, so a stray baTi bit from the refused effect would fail here.
    EXPECT_EQ(avatar->m_stateMask(), bit(avatarState::invincible) | bit(avatarState::showWarning));
    EXPECT_FALSE(avatar->CheckEffect("never"));

    // Bits set at once hold until the next effect update.
    avatar->RefreshStateMaskImmediate({avatarState::derateDamage, avatarState::OnHitting});
    EXPECT_TRUE(avatar->m_stateMask() & bit(avatarState::derateDamage));
    // The next step drops invincible along with guard, and also the two bits set by hand, since no
    // running effect carries them. Only showWarning is left.
    guard->ifEffEnd = true;
    steps(1);
    EXPECT_EQ(avatar->m_stateMask(), bit(avatarState::showWarning));
}

TEST_F(AvatarUpdateTest, AnimationSpeedPrefersASpeedUpOverASlowDown) {
    struct Case {
        std::vector<float> values;
        float plays;
    };
    // Without an entry the clip plays at 1. With 1.5 and 0.5 the speed-up wins, and of the two
    // slow-downs 0.2 and 0.6 the stronger one plays.
    const Case cases[] = {{{}, 1.f}, {{0.5f, 1.f}, 0.5f}, {{1.5f, 0.5f}, 1.5f}, {{0.2f, 0.6f}, 0.2f}};
    for (const auto& c : cases) {
        // The entries last 1 s and a case takes one step, so without the reset they would leak
        // into the next case.
        avatar->animatorSpeedBuffer.ResetBuffer();
        for (float v : c.values) avatar->animatorSpeedBuffer.AddValue(v, 1.f);
        steps(1);
        EXPECT_FLOAT_EQ(agent().clipScale(), c.plays) << c.values.size();
    }
    // Entries expire by battle time or by their test.
    avatar->animatorSpeedBuffer.ResetBuffer();
    bool done = false;
    // Steps are 0.02 s long: after two of them 0.04 s have passed and the entry still counts,
    // after the third it has expired.
    avatar->animatorSpeedBuffer.AddValue(0.5f, 0.05f);
    // The long time leaves the test function as the only thing that can end this entry.
    avatar->animatorSpeedBuffer.AddValue(2.f, 9999.f, [&] { return done; });
    steps(1);
    EXPECT_FLOAT_EQ(agent().clipScale(), 2.f);
    done = true;
    steps(1);
    // The slow-down was only hidden by the speed-up, not removed, and takes effect once that is
    // gone.
    EXPECT_FLOAT_EQ(agent().clipScale(), 0.5f);
    steps(1); // 0.06 s have passed
    EXPECT_FLOAT_EQ(agent().clipScale(), 1.f);
    EXPECT_TRUE(avatar->animatorSpeedBuffer.valueBuffer.empty());
}

TEST_F(AvatarUpdateTest, BindingAndRemovingAttackModes) {
    using II = InputInstruct;
    auto make = [&](const char* name, II instruct) {
        auto b = behaviour(name);
        b->inlineBehaviorInstruct = instruct;
        return b;
    };
    auto light = make("light", II::attack_a), combo = make("combo", II::attack_a), dodge = make("dodge", II::dodge);
    auto heavy = make("heavy", II::attack_b_hold), unbound = make("unbound", II::none);
    for (auto& b : {light, combo, dodge, heavy, unbound}) avatar->AddBehavior(b);
    EXPECT_EQ(light->m_avatar(), avatar.get());

    auto fresh = make("fresh", II::attack_c);
    // The instruct given here overrides the attack_c the behaviour came with.
    avatar->AddBehavior(fresh, II::attack_a);
    auto names = [&] {
        std::vector<std::string> out;
        avatar->ForeachBehavior([&](BattleBehavior* b) { out.push_back(b->configName); });
        return out;
    };
    // An instruct holds one behaviour, so binding to attack_a drops the one bound before: light
    // and combo are gone and fresh stands in their place. The behaviour bound to none stays in the
    // list next to the others.
    EXPECT_EQ(names(), (std::vector<std::string>{"dodge", "heavy", "unbound", "fresh"}));
    avatar->AddBehavior(fresh, II::attack_b); // already bound: only rebound
    EXPECT_EQ(fresh->inlineBehaviorInstruct, II::attack_b);
    EXPECT_EQ(names().size(), 4u);

    // This takes heavy on attack_b_hold and fresh on attack_b, but also unbound with none. Only
    // dodge is left.
    avatar->RemoveTargetAttackMode(II::any_attack);
    EXPECT_EQ(names(), (std::vector<std::string>{"dodge"}));
}

// A behaviour handed over lives until the end of the first update at which the avatar neither
// binds it nor has it current or pending: one switched away from inside its own update finishes
// it, and goes at the end of the update that starts its successor.
TEST_F(AvatarUpdateTest, AHandedOverBehaviourOutlivesItsOwnSwitchAwayAndGoesOnceReplaced) {
    // Replaces itself with an owned successor from inside its own update, where freeing the
    // current behaviour at once would destroy an object whose method is still running.
    struct Handing : RecBehavior {
        using RecBehavior::RecBehavior;
        Avatar* avatar = nullptr;
        bool OnBehaviorUpdate() override {
            avatar->DoInterruptBehavior(std::make_unique<RecBehavior>(log, configName + "+"), {}, 0.f);
            log->push_back("after:" + configName); // still itself
            return false;
        }
    };
    auto handing = std::make_unique<Handing>(&log, "first");
    handing->avatar = avatar.get();
    // The reference does not keep the behaviour alive, so alive() tells when the avatar has freed
    // it.
    eng::Ref<BattleBehavior> first(handing.get());
    avatar->DoInterruptBehavior(std::move(handing), {}, 0.f);
    steps(1);
    // The end is logged inside the interrupt call, before the rest of the update. The successor
    // starts only in the next step.
    EXPECT_EQ(log, (Log{"start:first", "tree", "end:first", "after:first", "ai", "clear"}));
    EXPECT_TRUE(first.alive());
    ASSERT_TRUE(avatar->m_nextBehavior);
    EXPECT_EQ(avatar->m_nextBehavior->configName, "first+");
    steps(1);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(avatar->m_CurrentBehavior->configName, "first+");

    // A bound one stays through any switch; unbound while current, it goes once switched away from.
    auto made = std::make_unique<RecBehavior>(&log, "bound");
    made->inlineBehaviorInstruct = InputInstruct::attack_a;
    eng::Ref<BattleBehavior> bound(avatar->AddBehavior(std::move(made)));
    avatar->DoInterruptBehavior(bound.get(), {}, 0.f);
    steps(1);
    avatar->DoInterruptBehavior(behaviour("other"), {}, 0.f);
    steps(1);
    ASSERT_TRUE(bound.alive());
    EXPECT_TRUE(avatar->OwnsBehavior(bound.get()));
    avatar->DoInterruptBehavior(bound.get(), {}, 0.f);
    steps(1);
    // From here only being current keeps the behaviour alive, as it is no longer bound.
    avatar->RemoveTargetAttackMode(InputInstruct::any_attack);
    steps(1);
    ASSERT_TRUE(bound.alive());
    EXPECT_EQ(avatar->m_CurrentBehavior, bound.get());
    avatar->DoInterruptBehavior(behaviour("other"), {}, 0.f);
    steps(1);
    EXPECT_FALSE(bound.alive());
}

// A lent behaviour's owner takes it back before it dies: out of the list, ended when current,
// and idle takes its place, current or pending.
TEST_F(AvatarUpdateTest, ALentBehaviourIsTakenBackWhenItsOwnerLetsItGo) {
    auto names = [&] {
        std::vector<std::string> out;
        avatar->ForeachBehavior([&](BattleBehavior* b) { out.push_back(b->configName); });
        return out;
    };
    auto current = std::make_unique<RecBehavior>(&log, "current");
    auto pending = std::make_unique<RecBehavior>(&log, "pending");
    BehaviorLoan loan;
    loan.LentTo(avatar.get());
    // Naming the same avatar twice must not disturb the return below.
    loan.LentTo(avatar.get());
    avatar->AddBehavior(current.get());
    avatar->DoInterruptBehavior(current.get(), {}, 0.f);
    steps(1);
    // Has to come before the reset: until then the avatar still refers to the behaviour in its
    // list and as the current one.
    loan.TakeBack(current.get());
    current.reset();
    EXPECT_EQ(log.back(), "end:current");
    EXPECT_TRUE(names().empty());
    // The current slot stays empty until the next step starts the pending idle behaviour.
    EXPECT_EQ(avatar->m_CurrentBehavior, nullptr);
    EXPECT_EQ(avatar->m_nextBehavior, avatar->idleBehavior);
    steps(1);
    EXPECT_EQ(avatar->m_CurrentBehavior, avatar->idleBehavior);

    avatar->DoInterruptBehavior(pending.get(), {}, 0.f);
    loan.TakeBack(pending.get());
    pending.reset();
    // Idle is current already, and an ordinary interrupt onto the current behaviour is refused.
    // The return puts it into the pending slot all the same.
    EXPECT_EQ(avatar->m_nextBehavior, avatar->idleBehavior);
    steps(1);
    EXPECT_EQ(avatar->m_CurrentBehavior, avatar->idleBehavior);

    // An avatar gone first is skipped.
    auto late = std::make_unique<RecBehavior>(&log, "late");
    BehaviorLoan toNone;
    {
        // Destroyed at the end of this block, so the loan still names it when TakeBack runs. The
        // test passes if that call leaves the dead avatar alone.
        Avatar gone;
        toNone.LentTo(&gone);
        gone.AddBehavior(late.get());
    }
    toNone.TakeBack(late.get());
}

TEST_F(AvatarUpdateTest, BuiltInsAndTheirLookUps) {
    // There is no built-in of the general battle type, so asking for it gives the idle behaviour.
    EXPECT_EQ(avatar->GetInlineBehavior(behaviorType::battleBehavior), avatar->idleBehavior);
    EXPECT_EQ(avatar->GetInlineBehavior(behaviorType::interactBehavior), avatar->interactBehavior);
    EXPECT_EQ(avatar->GetCurBehaviorName(), "IdleBehavior");
    EXPECT_TRUE(avatar->CheckIfNormalBehaviorState());
    // Adds nothing to its base, so the check further down can only fail because of the type
    // itself.
    struct Idler : IdleBehavior {
        using IdleBehavior::IdleBehavior;
    };
    avatar->DoInterruptBehavior(std::make_unique<Idler>(avatar.get()), {}, 0.f);
    steps(1);
    EXPECT_FALSE(avatar->CheckIfNormalBehaviorState()); // a derived class does not count
    avatar->SetStiffLevel(StiffLevel::L3);
    EXPECT_EQ(static_cast<StiffBehavior&>(*avatar->stiffBehavior).stiffLevel, StiffLevel::L3);
}

TEST_F(AvatarUpdateTest, HidingAndShowingTheAvatar) {
    std::vector<int> seen;
    auto& bus = BattleTool::Instance().m_IEventGroup;
    // The values 10 and 9 merely tell the two listeners apart, so that seen also shows the order
    // of the events.
    bus.AddEvent(AvatarBattleEventType::avatarDisable, [&](EventInfos&) { seen.push_back(10); });
    bus.AddEvent(AvatarBattleEventType::avatarEnable, [&](EventInfos&) { seen.push_back(9); });
    EventInfos none;
    avatar->SetAvatarDisable(none);
    EXPECT_FALSE(avatar->isActive);
    EXPECT_FALSE(avatar->m_go->activeSelf());
    avatar->SetAvatarEnable(none);
    EXPECT_TRUE(avatar->isActive);
    EXPECT_TRUE(avatar->m_go->activeSelf());
    EXPECT_EQ(seen, (std::vector<int>{10, 9}));
}
