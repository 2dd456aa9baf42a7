/*
 * Checks when the link clips replace a running behaviour, with what, and when they refuse. Each
 * test puts a clip into a window, runs the behaviour on an avatar and steps until m_nextBehavior
 * is set; the step after that makes the pending behaviour the current one. The player's input
 * comes from the ExternalInput singleton, the monster's from the queue of its own m_ai. A
 * behaviour that runs out also sets m_nextBehavior, to idle, so a missing link shows as idle
 * pending and not as nothing pending. Frame n has age n * 0.02 s, and both windows and best times
 * count from the behaviour's start.
 */
#include "BehaviourFixture.h"
#include "behaviour/clip/EventLinkBehaviorClip.h"
#include "behaviour/clip/LinkBehaviorAutoClip.h"
#include "behaviour/clip/LinkBehaviorClip.h"
#include "behaviour/clip/LinkToMoveBehaviorClip.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/weapon/CurrentWeapon.h"
#include "combat/weapon/WeaponPrototype.h"
#include "effects/damage/DamageEffectConfig.h"
#include "effects/framework/EffectBase.h"
#include "engine/resource/Resources.h"
#include "support/ShakeCounter.h"

#include <optional>
#include <string>
#include <vector>

namespace {
using testing_support::ShakeCounter;

class LinkClipTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        player = avatar(Camp::player, {}, "player");
        monster = avatar(Camp::Enemy, {0, 0, 3}, "monster");
        ExternalInput::Instance().enable = true;
        next = std::make_shared<BattleBehaviorConfig>();
        next->setName("BattleConfig/Test/Next");
        // A cost of 10 against 100 stamina keeps links affordable, unless a test lowers the
        // stamina below 10.
        next->physicalStrengthConsume = 10;
        player->m_property->PhysicalStrength = 100.f;
        player->m_property->curPhysicalStrength = 100.f;
    }
    static std::shared_ptr<LinkBehaviorClip> link(std::vector<InputInstruct> input, std::shared_ptr<BattleBehaviorConfig> to,
                                                  float best) {
        auto c = std::make_shared<LinkBehaviorClip>();
        c->inputInstruct = std::move(input);
        c->linkBehavior = std::move(to);
        c->bestTimePoint = best;
        c->linkFadeTime = 0.15f;
        return c;
    }
    static void press(std::initializer_list<InputInstruct> list) {
        for (InputInstruct i : list) ExternalInput::Instance().AddExternalInput(i);
    }
    // What a behaviour tree would push this frame.
    static void push(Avatar& a, InputInstruct i) {
        // Adding alone is not enough here: UpdateFrameInstruct has to follow before the step, so
        // that the clips find the instruct in this frame.
        a.m_ai->AddExternalInput(i);
        a.m_ai->UpdateFrameInstruct();
    }
    // Steps until something is pending (at most n frames); the behaviour frame it came in, if any.
    std::optional<int> firstPending(Avatar& a, const BattleBehavior& b, int n,
                                    const std::function<void(int)>& beforeFrame = nullptr) {
        for (int i = 0; i < n; ++i) {
            // The number is taken before the step, so beforeFrame and the returned value both name
            // the frame about to be played. Input added in the callback is therefore seen in that
            // very frame.
            const int f = b.currentFrame + 1;
            if (beforeFrame) beforeFrame(f);
            steps(1);
            // Whatever is pending counts, including idle after the behaviour ran out. A caller
            // that expects no link must look at m_nextBehavior and not at the returned frame.
            if (a.m_nextBehavior) return f;
        }
        return std::nullopt;
    }

    eng::Ref<Avatar> player, monster;
    std::shared_ptr<BattleBehaviorConfig> next;
};
} // namespace

TEST_F(LinkClipTest, APressInTheWindowLinksAtTheBestTimeOrAtTheWindowsEnd) {
    // Worked through for the rows: a window from 0.11 for 0.4 s holds frames 6 to 25, and best
    // time 0.21 is first passed in frame 11. A press in frame 7 waits until 11, one in frame 14 is
    // already late and links there. With a duration of 0.1 the last frame is 10, so the link fires
    // there although its best time 0.31 lies beyond. Frame 18 is past a window that ends at 0.31,
    // after frame 15.
    struct Case {
        const char* name;
        float begin, duration, best;
        int pressAt; // behaviour frame
        std::optional<int> linksAt;
    };
    // Times a little past the frame boundaries: 0.02 s frames in single precision.
    const std::vector<Case> cases{
        {"early press waits for the best time", 0.11f, 0.4f, 0.21f, 7, 11},
        {"late press links at once", 0.11f, 0.4f, 0.21f, 14, 14},
        {"the window closes before the best time", 0.11f, 0.1f, 0.31f, 7, 10},
        {"a press before the window is not seen", 0.11f, 0.4f, 0.21f, 3, std::nullopt},
        {"a press after the window is not seen", 0.11f, 0.2f, 0.21f, 18, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = behaviour(0.6f, {window(c.begin, c.duration, {link({InputInstruct::attack_a}, next, c.best)})});
        run(*player, b);
        // 40 steps are more than the 30 frames of a 0.6 s behaviour, so a row without a link gets
        // as far as idle.
        auto linked = firstPending(*player, *b, 40, [&](int f) {
            if (f == c.pressAt) press({InputInstruct::attack_a});
        });
        if (c.linksAt) {
            EXPECT_EQ(linked, c.linksAt);
            ASSERT_TRUE(player->m_nextBehavior);
            EXPECT_EQ(player->m_nextBehavior->configName, "Next"); // a fresh instance of the asset
            EXPECT_FLOAT_EQ(player->nextBehaviorFadeTime, 0.15f);
            // The link ends the running behaviour at once and uses up the input, so that the same
            // press cannot also trigger a link of the follow-up.
            EXPECT_FALSE(b->behaviorState());
            EXPECT_EQ(ExternalInput::Instance().inputQueue.size(), 0u);
        } else {
            EXPECT_EQ(player->m_nextBehavior, player->idleBehavior); // ran out
        }
        steps(2);
    }
}

TEST_F(LinkClipTest, EveryListedInstructMustBeInTheInput) {
    for (bool both : {false, true}) {
        auto b = behaviour(1.f, {window(0.f, 1.f, {link({InputInstruct::attack_a, InputInstruct::attack_b}, next, 0.f)})});
        run(*player, b);
        // Both rounds give two instructs, so the result depends on which ones they are and not on
        // how many.
        if (both) press({InputInstruct::attack_a, InputInstruct::attack_b});
        else press({InputInstruct::attack_a, InputInstruct::dodge});
        steps(1);
        EXPECT_EQ(player->m_nextBehavior != nullptr, both);
        // More than the 50 frames of the behaviour, so neither round leaves its behaviour running
        // into the next.
        steps(60);
    }
}

TEST_F(LinkClipTest, LackingStaminaDropsTheCatchEveryFrameWithTheWarningAtMostEveryTenFrames) {
    // Put in place of the battle UI, this component counts the stamina warnings.
    auto* hud = eng::Object::create("HUD")->addComponent<ShakeCounter>();
    BattleUIManager::instance = hud;
    steps(10);
    // 5 is less than the cost of 10, so each catch has to fail.
    player->m_property->curPhysicalStrength = 5.f;
    auto b = behaviour(0.6f, {window(0.f, 0.6f, {link({InputInstruct::attack_a}, next, 0.1f)})});
    run(*player, b);
    for (int i = 0; i < 25; ++i) {
        press({InputInstruct::attack_a});
        steps(1);
        // The name is part of the check because another pending behaviour, such as idle, would not
        // be a failure.
        EXPECT_NE(player->m_nextBehavior != nullptr && player->m_nextBehavior->configName == "Next", true);
    }
    EXPECT_EQ(hud->shakes, 3); // frames 1, 11 and 21 of the 26 pressed
    steps(10);
    // 26 frames were played before the last ten steps, so the 30 frames of the behaviour are over.
    // The refused presses have neither prolonged nor replaced it.
    EXPECT_EQ(player->m_CurrentBehavior, player->idleBehavior);
}

TEST_F(LinkClipTest, AMonsterLinksByItselfWhenTheWindowsRandomIntegerIsBelowTheChance) {
    // The comparison is strict and the drawn integer lies between 0 and 99, so a chance of 0 never
    // links and 100 links in each round.
    for (float chance : {0.f, 30.f, 100.f}) {
        SCOPED_TRACE(chance);
        int linked = 0, expected = 0;
        for (int round = 0; round < 12; ++round) {
            auto c = link({InputInstruct::attack_a}, next, 0.1f);
            c->aiAutoLinkProperty = chance;
            auto b = behaviour(0.5f, {window(0.f, 0.5f, {c})});
            run(*monster, b);
            // The integer is drawn when the window starts, which run has already done in frame 1.
            // Reading it here lets the test predict each round, so the chance of 30 needs no fixed
            // random seed.
            const int seed = static_cast<const LinkBehaviorClip::State&>(*b->ClipStatesOf(0)[0]).randomSeed;
            EXPECT_GE(seed, 0);
            EXPECT_LT(seed, 100);
            if (chance > static_cast<float>(seed)) ++expected;
            steps(5);
            // Five steps lead to frame 6, past the best time of 0.1. By then the link may be
            // pending or already running, so both are accepted.
            if (monster->m_CurrentBehavior->configName == "Next" || monster->m_nextBehavior) ++linked;
            steps(60);
        }
        EXPECT_EQ(linked, expected);
        if (chance == 0.f) {
            EXPECT_EQ(linked, 0);
        }
        if (chance == 100.f) {
            EXPECT_EQ(linked, 12);
        }
    }
}

// Without linkBehavior the owner's own behaviour of the first instruct is reused, the very object;
// a link onto the running behaviour is refused, yet the input is cleared and the self effects queue.
TEST_F(LinkClipTest, WithoutALinkBehaviourTheOwnersOwnIsUsedAndARefusalStillQueuesTheSelfEffects) {
    eng::LogCapture capture;
    auto self = std::make_shared<DamageEffectConfig>();
    self->setName("BattleConfig/Test/Self");
    // The same clip object serves both A and B. From A it leads to B, and from B it leads back to
    // B, which is the refused case.
    auto toB = link({InputInstruct::attack_b}, nullptr, 0.f);
    toB->effToSelf = {self};
    auto a = behaviour(1.f, {window(0.f, 1.f, {toB})}, "A");
    auto b = behaviour(1.f, {window(0.f, 1.f, {toB})}, "B");
    auto older = behaviour(1.f, {}, "Older");
    // Two behaviours are bound to attack_b to show which one wins the search: the one added last.
    older->inlineBehaviorInstruct = InputInstruct::attack_b;
    b->inlineBehaviorInstruct = InputInstruct::attack_b;
    monster->AddBehavior(older);
    monster->AddBehavior(b); // the last one bound to attack_b
    run(*monster, a);
    push(*monster, InputInstruct::attack_b);
    steps(1);
    // Compares the object and not the name: a monster's own behaviour is reused, where a
    // linkBehavior asset gives a new instance.
    EXPECT_EQ(monster->m_nextBehavior, b);
    ASSERT_EQ(monster->effectQueue.size(), 1u);
    // The monster is the caster of its self effects as well as their target.
    EXPECT_EQ(monster->effectQueue.front()->m_processData->m_baseCaster(), monster.get());

    steps(1); // B runs and links onto itself
    push(*monster, InputInstruct::attack_b);
    steps(1);
    EXPECT_EQ(monster->m_CurrentBehavior, b);
    EXPECT_TRUE(b->behaviorState());
    EXPECT_EQ(monster->m_nextBehavior, nullptr);
    EXPECT_EQ(capture.count("一个尝试打断自身的行为的操作被阻止了->"), 1u);
    // Still one and not two: the effect queued by A's link was taken from the queue in the frames
    // between, and the refused link has added a new one.
    EXPECT_EQ(monster->effectQueue.size(), 1u);
    EXPECT_TRUE(monster->m_ai->inputQueue.empty());

    // The window stays open: without input nothing fires, and the next catch is refused alike.
    steps(1);
    EXPECT_EQ(capture.count("一个尝试打断自身的行为的操作被阻止了->"), 1u);
    // The queue is emptied within a frame, so in the loop below a size of 1 means exactly one
    // effect per refused catch.
    EXPECT_TRUE(monster->effectQueue.empty());
    for (int n = 2; n <= 3; ++n) {
        push(*monster, InputInstruct::attack_b);
        steps(1);
        EXPECT_EQ(capture.count("一个尝试打断自身的行为的操作被阻止了->"), static_cast<size_t>(n));
        EXPECT_EQ(monster->effectQueue.size(), 1u);
        EXPECT_TRUE(monster->m_ai->inputQueue.empty());
        EXPECT_EQ(monster->m_CurrentBehavior, b);
        // A refusal must leave the behaviour active, otherwise the monster would be left with a
        // finished behaviour and no successor.
        EXPECT_TRUE(b->behaviorState());
    }
}

// An event link and an automatic link onto the running behaviour are refused in every frame from
// the best time on, each time queueing the self effects.
TEST_F(LinkClipTest, ARefusedEventOrAutomaticLinkIsTriedAgainEveryFrame) {
    auto self = std::make_shared<DamageEffectConfig>();
    self->setName("BattleConfig/Test/Self");
    for (bool event : {true, false}) {
        SCOPED_TRACE(event ? "event link" : "automatic link");
        eng::LogCapture capture;
        std::shared_ptr<LinkBehaviorClip> c;
        // An event link is a LinkBehaviorClip too, so both rounds share the setup below and differ
        // in what sets the link off: a hit flag or a chance.
        if (event) {
            auto e = std::make_shared<EventLinkBehaviorClip>();
            e->eventList = {BehaviorProcessInfo::BeBackHitted};
            c = e;
        } else {
            c = std::make_shared<LinkBehaviorClip>();
            // Above each integer that can be drawn (0 to 99), so the round does not depend on
            // luck.
            c->aiAutoLinkProperty = 100.f;
        }
        c->inputInstruct = {InputInstruct::attack_b};
        c->bestTimePoint = 0.11f; // from behaviour frame 6 on
        c->effToSelf = {self};
        auto b = behaviour(1.f, {window(0.f, 1.f, {c})}, event ? "E" : "Auto");
        // Without a linkBehavior the clip looks for the monster's own behaviour of attack_b.
        // Binding that to b makes the link lead to the behaviour that is running.
        b->inlineBehaviorInstruct = InputInstruct::attack_b;
        monster->AddBehavior(b);
        run(*monster, b);
        // Set once and left standing, so the condition holds in the later frames too and the link
        // is tried again in each.
        if (event) b->m_processData.processData[BehaviorProcessInfo::BeBackHitted] = 1;
        while (b->currentFrame < 5) steps(1);
        // Frame 5 has age 0.10, still short of 0.11. The three steps that follow are frames 6, 7
        // and 8, each with one more refusal.
        EXPECT_EQ(capture.count("一个尝试打断自身的行为的操作被阻止了->"), 0u);
        for (size_t n = 1; n <= 3; ++n) {
            steps(1);
            EXPECT_EQ(capture.count("一个尝试打断自身的行为的操作被阻止了->"), n);
            EXPECT_EQ(monster->effectQueue.size(), 1u);
            EXPECT_EQ(monster->m_CurrentBehavior, b);
        }
        steps(60);
    }
}

TEST_F(LinkClipTest, AnEventLinkFiresAtTheLaterOfTheHitAndTheBestTime) {
    // Best time 0.21 means frame 11. A hit in frame 3 is kept until then, one in frame 13 links at
    // once. Frame 25 is past the window, whose last frame is 20, and a front hit is not in the
    // clip's list.
    struct Case {
        int hitAt;
        BehaviorProcessInfo key;
        std::optional<int> linksAt;
    };
    const auto back = BehaviorProcessInfo::BeBackHitted, front = BehaviorProcessInfo::BeFrontHitted;
    for (const Case& c : {Case{3, back, 11}, Case{13, back, 13}, Case{25, back, std::nullopt}, Case{3, front, std::nullopt}}) {
        SCOPED_TRACE(c.hitAt);
        auto e = std::make_shared<EventLinkBehaviorClip>();
        e->eventList = {BehaviorProcessInfo::BeBackHitted};
        e->linkBehavior = next;
        e->bestTimePoint = 0.21f;
        auto b = behaviour(0.6f, {window(0.f, 0.4f, {e})});
        run(*monster, b);
        auto linked = firstPending(*monster, *b, 40, [&](int f) {
            // The flag is written before the step, so the clip can react in the same frame.
            if (f == c.hitAt) b->m_processData.processData[c.key] = 1;
        });
        if (c.linksAt) {
            EXPECT_EQ(linked, c.linksAt);
        } else {
            EXPECT_EQ(monster->m_nextBehavior, monster->idleBehavior);
        }
        steps(2);
    }
}

TEST_F(LinkClipTest, TheAutomaticLinkPicksOneOfItsBehavioursAtTheBestTime) {
    auto other = std::make_shared<BattleBehaviorConfig>();
    other->setName("BattleConfig/Test/Other");
    auto autoLink = std::make_shared<LinkBehaviorAutoClip>();
    autoLink->linkBehaviors = {next, other};
    autoLink->bestTimePoint = 0.11f;
    autoLink->linkFadeTime = 0.05f;
    // The generator is shared by the whole program. Without a fixed seed, ten picks could by
    // chance all be the same behaviour and fail the test.
    BattleTool::rng.seed(7);  // ten picks that hold both, whatever ran before
    std::vector<std::string> picked;
    for (int round = 0; round < 10; ++round) {
        auto b = behaviour(1.f, {window(0.f, 1.f, {autoLink})});
        run(*monster, b);
        auto linked = firstPending(*monster, *b, 20);
        // Frame 6 has age 0.12, the first past 0.11. No input is given: the time alone sets off
        // this link.
        EXPECT_EQ(linked, 6);
        // The name is taken before the steps below, which use up the pending behaviour.
        picked.push_back(monster->m_nextBehavior->configName);
        EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.05f);
        steps(70);
    }
    EXPECT_NE(std::find(picked.begin(), picked.end(), "Next"), picked.end());
    EXPECT_NE(std::find(picked.begin(), picked.end(), "Other"), picked.end());

    // With nothing to choose from, the clip has to stay quiet. After ten steps the behaviour is at
    // frame 11, past the best time and well inside its 25 frames, so idle is not pending either.
    autoLink->linkBehaviors.clear();
    auto b = behaviour(0.5f, {window(0.f, 0.5f, {autoLink})});
    run(*monster, b);
    steps(10);
    EXPECT_EQ(monster->m_nextBehavior, nullptr);
}

TEST_F(LinkClipTest, AMoveCancelNeedsMoveInputInTheFrameItFires) {
    eng::LogCapture capture;
    // Unlike an attack press, move input is not remembered: moving in frames 6 to 8 and stopping
    // before the best time of 0.2 cancels nothing. When the best time lies beyond the window, the
    // last frame, 15, takes its place, and the input has to be there in that frame.
    struct Case {
        const char* name;
        float best;
        std::vector<int> moveAt;
        std::optional<int> cancelsAt;
    };
    // The window holds frames 6 to 15.
    const std::vector<Case> cases{
        {"held past the best time", 0.2f, {12}, 12},
        {"stopped before the best time", 0.2f, {6, 7, 8}, std::nullopt},
        {"in the window's last frame, best time beyond it", 0.5f, {15}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cancel = std::make_shared<LinkToMoveBehaviorClip>();
        cancel->setName("Cancel");
        cancel->bestTimePoint = c.best;
        auto b = behaviour(0.6f, {window(0.1f, 0.2f, {cancel})});
        run(*player, b);
        auto linked = firstPending(*player, *b, 40, [&](int f) {
            if (std::find(c.moveAt.begin(), c.moveAt.end(), f) != c.moveAt.end()) press({InputInstruct::move_left});
        });
        if (c.cancelsAt) {
            EXPECT_EQ(linked, c.cancelsAt);
            EXPECT_EQ(player->m_nextBehavior, player->moveBehavior);
            EXPECT_FLOAT_EQ(player->nextBehaviorFadeTime, 0.1f);
        } else {
            EXPECT_EQ(player->m_nextBehavior, player->idleBehavior);
        }
        steps(3);
    }
    // The capture spans all three cases and the line may appear just once, although the window of
    // the stopped case closes after frame 15 as well.
    EXPECT_EQ(capture.count("Cancel--OnClipEnd---15"), 1u);
}

// The shipped light chain: each attack links into the next on attack_a from its best time on, and
// into the heavy attack on attack_b.
TEST_F(LinkClipTest, TheShippedLightChainLinksOnInputAtItsBestTime) {
    const std::string folder = "BattleConfig/Behavior/Player/";
    auto first = eng::Resources::load<BattleBehaviorConfig>(folder + "Player_LightAttack1");
    ASSERT_TRUE(first);
    player->m_property->PhysicalStrength = 500.f;
    // Raised above the fixture's 100 so that the costs of a whole chain of attacks do not stop a
    // link.
    player->m_property->curPhysicalStrength = 500.f;
    BattleBehavior* current = keep(first->Instantiate<BattleBehavior>(0));
    run(*player, current);
    for (const char* expected : {"Player_LightAttack2", "Player_LightAttack3"}) {
        SCOPED_TRACE(expected);
        // In the link window, before the best time: it waits for it.
        auto linked = firstPending(*player, *current, 40, [](int f) {
            if (f == 12) press({InputInstruct::attack_a});
        });
        ASSERT_TRUE(linked);
        EXPECT_GE(*linked, 16);
        EXPECT_LE(*linked, 18);
        ASSERT_TRUE(player->m_nextBehavior);
        EXPECT_EQ(player->m_nextBehavior->configName, expected);
        // Taken while it is still pending. The step below starts it, and from then on its own
        // currentFrame counts, which the press in frame 12 relies on.
        current = player->m_nextBehavior;
        steps(1);
    }
    // The third one has no link: it runs out into idle.
    press({InputInstruct::attack_a});
    // What becomes pending here is idle, set when the attack runs out, in spite of the press just
    // made.
    EXPECT_EQ(firstPending(*player, *current, 60).has_value(), true);
    EXPECT_EQ(player->m_nextBehavior, player->idleBehavior);

    steps(2);
    current = keep(first->Instantiate<BattleBehavior>(0));
    run(*player, current);
    ASSERT_TRUE(firstPending(*player, *current, 40, [](int f) {
        if (f == 20) press({InputInstruct::attack_b});
    }));
    EXPECT_EQ(player->m_nextBehavior->configName, "Player_HeavyAttack");
}

TEST_F(LinkClipTest, APlayerLinkWithoutItsOwnBehaviourStartsTheHeldWeaponsLinkAttack) {
    auto linkA = std::make_shared<BattleBehaviorConfig>();
    linkA->setName("BattleConfig/Test/WeaponLinkA");
    // Costs 30, so the case with 20 stamina is refused by the price of the weapon's attack, the
    // clip itself naming no behaviour.
    linkA->physicalStrengthConsume = 30;
    auto linkB = std::make_shared<BattleBehaviorConfig>();
    linkB->setName("BattleConfig/Test/WeaponLinkB");
    auto prototype = std::make_shared<WeaponPrototype>();
    prototype->playerAttackModel_linkA = linkA;
    prototype->playerAttackModel_linkB = linkB;
    // The hook holds its own shared pointer, so the prototype stays alive for as long as the hook
    // is set.
    CurrentWeapon::prototype = [prototype] { return prototype; };

    struct Case {
        const char* name;
        InputInstruct input;
        float stamina;
        const char* starts; // configName of the next behaviour, or none
    };
    for (const Case& c : std::vector<Case>{{"attack_a: the weapon's linkA", InputInstruct::attack_a, 100.f, "WeaponLinkA"},
                                           {"attack_b: the weapon's linkB", InputInstruct::attack_b, 100.f, "WeaponLinkB"},
                                           {"the weapon's link guards the stamina", InputInstruct::attack_a, 20.f, nullptr}}) {
        SCOPED_TRACE(c.name);
        player->m_property->curPhysicalStrength = c.stamina;
        auto from = behaviour(1.f, {window(0.f, 1.f, {link({c.input}, nullptr, 0.f)})}, "From");
        run(*player, from);
        press({c.input});
        steps(1);
        if (c.starts) {
            ASSERT_TRUE(player->m_nextBehavior);
            EXPECT_EQ(player->m_nextBehavior->configName, c.starts);
        } else {
            // Nothing at all is pending, not even idle, as the 50 frames of the behaviour have
            // hardly begun.
            EXPECT_FALSE(player->m_nextBehavior);
        }
        // Removes a press that a refused link may have left, so that it cannot act in the next
        // case.
        ExternalInput::Instance().ClearInput();
        steps(1);
    }
    // A fresh instance each time, and a monster without linkBehavior keeps to its own list.
    player->m_property->curPhysicalStrength = 100.f;
    // A handle: the avatar lets the first one go once it is done, and a new one may take its address.
    eng::Ref<BattleBehavior> first;
    for (int i = 0; i < 2; ++i) {
        run(*player, behaviour(1.f, {window(0.f, 1.f, {link({InputInstruct::attack_b}, nullptr, 0.f)})}, "From"));
        press({InputInstruct::attack_b});
        steps(1);
        ASSERT_TRUE(player->m_nextBehavior);
        if (i == 0) first = player->m_nextBehavior;
        else EXPECT_NE(player->m_nextBehavior, first);
        steps(1);
    }
    // The weapon hook is still set, but the monster does not use it. It has no behaviour bound to
    // attack_a, so the link finds nothing to start.
    run(*monster, behaviour(1.f, {window(0.f, 1.f, {link({InputInstruct::attack_a}, nullptr, 0.f)})}, "MonsterFrom"));
    push(*monster, InputInstruct::attack_a);
    steps(1);
    EXPECT_FALSE(monster->m_nextBehavior);
}
