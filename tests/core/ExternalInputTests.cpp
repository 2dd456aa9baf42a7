/*
 * Follows input from a key to the mask a battle frame reads. UpdateFrameInput polls the keys and
 * queues instructions through AddExternalInput, which takes them only while enable is set;
 * UpdateFrameInstruct then folds the queue into the mask. A few keys skip the queue and call the
 * pages directly, so fake pages count those calls. Tests that poll by hand call beginFrame first,
 * so that the injected keys count as new for that poll.
 */
#include "core/GameFixture.h"
#include "combat/launcher/GameLauncher.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_TouchControl.h"

#include <map>

namespace {
// Stand-ins for the pages the direct keys reach.
struct FakeHud : BattleUIManager {
    // Counts by name; reading a name that was never called gives 0, so a missing call fails its
    // comparison instead of crashing.
    std::map<std::string, int> calls;
    void SwitchGameButtonTips() override { ++calls["tips"]; }
    void DoWeaponSwitch() override { ++calls["weapon"]; }
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
};
struct FakeTouch : UI_TouchControl {
    int potions = 0;
    void UseHpAgentia() override { ++potions; }
};
struct FakePages : UIManager {
    // tab starts at -1 so that a page index passed in can be told from no call at all.
    int settings = 0, tab = -1;
    bool blur = false;
    void OpenSettingPage(bool ifBlur, int pageIndex) override {
        ++settings;
        blur = ifBlur;
        tab = pageIndex;
    }
    // Registers the manager and puts an already created page straight into its list, so a test
    // needs no page assets.
    void add(eng::Component* page) {
        Register();
        m_pages.emplace_back(page);
    }
};

class ExternalInputTest : public GameFixture {
protected:
    ExternalInput& input() { return ExternalInput::Instance(); }
    // Press and release both arrive before the next beginFrame. The following poll must still see
    // the press, although the key is already up again.
    void tap(eng::Key k) {
        eng::Input::injectKey(k, true);
        eng::Input::injectKey(k, false);
    }
};
} // namespace

TEST_F(ExternalInputTest, QueueKeepsEachValueOnceDropsTheOldestPastTwentyAndIsGatedByEnable) {
    ExternalInput& in = input();
    in.AddExternalInput(InputInstruct::attack_a);
    EXPECT_TRUE(in.inputQueue.empty()); // off at start
    in.enable = true;
    in.AddExternalInput(InputInstruct::attack_a);
    in.AddExternalInput(InputInstruct::move_left);
    in.AddExternalInput(InputInstruct::attack_a);
    // Three adds leave two entries, because attack_a was still waiting when it was added again.
    ASSERT_EQ(in.inputQueue.size(), 2u);
    EXPECT_TRUE(in.IfAnyMove());
    in.UpdateFrameInstruct();
    EXPECT_EQ(in.GetInputMask(), ToMask(InputInstruct::attack_a | InputInstruct::move_left));
    int visited = 0;
    // The visitor returns whether to go on. ++visited < 1 is already false on the first call, so
    // the second queued instruction is not visited.
    in.ForeachInput([&](InputInstruct) { return ++visited < 1; });
    EXPECT_EQ(visited, 1);

    // Clearing must empty the mask as well as the queue, or instructions already folded in would
    // still act in the next frame.
    in.ClearInput();
    EXPECT_EQ(in.GetInputMask(), 0u);
    EXPECT_FALSE(in.IfAnyMove());
    // Adds 21 different values, bits 0 to 20. The limit is 20, so the first one, 1, is dropped,
    // leaving 2 at the front and 1 << 20 at the back.
    for (uint32_t i = 0; i < 21; ++i) in.AddExternalInput(static_cast<InputInstruct>(1u << i));
    ASSERT_EQ(in.inputQueue.size(), 20u);
    EXPECT_EQ(in.inputQueue.front(), static_cast<InputInstruct>(2u));
    EXPECT_EQ(in.inputQueue.back(), static_cast<InputInstruct>(1u << 20));
}

TEST_F(ExternalInputTest, IndexToInstructWrapsAndWarnsPastTheList) {
    eng::LogCapture capture;
    EXPECT_EQ(ExternalInput::IndexToInstruct(3), InputInstruct::dodge);
    EXPECT_EQ(ExternalInput::IndexToInstruct(6), InputInstruct::attack_c_hold);
    EXPECT_TRUE(capture.entries().empty());
    // An index past the end still gives a usable instruction, but it is logged as an error, so
    // callers should not rely on the wrapping.
    EXPECT_EQ(ExternalInput::IndexToInstruct(8), InputInstruct::attack_b);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "注意，给定的索引数大于当前已有的指令数"));
    // 48 is 16 + 32, the bits of the two instructions joined.
    EXPECT_EQ(ExternalInput::ComputeInputInstructMask({InputInstruct::dodge, InputInstruct::move_up}), 48u);
}

// In the game: keys pressed before a frame show in that battle frame's input mask.
TEST_F(ExternalInputTest, KeysBecomeInstructionsInTheBattleFrameMask) {
    auto* launcher = eng::Object::create("Launcher")->addComponent<GameLauncher>();
    launcher->RefeshBattleManager();
    EXPECT_TRUE(input().enable); // the manager switches the input on
    struct Case {
        eng::Key key;
        InputInstruct expected;
    } cases[] = {
        {eng::Key::W, InputInstruct::move_up},
        {eng::Key::A, InputInstruct::move_left},
        {eng::Key::S, InputInstruct::move_down},
        {eng::Key::D, InputInstruct::move_right},
        {eng::Key::LeftArrow, InputInstruct::attack_a | InputInstruct::attack_a_hold},
        {eng::Key::DownArrow, InputInstruct::attack_b | InputInstruct::attack_b_hold},
        {eng::Key::UpArrow, InputInstruct::attack_c | InputInstruct::attack_c_hold},
        {eng::Key::RightArrow, InputInstruct::dodge | InputInstruct::dodge_hold},
        {eng::Key::Q, InputInstruct::none},
    };
    for (const auto& c : cases) {
        // Cleared before each key, and the release gets a frame of its own below, so nothing from
        // one case reaches the mask of the next.
        input().ClearInput();
        eng::Input::injectKey(c.key, true);
        frames(1, 0.02);
        EXPECT_EQ(input().GetInputMask(), ToMask(c.expected)) << eng::Input::keyName(c.key);
        eng::Input::injectKey(c.key, false);
        frames(1, 0.02);
    }
    // Held on: the press shows once, the hold stays.
    input().ClearInput();
    eng::Input::injectKey(eng::Key::LeftArrow, true);
    frames(1, 0.02);
    // Removes the press that was already queued while the key stays down. Only the hold is queued
    // again, so a long press does not repeat the attack.
    input().ClearInput();
    frames(1, 0.02);
    EXPECT_EQ(input().GetInputMask(), ToMask(InputInstruct::attack_a_hold));
}

TEST_F(ExternalInputTest, HoldingAcrossPollsQueuesEachInstructionOnce) {
    input().enable = true;
    eng::Input::injectKey(eng::Key::LeftArrow, true);
    for (int i = 0; i < 4; ++i) {
        eng::Input::beginFrame();
        input().UpdateFrameInput();
        // No beginFrame comes between the two polls, so the second sees the same key press as new
        // once more. Only the queue's rule against repeated values keeps eight polls down to two
        // entries.
        input().UpdateFrameInput(); // a frame with a fixed step polls twice
    }
    EXPECT_EQ(input().inputQueue, (std::deque<InputInstruct>{InputInstruct::attack_a, InputInstruct::attack_a_hold}));
}

TEST_F(ExternalInputTest, DirectKeysReachThePagesEvenWithTheInputOff) {
    auto* hud = eng::Object::create("HUD")->addComponent<FakeHud>();
    BattleUIManager::instance = hud;
    auto* pages = eng::Object::create("UIRoot")->addComponent<FakePages>();
    auto* touch = eng::Object::create("Touch")->addComponent<FakeTouch>();
    pages->add(touch);

    // With the input off, the arrow key must queue nothing, while Q, F and E still reach the pages
    // in the same poll.
    input().enable = false;
    tap(eng::Key::LeftArrow);
    tap(eng::Key::Q);
    tap(eng::Key::F);
    tap(eng::Key::E);
    eng::Input::injectKey(eng::Key::Escape, true); // settings open on release
    eng::Input::beginFrame();
    input().UpdateFrameInput();
    EXPECT_TRUE(input().inputQueue.empty());
    EXPECT_EQ(hud->calls["weapon"], 1);
    EXPECT_EQ(hud->calls["tips"], 1);
    EXPECT_EQ(touch->potions, 1);
    // Escape is down but not yet released, so nothing may open. The next beginFrame and poll see
    // the release.
    EXPECT_EQ(pages->settings, 0);
    eng::Input::injectKey(eng::Key::Escape, false);
    eng::Input::beginFrame();
    input().UpdateFrameInput();
    EXPECT_EQ(pages->settings, 1);
    EXPECT_FALSE(pages->blur) << "no battle behind the pages: opened as the main page's button does";
    EXPECT_EQ(pages->tab, 4);
}

TEST_F(ExternalInputTest, EveryPollFirstTellsItsListenersWhichMayAddInstructions) {
    input().enable = true;
    struct Touch : eng::Tracked {
        // Runs inside the poll. An instruction added here has to reach the mask built from that
        // same poll, which is how on-screen controls can feed the queue.
        void OnPoll(EventInfos&) { ExternalInput::Instance().AddExternalInput(InputInstruct::any_move); }
    } touch;
    input().m_eventGroup.AddEvent(ExternalInput::IExternalInputEvent::OnUpdateFrameInput,
                                  EventCallBack(&touch, &Touch::OnPoll));
    frames(3);
    input().UpdateFrameInput();
    // curFrame follows the frames and not the polls: three frames and one extra poll still give 3.
    EXPECT_EQ(input().curFrame, 3);
    input().UpdateFrameInstruct();
    EXPECT_EQ(input().GetInputMask(), ToMask(InputInstruct::any_move));
}
