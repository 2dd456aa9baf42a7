/*
 * Exercises the joystick, attack buttons, potion, currency counters and weapon switch of the touch
 * page inside a battle display. The input tests send pointer events through the event system and
 * read the outcome from the shared input object, as queued instructions and a direction. They
 * empty the queue before a step whose own effect they want to see. The other tests call the page
 * or change the storehouse and the profile directly, then advance time in fixed frames and read
 * the page's fields and widgets.
 */
#include "DisplayFixture.h"
#include "core/input/ExternalInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UI_TouchControl.h"

#include <algorithm>

namespace {
class ControlPageTest : public TouchDisplayFixture {
protected:
    void SetUp() override {
        TouchDisplayFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be checked here before going on.
        if (HasFatalFailure()) return;
        ExternalInput::Instance().enable = true;
    }
    eng::ui::EventSystem& events() { return eng::ui::EventSystem::instance(); }
    // Takes a path below the control page. A path that matches nothing gives (-1, -1) instead of a
    // null dereference, so a renamed part shows up as failed expectations in the calling test.
    glm::vec2 centreOf(const char* path) {
        eng::Object* o = control->object()->findChild(path);
        return o ? eng::ui::RectTransform::of(o)->position() : glm::vec2(-1.f);
    }
    // Tells only that the instruction is somewhere in the queue, not how often or in which place.
    // EachButtonSendsItsInstructions compares the whole queue where order matters.
    static bool queued(InputInstruct i) {
        const auto& q = ExternalInput::Instance().inputQueue;
        return std::find(q.begin(), q.end(), i) != q.end();
    }
    static void clearQueue() { ExternalInput::Instance().inputQueue.clear(); }
    // One input poll, as at the start of a fixed step.
    static void poll() { ExternalInput::Instance().UpdateFrameInput(); }
};
} // namespace

TEST_F(ControlPageTest, TheControlPageIsTheDisplaysFirstChild) {
    EXPECT_EQ(control->object()->parent(), hud->object());
    EXPECT_EQ(control->object()->siblingIndex(), 0u);
    EXPECT_TRUE(shown(control->object()));
}

TEST_F(ControlPageTest, TheCountersStandClearOfTheTopButtonsInTouchMode) {
    // Every pair of the seven is compared, 21 in all, and a name that is not found fails the test
    // too.
    expectApart({"Gold", "SoulStone", "Jade", "SettingsButton", "PlayerPageButton", "RoomTitle", "HitCount"});
}

TEST_F(ControlPageTest, JoystickAndButtonsRouteEachFingerOnItsOwn) {
    ExternalInput& input = ExternalInput::Instance();
    const glm::vec2 stick = centreOf("JoystickArea/Base");
    const glm::vec2 a = centreOf("ButtonA");
    // Read before the first press, because the end of the test checks that the base has returned
    // to exactly this place.
    const glm::vec2 rest = control->joystickBase->anchoredPosition;

    // Finger 1 presses the joystick area and drags right and up.
    events().pointerDown(1, stick + glm::vec2(40.f, -30.f));
    EXPECT_TRUE(control->dragState);
    events().pointerMove(1, stick + glm::vec2(40.f + 60.f, -30.f + 60.f));
    // Only the movement since the press counts: (100, 30) less (40, -30) is (60, 60), a diagonal.
    // The expected vector has the length maxKnobDistance, not 1, so each component is about 0.707
    // of that distance.
    const glm::vec2 dir = glm::normalize(glm::vec2(1.f, 1.f)) * control->maxKnobDistance;
    EXPECT_NEAR(input.InputDir.x, dir.x, 1e-3f);
    EXPECT_NEAR(input.InputDir.y, dir.y, 1e-3f);
    EXPECT_TRUE(queued(InputInstruct::any_move));
    EXPECT_EQ(control->joystickKnob->anchoredPosition, control->dragDir);

    // Finger 2 presses A while the stick is held.
    clearQueue();
    events().pointerDown(2, a);
    EXPECT_TRUE(queued(InputInstruct::attack_a));
    EXPECT_TRUE(queued(InputInstruct::attack_a_hold));
    // Emptied again so that the press's own instructions cannot be mistaken for those the poll
    // adds.
    clearQueue();
    poll();  // every poll renews the holds
    EXPECT_TRUE(queued(InputInstruct::attack_a_hold));
    EXPECT_TRUE(queued(InputInstruct::any_move));
    // The plain attack belongs to the press alone. If a poll renewed it, holding the button would
    // count as pressing it again and again.
    EXPECT_FALSE(queued(InputInstruct::attack_a));

    // Finger 2 slides off A and lifts: A is let go, the stick still steers.
    events().pointerMove(2, a + glm::vec2(300.f, 0.f));
    // The release happens 300 px to the side of A, yet it must still end A's hold: a finger's
    // release goes to the button it pressed, not to whatever lies under it.
    events().pointerUp(2, a + glm::vec2(300.f, 0.f));
    clearQueue();
    poll();
    EXPECT_FALSE(queued(InputInstruct::attack_a_hold));
    EXPECT_TRUE(queued(InputInstruct::any_move));
    EXPECT_EQ(input.InputDir, control->dragDir);

    // Finger 1 lifts: the joystick comes back and the direction goes.
    events().pointerUp(1, stick);
    EXPECT_FALSE(control->dragState);
    EXPECT_EQ(control->joystickBase->anchoredPosition, rest);
    EXPECT_EQ(control->joystickKnob->anchoredPosition, glm::vec2(0.f));
    clearQueue();
    poll();
    EXPECT_EQ(input.InputDir, glm::vec2(0.f));
    // With no finger down a poll adds nothing, neither a movement nor a hold left over from A.
    EXPECT_TRUE(input.inputQueue.empty());
}

TEST_F(ControlPageTest, EachButtonSendsItsInstructions) {
    // The list down is the exact queue after a press, in order. A hold of none means that a poll
    // must leave the queue empty while the button is still pressed.
    struct Case {
        const char* button;
        std::vector<InputInstruct> down;
        InputInstruct hold;
    } cases[] = {
        {"ButtonA", {InputInstruct::attack_a, InputInstruct::attack_a_hold}, InputInstruct::attack_a_hold},
        {"ButtonB", {InputInstruct::attack_b, InputInstruct::attack_b_hold}, InputInstruct::attack_b_hold},
        {"ButtonC", {InputInstruct::attack_c, InputInstruct::attack_c_hold}, InputInstruct::attack_c_hold},
        {"ButtonD", {InputInstruct::dodge}, InputInstruct::none},
    };
    long long finger = 10;
    for (const Case& c : cases) {
        clearQueue();
        const glm::vec2 at = centreOf(c.button);
        // The id is raised before use, so the four buttons get fingers 11 to 14 and no press is
        // taken for a continuation of an earlier one.
        events().pointerDown(++finger, at);
        EXPECT_EQ(std::vector<InputInstruct>(ExternalInput::Instance().inputQueue.begin(),
                                             ExternalInput::Instance().inputQueue.end()),
                  c.down)
            << c.button;
        clearQueue();
        poll();
        if (c.hold != InputInstruct::none) EXPECT_TRUE(queued(c.hold)) << c.button;
        else EXPECT_TRUE(ExternalInput::Instance().inputQueue.empty()) << c.button << " has no hold";
        // Lifted before the next case. Otherwise the hold of ButtonC would be renewed by the poll
        // for ButtonD, whose queue has to stay empty.
        events().pointerUp(finger, at);
    }
}

TEST_F(ControlPageTest, AShortDragKeepsThePreviousDirection) {
    const glm::vec2 stick = centreOf("JoystickArea/Base");
    events().pointerDown(1, stick);
    events().pointerMove(1, stick + glm::vec2(0.f, 50.f));
    const glm::vec2 up = control->dragDir;
    // Stops here if the first drag gave no direction, since the later comparisons with it would
    // then prove nothing.
    ASSERT_GT(up.y, 0.f);
    // A drag back to within 0.1 px of the press point changes nothing but the knob.
    eng::ui::PointerEvent e;
    e.position = control->dragBeginPos + glm::vec2(0.05f, 0.f);
    UI_EventAgent* area = control->object()->findChild("JoystickArea")->getComponent<UI_EventAgent>();
    // Handed straight to the page's handler, so the tiny offset of 0.05 px is measured from
    // dragBeginPos without passing through the event system.
    control->OnDrag(EventInfos{e, area});
    EXPECT_EQ(control->dragDir, up);
    // Knob and direction part here: the knob is drawn back at the centre while dragDir still
    // points up, and the next poll publishes that kept direction.
    EXPECT_EQ(control->joystickKnob->anchoredPosition, glm::vec2(0.f));
    clearQueue();
    poll();
    EXPECT_EQ(ExternalInput::Instance().InputDir, up);
}

TEST_F(ControlPageTest, ThePotionCoolsDownForThreeSeconds) {
    auto player = admit(Camp::player);
    player->m_property->Hp = 10.f;
    // With an argument this call sets the stock, without one it reads it.
    StorehouseManager::Instance().curHpAgentiaCount(3);
    eng::ui::Image& mask = *control->hpaMaskImage;
    control->UseHpAgentia();
    EXPECT_EQ(StorehouseManager::Instance().curHpAgentiaCount(), 2);
    EXPECT_EQ(control->hpAgentiaCountText->text(), "2");
    EXPECT_FLOAT_EQ(mask.fillAmount(), 1.f);

    player->m_property->Hp = 10.f;
    // Fourteen frames of 0.2 s stop one frame short of the end, where 1 - 2.8 / 3 leaves about
    // 0.067 of the mask. The use that follows must change neither the stock nor the running
    // cool-down.
    frames(14, 0.2);  // 2.8 s
    control->UseHpAgentia();
    EXPECT_EQ(StorehouseManager::Instance().curHpAgentiaCount(), 2) << "still cooling at 2.8 s";
    EXPECT_GT(mask.fillAmount(), 0.f);
    EXPECT_NEAR(mask.fillAmount(), 1.f - 2.8f / 3.f, 1e-4f) << "it drains with the time passed";
    frames(1, 0.2);  // 3.0 s
    // Compared with exactly 0, so the last frame must not leave a small remainder from adding up
    // fifteen fractions.
    EXPECT_EQ(control->hpaMask, 0.f);
    EXPECT_FALSE(control->potionCooling());
    EXPECT_EQ(mask.fillAmount(), 0.f);

    control->UseHpAgentia();
    EXPECT_EQ(StorehouseManager::Instance().curHpAgentiaCount(), 1);
    // The stock is emptied while the second cool-down runs. Sixteen frames make 3.2 s and outlast
    // it, so the last use is refused for want of a potion and not because of cooling.
    StorehouseManager::Instance().curHpAgentiaCount(0);
    frames(16, 0.2);
    player->m_property->Hp = 10.f;
    control->UseHpAgentia();
    EXPECT_FALSE(control->potionCooling()) << "no potion, no cool-down";
    EXPECT_EQ(control->hpAgentiaCountText->text(), "0");
}

TEST_F(ControlPageTest, CountersShowThousandsFromOneHundredThousand) {
    // From 100000 on the value is shown in thousands with one decimal: 123456 is 123.456 and
    // becomes 123.5K, and the half in 100.05 goes up to 100.1K. Smaller and negative values stay
    // plain.
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {99999, "99999"}, {100000, "100.0K"}, {123456, "123.5K"}, {100050, "100.1K"}, {-5, "-5"}};
    for (const Case& c : cases) EXPECT_EQ(UI_TouchControl::TransIntToStringValue(c.value), c.text) << c.value;
}

// A gain counts up over a second; a second gain restarts the count from the last value shown
// in full and ends a second after it; a spend shows at once.
TEST_F(ControlPageTest, ACurrencyGainRestartsFromTheLastFullValueAndASpendShowsAtOnce) {
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    eng::ui::Text& gold = *control->m_goldCoin;
    // Seventy frames are about 1.17 s, enough for the one-second count to finish before the first
    // gain.
    frames(70, 1.0 / 60.0);  // the count-up of the page's start shows no change
    ASSERT_EQ(gold.text(), "0");
    profile.AddGoldCoin(1000, false);
    frames(30, 1.0 / 60.0);
    // Half of the second has passed, so a steady count to 1000 stands near 500. The bounds leave
    // room for a few frames either way.
    const int midway = std::stoi(gold.text());
    EXPECT_GT(midway, 400);
    EXPECT_LT(midway, 600);
    profile.AddGoldCoin(1000, false);
    // curGoldCoin keeps the last value reached in full, so it is still 0 while the text already
    // shows about 500.
    EXPECT_EQ(control->curGoldCoin, 0);
    // One frame of the new count from 0 to 2000 gives about 33. A count going on from the midway
    // value would already be above 400.
    frames(1, 1.0 / 60.0);
    EXPECT_LT(std::stoi(gold.text()), 100) << "it starts again from the last full value, 0";
    // This makes 57 frames since the second gain, or 0.95 s. The four after it bring 61, just past
    // the second.
    frames(56, 1.0 / 60.0);
    EXPECT_TRUE(control->countingUp());
    frames(4, 1.0 / 60.0);
    EXPECT_FALSE(control->countingUp());
    EXPECT_EQ(gold.text(), "2000");
    EXPECT_EQ(control->curGoldCoin, 2000);

    // A purchase while a gain still counts up: the counter reads what is left at once.
    profile.AddGoldCoin(500, false);
    frames(10, 1.0 / 60.0);
    ASSERT_LT(std::stoi(gold.text()), 2500);
    // 2000 + 500 - 2400 leaves 100. No frame runs before the check, so the text must change within
    // this call.
    profile.AddGoldCoin(-2400, false);
    EXPECT_EQ(gold.text(), "100");
    EXPECT_FALSE(control->countingUp());
    // Longer than a whole count, to show that the interrupted gain does not write over the 100
    // later.
    frames(70, 1.0 / 60.0);
    EXPECT_EQ(gold.text(), "100");
}

TEST_F(ControlPageTest, WithoutABackupWeaponTheSwitchDoesNothing) {
    control->DoWeaponSwitch();
    EXPECT_TRUE(control->backupWeaponSwitchEnable);
    // The display's own entry to the switch has to refuse in the same way as the page's.
    hud->DoWeaponSwitch();
    EXPECT_TRUE(control->backupWeaponSwitchEnable);
    eng::ui::Image* mask = control->backupWeaponImageMask.get();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->color, glm::vec4(1.f)) << "the empty slot shows";
    EXPECT_FLOAT_EQ(mask->fillAmount(), 1.f);
}

// The display goes (the player's death) in the middle of a switch's cool-down: when it comes
// back the switch works again.
TEST_F(ControlPageTest, ASwitchCutShortByTheDisplayGoingIsAllowedAgainWhenItReturns) {
    // A default weapon is enough here: the switch only needs the backup slot to be filled in order
    // to start its cool-down.
    StorehouseManager::Instance().backupWeapon = std::make_shared<SItem_Weapon>();
    control->DoWeaponSwitch();
    ASSERT_FALSE(control->backupWeaponSwitchEnable) << "cooling down";
    frames(2, 0.05);
    hud->object()->setActive(false);
    // Two seconds pass with the display inactive and the flag stays false, so it is the return
    // that restores it and not the passing of time.
    frames(40, 0.05);
    EXPECT_FALSE(control->backupWeaponSwitchEnable) << "the cool-down went with the display";
    hud->object()->setActive(true);
    // Checked without a frame in between: activation itself must allow the switch again.
    EXPECT_TRUE(control->backupWeaponSwitchEnable);
    // The storehouse is a singleton, so the weapon is taken out rather than left in it.
    StorehouseManager::Instance().backupWeapon = nullptr;
}
