/*
 * Plays behaviours whose windows hold a hold, SP branch or random trigger clip and checks in which
 * 0.02 s frame each acts and what it starts. A test builds a clip, wraps it in a window of a
 * behaviour and runs that on the player or the monster, which already plays behaviour frame 1. It
 * then feeds input and steps frame by frame. Results are read from the avatar's pending behaviour,
 * the fixture's call log or the clip's state. Input goes through the ExternalInput singleton and
 * has to be added before the step that should see it.
 */
#include "BehaviourFixture.h"
#include "behaviour/clip/HoldOnBehaviorClip.h"
#include "behaviour/clip/RandomInputTriggerBehaviorClip.h"
#include "behaviour/clip/SP_BranchBehaviorClip.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace {
class InputClipTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        player = avatar(Camp::player, {}, "player");
        monster = avatar(Camp::Enemy, {0, 0, 3}, "monster");
        BattleTool::Instance().MainAvatar = player.get();
        ExternalInput::Instance().enable = true;
        player->m_property->PhysicalStrength = 100.f;
        player->m_property->curPhysicalStrength = 100.f;
        ordinary = config("Ordinary", 10);
        perfect = config("Perfect", 10);
    }
    // The name is a resource path, while the tests compare configName, which is its last part:
    // "BattleConfig/Test/Ordinary" is pending as "Ordinary". The cost is the stamina a link must
    // be able to pay.
    static std::shared_ptr<BattleBehaviorConfig> config(const std::string& name, int cost) {
        auto c = std::make_shared<BattleBehaviorConfig>();
        c->setName("BattleConfig/Test/" + name);
        c->physicalStrengthConsume = cost;
        return c;
    }
    // One call serves one frame, so a held button is a press before every step.
    static void press(InputInstruct i) { ExternalInput::Instance().AddExternalInput(i); }
    // An empty string stands for nothing pending, which lets a table row expect "no link" without
    // a null check.
    std::string pending(const Avatar& a) const { return a.m_nextBehavior ? a.m_nextBehavior->configName : ""; }

    eng::Ref<Avatar> player, monster;
    std::shared_ptr<BattleBehaviorConfig> ordinary, perfect;
};

// ---- hold ----

std::shared_ptr<HoldOnBehaviorClip> hold(std::shared_ptr<BehaviorConfig> link = nullptr, std::shared_ptr<BehaviorConfig> over = nullptr) {
    auto c = std::make_shared<HoldOnBehaviorClip>();
    c->inputInstruct = InputInstruct::attack_b_hold;
    c->linkBehavior = std::move(link);
    c->holdOverlinkBehavior = std::move(over);
    // Speed 0 freezes the animation during the hold, which the test sees as a clip scale of 0.
    c->animationSpeed = 0.f;
    return c;
}
} // namespace

// Each held frame (and each of the window's first two) moves the end one frame later; the
// release is seen from the window's third frame on and links, or goes to idle.
TEST_F(InputClipTest, AHoldLengthensTheBehaviourPerHeldFrameAndTheReleaseLinks) {
    // The window opens at frame 6, as 6 * 0.02 = 0.12 is the first age past 0.11. Frames 6 and 7
    // count as held even without input, so no press at all gives a release at frame 8. Presses in
    // frames 6 to 10 give one at frame 11.
    struct Case {
        const char* name;
        int heldFrames; // from the window's first frame
        bool withLink;
        int releaseFrame; // behaviour frame of the link
    };
    const Case cases[] = {
        {"released at once still holds two frames", 0, true, 8},
        {"held five frames", 5, true, 11},
        {"released to idle", 5, false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Window after 0.11 s: behaviour frames 6 to 30.
        auto b = behaviour(1.f, {window(0.11f, 0.5f, {hold(c.withLink ? ordinary : nullptr)})});
        run(*player, b);
        // The scale is sampled after every step and its minimum kept, because it no longer has to
        // be 0 by the time the loop ends.
        float slowest = 1.f;
        int linkedAt = -1;
        for (int f = 2; f <= 40 && linkedAt < 0; ++f) {
            if (f >= 6 && f < 6 + c.heldFrames) press(InputInstruct::attack_b_hold);
            steps(1);
            slowest = std::min(slowest, player->agent()->clipScale());
            if (player->m_nextBehavior) linkedAt = f;
        }
        EXPECT_EQ(linkedAt, c.releaseFrame);
        EXPECT_FLOAT_EQ(slowest, 0.f) << "frozen while held";
        if (c.withLink) EXPECT_EQ(pending(*player), "Ordinary");
        else EXPECT_EQ(player->m_nextBehavior, player->idleBehavior);
        // Lets the follow-up run out, so that the next case starts from a settled player.
        steps(60);
    }
}

TEST_F(InputClipTest, AHoldToTheWindowsEndStartsItsFollowUpOrPlaysOnLengthened) {
    for (bool withOver : {true, false}) {
        SCOPED_TRACE(withOver);
        auto b = behaviour(1.f, {window(0.f, 0.205f, {hold(nullptr, withOver ? perfect : nullptr)})});
        run(*player, b);
        // Frame 1 was played by run without a press and still counts as held, being one of the
        // window's first two. The last frame inside 0.205 s is frame 10, at age 0.20, so the
        // button is never released within the window.
        for (int f = 2; f <= 10; ++f) {
            press(InputInstruct::attack_b_hold);
            steps(1);
        }
        // Frames 1 to 10 held.
        if (withOver) {
            EXPECT_EQ(pending(*player), "Perfect");
        } else {
            EXPECT_EQ(player->m_nextBehavior, nullptr);
            // Ten held frames of 0.02 s turn 1 s into 1.2 s, which is 60 frames. The count below
            // starts at 10, the frames already played, and allows one frame of rounding.
            EXPECT_NEAR(b->runtimeTotalDuration, 1.f + 10 * 0.02f, 1e-4f);
            int endedAt = 10;
            while (!player->m_nextBehavior && endedAt < 100) {
                steps(1);
                ++endedAt;
            }
            EXPECT_NEAR(endedAt, 60, 1);
        }
        steps(80);
    }
}

// ---- SP branch ----

TEST_F(InputClipTest, AnSpBranchPaysForTheSuccessListOrRunsTheFailureList) {
    // The rows sit on both sides of the price: 39 is too little and stays untouched, 40 is enough
    // and drops to 0. The enemy row shows that a monster neither profits from the player's SP nor
    // spends it, even with 120 there.
    struct Case {
        Camp camp;
        int sp;
        bool success;
        int spAfter;
    };
    const Case cases[] = {{Camp::player, 39, false, 39}, {Camp::player, 40, true, 0}, {Camp::Enemy, 120, false, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sp);
        // The log gathers calls across cases, so it has to be emptied before callsOf can be
        // compared with a full list.
        log.clear();
        manager->SetPlayerSP(c.sp);
        auto branch = std::make_shared<SP_BranchBehaviorClip>();
        // The null entry must be skipped without disturbing the clip before it.
        branch->successBehaviorClipList = {record("success"), nullptr};
        branch->failBehaviorClipList = {record("fail")};
        // Behaviour frames 6 to 10.
        auto b = behaviour(1.f, {window(0.11f, 0.1f, {branch})});
        run(c.camp == Camp::player ? *player : *monster, b);
        // With frame 1 played by run, nine steps end exactly on frame 10, the window's last.
        steps(9);
        EXPECT_EQ(manager->playerSP(), c.spAfter);
        const std::string took = c.success ? "success" : "fail", other = c.success ? "fail" : "success";
        // The chosen clips go through the same life as clips placed in the window itself: start
        // and first update share frame 6, last update and end share frame 10.
        EXPECT_EQ(callsOf(took), (CallLog{"start:" + took + "@6", "update:" + took + "@6", "update:" + took + "@7",
                                          "update:" + took + "@8", "update:" + took + "@9", "update:" + took + "@10",
                                          "end:" + took + "@10"}));
        EXPECT_TRUE(callsOf(other).empty());
        steps(60);
    }
}

// Behaviour end reaches the chosen list: an interrupted window closes what it opened.
TEST_F(InputClipTest, AnInterruptedSpBranchClosesItsChosenList) {
    auto branch = std::make_shared<SP_BranchBehaviorClip>();
    branch->failBehaviorClipList = {record("fail")};
    auto b = behaviour(1.f, {window(0.f, 0.5f, {branch})});
    run(*player, b);
    player->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    // No step lies between run and the interruption, so the closing call still carries frame 1.
    EXPECT_EQ(callsOf("fail").back(), "behaviourEnd:fail@1");
}

// ---- random trigger ----

namespace {
std::shared_ptr<RandomInputTriggerBehaviorClip> trigger(std::shared_ptr<BehaviorConfig> link, std::shared_ptr<BehaviorConfig> best) {
    auto c = std::make_shared<RandomInputTriggerBehaviorClip>();
    c->inputInstruct = {InputInstruct::attack_a};
    c->linkBehavior = std::move(link);
    c->linkPerfectBehavior = std::move(best);
    return c;
}
} // namespace

TEST_F(InputClipTest, ThePerfectWindowOpensAroundTheMiddleOfTheClipsWindow) {
    auto c = trigger(ordinary, perfect);
    // The opening time is drawn at random on every start, so one draw would prove little.
    for (int i = 0; i < 50; ++i) {
        auto b = behaviour(2.f, {window(0.5f, 1.f, {c})});
        // The behaviour is only initialised, not run: that is enough to have its clip states, and
        // OnClipStart can then be called by hand on chosen values.
        EventInfos owner{player.get()};
        b->OnBehaviorInitialize(owner);
        auto& state = static_cast<RandomInputTriggerBehaviorClip::State&>(*b->ClipStatesOf(0)[0]);
        state.begin = 0.5f;
        state.duration = 1.f;
        c->OnClipStart(*b, state);
        // The window runs from 0.5 to 1.5 with its middle at 1.0, and the opening may lie up to
        // 0.1 to either side. The small tolerance covers single precision.
        EXPECT_GE(state.timePoint, 0.9f - 1e-5f);
        EXPECT_LE(state.timePoint, 1.1f + 1e-5f);
        // A window shorter than the perfect window opens it at its start.
        state.duration = 0.1f;
        c->OnClipStart(*b, state);
        EXPECT_FLOAT_EQ(state.timePoint, 0.5f);
    }
}

// A press inside the perfect window takes the perfect follow-up, any other the ordinary one; a
// player short of stamina gets only the perfect one.
TEST_F(InputClipTest, APressLinksPerfectOrOrdinaryAndAPerfectPressOverridesAStaminaShortfall) {
    struct Case {
        const char* name;
        float stamina;
        bool inPerfectWindow;
        const char* expected;
    };
    const Case cases[] = {
        {"early press", 100.f, false, "Ordinary"},
        {"perfect press", 100.f, true, "Perfect"},
        {"perfect press without stamina", 0.f, true, "Perfect"},
        {"early press without stamina", 0.f, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = trigger(ordinary, perfect);
        // A window of 1 s from 0: the perfect window lies between ages 0.4 and 0.6.
        auto b = behaviour(2.f, {window(0.f, 1.f, {clip})});
        run(*player, b);
        auto& state = static_cast<RandomInputTriggerBehaviorClip::State&>(*b->ClipStatesOf(0)[0]);
        player->m_property->curPhysicalStrength = c.stamina;
        // The random opening has to be read from the state after run has started the window. The
        // loop below stops one frame short, so the press is seen between 0.05 and 0.07 s after the
        // opening. The early press at 0.1 is well before 0.4, the earliest opening possible.
        const float at = c.inPerfectWindow ? state.timePoint + 0.05f : 0.1f;
        while (b->currentDuration() + 0.02f < at) steps(1);
        press(InputInstruct::attack_a);
        steps(1);
        EXPECT_EQ(pending(*player), c.expected);
        steps(120);
    }
}

TEST_F(InputClipTest, AMonsterFiresByItselfInTheWindowsFirstFrame) {
    auto clip = trigger(ordinary, perfect);
    // Its first frame is behaviour frame 11.
    auto b = behaviour(2.f, {window(0.21f, 1.f, {clip})});
    run(*monster, b);
    int firedAt = -1;
    for (int f = 2; f <= 20 && firedAt < 0; ++f) {
        steps(1);
        if (monster->m_nextBehavior) firedAt = f;
    }
    // Frame 11 has age 0.22, the first past 0.21. The perfect window cannot open before 0.21 + 0.4
    // = 0.61, so the ordinary follow-up is the one expected.
    EXPECT_EQ(firedAt, 11);
    EXPECT_EQ(pending(*monster), "Ordinary") << "the perfect window opens later";
}
