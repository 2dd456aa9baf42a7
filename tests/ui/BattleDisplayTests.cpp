/*
 * Drives the battle display through its public calls and the event buses, then reads the resulting
 * texts, visibility and screen boxes. Each test starts from the display that DisplayFixture
 * provides as hud, next to a battle manager, a UI manager and a camera. Events go out on three
 * separate groups, held by BattleTool, the battle manager and the storehouse. Two clocks matter:
 * rendered frames advanced by frames(), and the battle frame count, which some tests let run and
 * others write directly to reach an exact moment. Layout tests set a screen size first and then
 * compare rectangles pairwise.
 */
#include "DisplayFixture.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/GameFixture.h"
#include "engine/base/Log.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/gfx/Camera.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/SceneAvatarUIInfo.h"
#include "ui/battle/ScreenClearance.h"
#include "ui/language/LanguageAutoButton.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_Guide.h"

#include <memory>
#include <string>

namespace {
// Adds short readers over the display's elements, so that a test can compare state without
// repeating the null and visibility checks.
class BattleDisplayTest : public DisplayFixture {
protected:
    // Returns a reference, so a test can assign the battle frame as well as read it. Writing it
    // jumps the count without rendering or updating anything.
    static int& battleFrame() { return BattleTool::Instance().currentFrame; }
    // Gives an empty string when the text element is missing or disabled, so comparing with ""
    // accepts a hidden list whatever text it still holds.
    std::string recordText() {
        eng::ui::Text* t = hud->m_GameTipsText.get();
        return t && t->enabled() ? t->text() : std::string();
    }
    // Null when the button is not wired; otherwise the object whose active state tells whether the
    // prompt is on screen.
    eng::Object* prompt() { return hud->interactiveButton ? hud->interactiveButton->object() : nullptr; }
};
} // namespace

TEST_F(BattleDisplayTest, TheShippedPageWiresItsElementsAndStartsWithCounterAndPromptHidden) {
    EXPECT_EQ(BattleUIManager::Instance(), hud);
    // Each reference is turned into a bool, so one loop covers elements of different types.
    for (bool wired : {bool(hud->m_GameTipsText), bool(hud->m_hitCount), bool(hud->m_totalDamageCount),
                       bool(hud->m_hitCountTrans), bool(hud->roomTips), bool(hud->m_FairyText),
                       bool(hud->m_DigitTemplet), bool(hud->gameButtonTips), bool(hud->interactiveButton),
                       bool(hud->avatarInfoRoot)})
        EXPECT_TRUE(wired);
    EXPECT_FALSE(shown(hud->m_hitCountTrans.get()));
    EXPECT_FALSE(shown(prompt()));
}

TEST_F(BattleDisplayTest, TheCountersStandClearOfTheTopButtonsTheTitleAndTheHitCounter) {
    expectApart({"Gold", "SoulStone", "Jade", "SettingsButton", "PlayerPageButton", "RoomTitle", "HitCount", "GameButtonTips"});
}

TEST_F(BattleDisplayTest, SubscriptionsAreAddedOnceAndAllRemovedOnClear) {
    // Held by reference: the checks below must see the live listener lists change, not a copy of
    // them.
    auto& bus = BattleTool::Instance().m_IEventGroup;
    // A callback is identified by its object and method, so an equal one built here finds the
    // subscription the display made itself.
    const EventCallBack hit(hud, &BattleUIManager::OnAvatarHitOther);
    // Counted before the second reset, and not assumed to be one, because other objects may listen
    // to the same event.
    const size_t listeners = bus.eventDic[AvatarBattleEventType::avatarHitOther].size();
    EXPECT_TRUE(bus.IfContainEvent(AvatarBattleEventType::avatarHitOther, hit));
    ui->ResetBattleUIManager();  // a second reset adds nothing
    EXPECT_EQ(bus.eventDic[AvatarBattleEventType::avatarHitOther].size(), listeners);
    EXPECT_TRUE(StorehouseManager::Instance().m_EventGroup.IfContainEvent(
        StorehouseEvent::GetNewItem, EventCallBack(hud, &BattleUIManager::OnGetNewItem)));

    // One call has to leave all three event groups. The checks below take a handler from each,
    // since a subscription left in any group would keep calling into a display that has been
    // cleared.
    hud->ClearUIEvent();
    EXPECT_FALSE(bus.IfContainEvent(AvatarBattleEventType::avatarHitOther, hit));
    EXPECT_FALSE(bus.IfContainEvent(AvatarBattleEventType::playerDead,
                                    EventCallBack(hud, &BattleUIManager::OnPlayerAvatarDead)));
    EXPECT_FALSE(battleManager->m_battleEventGroup.IfContainEvent(
        BattleEventType::OnRoomTitleChange, EventCallBack(hud, &BattleUIManager::OnBattleRoomChange)));
    EXPECT_FALSE(StorehouseManager::Instance().m_EventGroup.IfContainEvent(
        StorehouseEvent::GetNewItem, EventCallBack(hud, &BattleUIManager::OnGetNewItem)));

    // A count above zero gives a handler that was still subscribed something to show, so the
    // counter staying hidden means that no handler ran.
    battleManager->curHitCount = 4;
    bus.Dispatch(AvatarBattleEventType::avatarHitOther);
    EXPECT_FALSE(shown(hud->m_hitCountTrans.get())) << "a cleared display hears nothing";
}

TEST_F(BattleDisplayTest, ARecordLineIsListedOnceAndAgesOnlyWithBattleFrames) {
    // Adding 0.5 before the cast rounds to the nearest whole frame. With a step of 0.02 s this is
    // 100; without it, a quotient such as 99.99 would be cut to 99 and the limits below would be
    // one frame off.
    const int framesIn2s = static_cast<int>(2.f / BattleBase::battleSyetemFrameRate + 0.5f);
    // Rendered frames of one fixed step each, until the battle reaches the frame.
    auto runTo = [this](int battleFrameTarget) {
        while (frame() < battleFrameTarget) frames(1, eng::Time::fixedDeltaTime());
    };
    // Read before the line is added, so it is the frame from which the age of "A" is counted.
    const int added = frame();
    hud->AddGameRecorderTextInfo("A");
    // A very short rendered frame lets the display update its text while hardly any battle time
    // passes.
    frames(1, 0.001);
    EXPECT_EQ(recordText(), "A\n");

    // Half way through the life of "A". With 100 frames in 2 s, "A" is 50 frames old when "B"
    // arrives, so the two lines run out 50 frames apart.
    runTo(added + framesIn2s / 2);
    hud->AddGameRecorderTextInfo("A");  // its time is not renewed
    hud->AddGameRecorderTextInfo("B");
    const int addedB = frame();

    // The 50 frames of 0.05 s add up to 2.5 s, longer than a line lives. Both lines would be gone
    // if their age followed rendered time.
    eng::Time::setTimeScale(0.f);  // rendered frames alone age nothing
    frames(50, 0.05);
    EXPECT_EQ(recordText(), "A\nB\n");
    // Must come back before the next runTo, whose loop ends only when the battle frame advances.
    eng::Time::setTimeScale(1.f);

    runTo(added + framesIn2s);  // exactly 2 s: kept
    EXPECT_EQ(recordText(), "A\nB\n");
    // The first frame past the limit removes "A" alone. Had the second adding of "A" renewed its
    // time, it would still be listed here beside "B".
    runTo(added + framesIn2s + 1);
    EXPECT_EQ(recordText(), "B\n");
    // With 100 frames in 2 s this is frame added + 151, one past the life of "B". The list is then
    // empty and the text element is switched off, not just blanked.
    runTo(addedB + framesIn2s + 1);
    EXPECT_EQ(recordText(), "");
    EXPECT_FALSE(hud->m_GameTipsText->enabled());
}

// The event carries the item and an optional flag. A flag of false suppresses the line, and a
// missing flag counts as a wish to show it.
TEST_F(BattleDisplayTest, NewItemsAddALineUnlessTheirShowFlagIsFalse) {
    auto config = std::make_shared<SItem_WeaponConfig>();
    config->desc_Info = "SItem_Weapon_30001";
    auto item = std::make_shared<SItem_Weapon>();
    item->m_config = config;
    auto& bus = StorehouseManager::Instance().m_EventGroup;
    // Only a raw pointer travels in the event; the shared pointer above keeps the item alive
    // through both dispatches.
    bus.Dispatch(StorehouseEvent::GetNewItem, EventInfos{static_cast<StorehouseItemBase*>(item.get()), false});
    frames(1, 0.01);
    EXPECT_EQ(recordText(), "");

    bus.Dispatch(StorehouseEvent::GetNewItem, EventInfos{static_cast<StorehouseItemBase*>(item.get())});
    frames(1, 0.01);
    // Built from the same language lookup and item name that the display uses, so the check does
    // not depend on the current language.
    const std::string expected =
        LanguageConfig::instance().GetText("Get") + " [" + config->GetDescName() + "]\n";
    EXPECT_EQ(recordText(), expected);
}

TEST_F(BattleDisplayTest, TheHitCounterShowsTheComboAndHidesOnReset) {
    auto& bus = BattleTool::Instance().m_IEventGroup;
    // Seeds a running combo. The dispatches below also reach the battle manager, which may raise
    // these numbers, so the texts are compared with its values afterwards and not with 7 and 1234.
    battleManager->curHitCount = 7;
    battleManager->hitComboTotalDamage = 1234;
    bus.Dispatch(AvatarBattleEventType::avatarHitOther);  // the battle manager counts it too
    bus.Dispatch(AvatarBattleEventType::playerDoDamage, EventInfos{1234});
    EXPECT_TRUE(shown(hud->m_hitCountTrans.get()));
    EXPECT_EQ(hud->m_hitCount->text(), std::to_string(battleManager->curHitCount));
    EXPECT_EQ(hud->m_totalDamageCount->text(), std::to_string(battleManager->hitComboTotalDamage));
    EXPECT_GE(battleManager->curHitCount, 7);

    // One value inside the range 0 to 1 and one above it. Nothing is read back: both calls only
    // have to complete, the first of them creating the material.
    hud->SetHitCountProcess(0.25f);  // the timer bar's material is made on first use
    hud->SetHitCountProcess(3.f);
    bus.Dispatch(AvatarBattleEventType::avatarHitCountReset);
    EXPECT_FALSE(shown(hud->m_hitCountTrans.get()));
}

// Follows one prompt from request to withdrawal. The battle manager decides when it appears, the
// key release runs its action, and running the action does not by itself close it.
TEST_F(BattleDisplayTest, TheInteractPromptIsShownWithItsLabelRunsTheActionAndIsWithdrawn) {
    int confirmed = 0;
    Action confirm = [&confirmed] { ++confirmed; };
    ASSERT_TRUE(battleManager->EnableInteractiveInterface(confirm, {0, 0, 3}, "Open"));
    ASSERT_TRUE(shown(prompt()));
    auto* label = prompt()->getComponentInChildren<eng::ui::Text>(true);
    EXPECT_EQ(label->text(), "Open");
    // Looked up by action name, so the test presses whatever key is bound at the moment.
    const eng::Key key = InputManager::Instance().GetKey("Interactive");
    // Capturing starts before the key goes down, so the message written on confirmation falls
    // inside it.
    eng::LogCapture log;
    // The press and the release are seen by separate frames. Injecting both before a single frame
    // would leave no frame in which the key is down.
    eng::Input::injectKey(key, true);
    frames(1, 0.01);
    eng::Input::injectKey(key, false);
    frames(1, 0.01);
    EXPECT_EQ(confirmed, 1) << "the key's release runs the action";
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "确认交互->Open"));
    EXPECT_TRUE(shown(prompt())) << "the prompt stays until its owner withdraws it";

    // The same action that opened the prompt is handed back to close it, and the result reports
    // that it was withdrawn.
    EXPECT_TRUE(battleManager->DisableInteractiveInterface(confirm));
    EXPECT_FALSE(shown(prompt()));
    hud->OnInteractiveButtonClick();  // nothing pending: nothing runs
    EXPECT_EQ(confirmed, 1);
}

TEST_F(BattleDisplayTest, TheHelpPanelTogglesAtMostEveryThreeBattleFramesAndNeverShowsInTouchMode) {
    eng::ui::Text* help = hud->gameButtonTips.get();
    // Kept as the reference for the expanded text: the collapsed text must differ from it, and
    // expanding again must restore it exactly.
    const std::string expanded = help->text();
    EXPECT_TRUE(hud->cGameButtonTipsState) << "expanded until the first battle is won";
    // Keys by their labels: the arrows as arrows.
    EXPECT_NE(expanded.find(LanguageAutoButton::KeyCodeToStr(InputManager::Instance().GetKey("LightAttack")) + "\n"),
              std::string::npos);
    EXPECT_NE(expanded.find("←"), std::string::npos);

    // From here the frame count is written by hand, so each distance between two switches is
    // exact. This first switch at frame 10 is accepted and starts the hold.
    battleFrame() = 10;
    hud->SwitchGameButtonTips();
    EXPECT_FALSE(hud->cGameButtonTipsState);
    EXPECT_NE(help->text(), expanded);
    battleFrame() = 12;
    hud->SwitchGameButtonTips();  // 2 frames later: ignored
    EXPECT_FALSE(hud->cGameButtonTipsState);
    // Three frames after the accepted switch at 10, though only one after the ignored try at 12.
    // The hold therefore runs from the last accepted switch, and refused tries do not prolong it.
    battleFrame() = 13;
    hud->SwitchGameButtonTips();
    EXPECT_TRUE(hud->cGameButtonTipsState);
    EXPECT_EQ(help->text(), expanded);

    BattleTool::Instance().m_InteractiveMode = InteractiveMode::TouchScreen;
    // The tries lie ten frames apart, well outside the hold, so both get past it. If touch mode
    // let the list toggle, one of the two would show it.
    for (int f : {20, 30}) {
        battleFrame() = f;
        hud->SwitchGameButtonTips();
        EXPECT_FALSE(shown(help->object()));
    }
    // Set before the reset, because the reset is where the starting state of the list is chosen
    // from this flag.
    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
    BattleTool::Instance().m_InteractiveMode = InteractiveMode::Keyboard;
    ui->ResetBattleUIManager();
    EXPECT_FALSE(hud->cGameButtonTipsState) << "collapsed once a battle has been won";
    EXPECT_TRUE(shown(help->object()));
}

// A new battle counts its frames from the start again (the grid dungeon): the key list answers
// the key at once there, not only once the new count passes the old one.
TEST_F(BattleDisplayTest, TheKeyListTogglesInANewBattleWhoseFramesStartAgain) {
    // Leaves a high frame number as the time of the last switch, as a long battle would.
    battleFrame() = 5000;
    hud->SwitchGameButtonTips();
    // The later checks are relative to this state, so they hold whichever way the list stood after
    // the first switch.
    const bool state = hud->cGameButtonTipsState;
    // The count has gone back, and 4 - 5000 is negative. A plain test for a difference of at least
    // three would refuse each switch until frame 5003.
    battleFrame() = 4;
    hud->SwitchGameButtonTips();
    EXPECT_NE(hud->cGameButtonTipsState, state);
    // The hold now counts from frame 4, and 5 - 4 = 1 is below three, so the state from the
    // previous switch stays.
    battleFrame() = 5;
    hud->SwitchGameButtonTips(); // a frame later: still held off
    EXPECT_NE(hud->cGameButtonTipsState, state);
}

// The guide's hints and the key list are one key help: the key that hides the list hides the
// hints too, and a guide opened while the list is collapsed keeps its hints hidden.
TEST_F(BattleDisplayTest, TheGuidesHintsFollowTheKeyList) {
    // The page has to be available before OpenPage asks for it by name.
    packs->shippedPage("UI_Guide");
    ui->OpenPage("UI_Guide", false, false, EventInfos{std::string("m_SSwordGuideInfo")});
    UI_Guide* guide = ui->Page<UI_Guide>();
    ASSERT_TRUE(guide);
    // The lookup must use the object's name exactly as the page spells it.
    eng::Object* hints = guide->object()->findChild("Scollview");
    ASSERT_TRUE(hints);
    EXPECT_TRUE(hud->cGameButtonTipsState);
    EXPECT_TRUE(hints->activeSelf());
    battleFrame() = 10;
    hud->SwitchGameButtonTips();
    EXPECT_FALSE(hints->activeSelf());
    ui->OpenPage("UI_Guide", false, false, EventInfos{std::string("m_SSwordGuideInfo")}); // shown: nothing
    // Calling the enable step directly runs it again while the list is collapsed, even though
    // opening a page that is already shown does nothing. This is the step that could wrongly bring
    // the hints back.
    guide->OnEnableUI({std::string("m_SSwordGuideInfo")});
    EXPECT_FALSE(hints->activeSelf()) << "collapsed: the hints stay hidden";
    // Ten frames after the switch at 10, so the three-frame hold does not refuse it.
    battleFrame() = 20;
    hud->SwitchGameButtonTips();
    EXPECT_TRUE(hints->activeSelf());
    // In touch mode there is no key list: the hints show.
    BattleTool::Instance().m_InteractiveMode = InteractiveMode::TouchScreen;
    // Again ten frames on, so the hold is not what keeps the hints visible.
    battleFrame() = 30;
    hud->SwitchGameButtonTips();
    EXPECT_TRUE(hints->activeSelf());
    // The mode belongs to the shared BattleTool instance and not to this test, so it is put back
    // to the keyboard.
    BattleTool::Instance().m_InteractiveMode = InteractiveMode::Keyboard;
}

TEST_F(BattleDisplayTest, TheRoomTitleFollowsTheBattleBus) {
    battleManager->m_battleEventGroup.Dispatch(BattleEventType::OnRoomTitleChange, EventInfos{std::string("Hall")});
    EXPECT_EQ(hud->roomTips->text(), "Hall");
    // An event without a title must leave the old text standing and not blank it.
    battleManager->m_battleEventGroup.Dispatch(BattleEventType::OnRoomTitleChange, EventInfos{});
    EXPECT_EQ(hud->roomTips->text(), "Hall");
}

// The room title and the boss's bar with its name above it stand apart on every screen shape.
TEST_F(BattleDisplayTest, TheRoomTitleStandsClearOfTheBossBar) {
    // The shared pointer keeps the boss alive while its bar is measured below.
    auto boss = admit(Camp::Enemy, AvatarType::boss, "Warlord");
    SceneAvatarUIInfo* bar = hud->AvatarBar(boss.get());
    ASSERT_TRUE(bar && bar->m_NameInfo && hud->roomTips);
    // Reduces an element to its lowest and highest screen corner. Corners 0 and 2 lie opposite
    // each other, and taking min and max makes the result independent of which of them is lower.
    auto box = [](eng::Object* o) {
        glm::vec2 c[4];
        eng::ui::RectTransform::of(o)->screenCorners(c);
        return std::pair{glm::min(c[0], c[2]), glm::max(c[0], c[2])};
    };
    // Two sizes of the same 16:9 shape, then a tall one where width is scarce.
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 540), glm::ivec2(720, 1280)}) {
        // Set before any box is taken, since screen corners depend on the screen size; the title
        // is measured anew for each size for the same reason.
        eng::ui::Screen::setSize(size);
        const auto title = box(hud->roomTips->object());
        for (eng::Object* part : {bar->object(), bar->m_NameInfo->object()}) {
            const auto b = box(part);
            // Boxes overlap only when they do so on both axes. The comparisons are strict, so
            // touching edges pass: spans 0 to 10 and 10 to 20 fail 10 < 10.
            const bool overlap = title.first.x < b.second.x && b.first.x < title.second.x &&
                                 title.first.y < b.second.y && b.first.y < title.second.y;
            EXPECT_FALSE(overlap) << part->name() << " at " << size.x << "x" << size.y;
        }
    }
}

TEST_F(BattleDisplayTest, TheFairySpeechShowsItsSegmentsInTurnThenHides) {
    struct Case {
        LanguageConfig::LanguageType language;
        double firstEnds, secondEnds;
    };
    // The ends fit a time per character: at 0.2 s in English "ab" lasts 0.4 s and "cde" 0.6 s
    // more, to 1.0. At 0.4 s in Chinese the same text gives 0.8 and 2.0.
    for (const Case& c : {Case{LanguageConfig::LanguageType::English, 0.4, 1.0},
                          Case{LanguageConfig::LanguageType::Chinese, 0.8, 2.0}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // Set before the words are added, so the speech is timed for this language from its first
        // segment.
        LanguageConfig::instance().curLanguage = c.language;
        eng::ui::Text* speech = hud->m_FairyText.get();
        hud->AddFairyWords("ab-cde", [] { return glm::vec3(0, 1, 2); });
        // No frame has run yet: the call itself shows the first segment. The hyphen separates
        // segments and is not displayed.
        EXPECT_EQ(speech->text(), "ab");
        EXPECT_TRUE(shown(speech->object()));
        // Frames a little longer than the speech's 0.02 s wait: its segments follow the real
        // time passed.
        double t = 0.0;
        // Counts the time it has rendered in t, which carries over between calls, so each target
        // is measured from the start of the speech.
        auto runTo = [&](double until) {
            while (t < until) {
                frames(1, 0.025);
                t += 0.025;
            }
        };
        // Each change is checked 0.05 s before and after it is due, which leaves two rendered
        // frames of slack on either side.
        runTo(c.firstEnds - 0.05);
        EXPECT_EQ(speech->text(), "ab");
        runTo(c.firstEnds + 0.05);
        EXPECT_EQ(speech->text(), "cde");
        runTo(c.secondEnds - 0.05);
        EXPECT_TRUE(shown(speech->object()));
        runTo(c.secondEnds + 0.05);
        EXPECT_FALSE(shown(speech->object()));
    }
}

TEST_F(BattleDisplayTest, AFairySpeechWithoutAPositionEndsAfterItsFirstStep) {
    // The zero vector stands for having no position. The words are hidden when the call returns,
    // without a frame being rendered.
    hud->AddFairyWords("hello-there", [] { return glm::vec3(0.f); });
    EXPECT_FALSE(shown(hud->m_FairyText->object()));
}

TEST_F(BattleDisplayTest, PlayerDeathDestroysTheTextsInFlightAndKeepsThePool) {
    eng::Object* target = eng::Object::create("Target");
    // The two texts differ only in lifetime: 5 s keeps this one in flight, while 0.01 s ends the
    // next within the single 0.02 s frame below.
    hud->AddTextInfo(target, "12", TextInfoType::commonTips, false, 5.f);
    hud->AddTextInfo(target, "34", TextInfoType::commonTips, false, 0.01f);
    frames(1, 0.02);  // the short one goes back to the pool
    ASSERT_EQ(hud->textObjectPool.size(), 1u);
    // Texts in flight are dropped from both active lists and do not join the pool, so its size
    // stays at one and not two.
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::playerDead);
    EXPECT_TRUE(hud->textObjectPoolActive.empty());
    EXPECT_TRUE(hud->textObjectPoolActiveB.empty());
    EXPECT_EQ(hud->textObjectPool.size(), 1u);
    hud->AddTextInfo(target, "56", TextInfoType::commonTips, false, 5.f);
    EXPECT_TRUE(hud->textObjectPool.empty()) << "the free record is used again";
}

// The boss bar (its name over it) and the key help stand clear of the counters, the panels,
// the title and the hit counter (its timer bar at its foot) on wide, usual and tall screens.
TEST_F(BattleDisplayTest, TheBossBarAndTheKeyHelpStandClearOnEveryScreenShape) {
    // Changed before the boss is admitted and the boxes are taken; the title looked up in the loop
    // comes in this language too.
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Russian);
    auto boss = admit(Camp::Enemy, AvatarType::boss, "Boss");
    eng::Object* bar = named(hud->object(), "Boss_UI_Info");
    ASSERT_TRUE(shown(bar));
    // The counter starts hidden until a hit, so it is switched on to be measured as it stands
    // during a combo.
    hud->m_hitCountTrans->setActive(true);
    using Rect = eng::ui::RectTransform::Rect;
    auto box = [](eng::Object* o) {
        glm::vec2 c[4];
        eng::ui::RectTransform::of(o)->screenCorners(c);
        return Rect{glm::min(c[0], c[2]), glm::max(c[0], c[2])};
    };
    // The smallest box around both, used to treat the boss bar and its name as one part; listed
    // separately, they would also be tested against each other.
    auto merge = [](Rect a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; };
    for (glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(2560, 1080), glm::ivec2(1920, 1200)}) {
        eng::ui::Screen::setSize(screen);
        std::vector<std::pair<std::string, Rect>> boxes;
        boxes.push_back({"boss bar", merge(box(bar), box(bar->findChild("Name")))});
        for (const char* name : {"Gold", "SoulStone", "Jade", "SettingsButton", "PlayerPageButton", "HitCount",
                                 "GameButtonTips", "HPFrame", "SPFrame", "SPText", "StaminaRow", "BuffBar"})
            boxes.push_back({name, box(named(hud->object(), name))});
        // The title is centred in a wide box: what counts is its longest line.
        eng::ui::Text* title = hud->roomTips.get();
        title->setText(LanguageConfig::instance().GetText("MapName_GridDungeon") + "[6/6]");
        Rect line = box(title->object());
        // Screen pixels per layout unit, taken from the height. For example, a box 72 pixels high
        // for 48 units gives 1.5, so a preferred width of 400 units reaches 300 pixels to each
        // side of the middle.
        const float perUnit = (line.max.y - line.min.y) / eng::ui::RectTransform::of(title->object())->size().y;
        const float half = title->preferredWidth() * perUnit / 2.f, mid = (line.min.x + line.max.x) / 2.f;
        boxes.push_back({"RoomTitle", Rect{{mid - half, line.min.y}, {mid + half, line.max.y}}});
        // Starting j after i compares each pair once and no box with itself: 14 boxes make 91
        // pairs on each screen.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Rect& a = boxes[i].second;
                const Rect& b = boxes[j].second;
                const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << boxes[i].first << " and " << boxes[j].first << " on " << screen.x << "x" << screen.y
                                      << ": " << a.min.x << "," << a.min.y << " " << a.max.x << "," << a.max.y << " / " << b.min.x << ","
                                      << b.min.y << " " << b.max.x << "," << b.max.y;
            }
    }
}

// The fairy's words and the interact prompt follow points of the world; seen where the gold
// counter or the player's SP bar is drawn, they stand clear of every part of the display.
TEST_F(BattleDisplayTest, TheFairysWordsAndTheInteractPromptStandClearOfTheDisplay) {
    // Finds a world point that the camera sees at the middle of a given part. The middle is
    // divided by the screen size to get viewport coordinates, so (960, 540) on 1920x1080 becomes
    // (0.5, 0.5), and the point lies 12 units along that ray.
    auto seenAt = [&](const char* part) {
        const auto box = ScreenClearance::DrawnBox(named(hud->object(), part));
        EXPECT_TRUE(box) << part;
        const glm::vec2 at = box ? (box->min + box->max) * 0.5f : glm::vec2(0.f);
        return camera->viewportPointToRay(at / eng::ui::Screen::size()).at(12.f);
    };
    // The ASSERT_TRUE inside leaves only this lambda, so the test goes on with the next part after
    // a failure.
    auto expectClear = [&](eng::Object* o, const std::string& what) {
        const auto box = ScreenClearance::DrawnBox(o);
        ASSERT_TRUE(box) << what;
        for (const ScreenClearance::Box& p : hud->OwnPartBoxes())
            EXPECT_FALSE(p.overlaps(*box)) << what << " over the part at (" << p.min.x << ", " << p.min.y << ")";
    };
    for (const char* part : {"Gold", "SPFrame"}) {
        // The words stand a unit over the point they are given.
        const glm::vec3 point = seenAt(part) - glm::vec3(0.f, 1.f, 0.f);
        // The point is captured by value, so the callback stays valid when it is called on later
        // frames.
        hud->AddFairyWords("Over here", [point] { return point; });
        // Frames must run before measuring, so that the words are placed for this point and moved
        // clear of the display.
        frames(2, 0.02);
        ASSERT_TRUE(shown(hud->m_FairyText->object()));
        expectClear(hud->m_FairyText->object(), std::string("the fairy's words at ") + part);

        ASSERT_TRUE(battleManager->EnableInteractiveInterface(Action([] {}), seenAt(part), "Open"));
        frames(2, 0.02);
        ASSERT_TRUE(shown(prompt()));
        expectClear(prompt(), std::string("the interact prompt at ") + part);
        // The action was a temporary without a name here, so the prompt is withdrawn through the
        // one the battle manager holds. That leaves no prompt open for the next round.
        battleManager->DisableInteractiveInterface(battleManager->ConfirmFunc);
    }
}
