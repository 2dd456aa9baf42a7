/*
 * Drives the shipped settings page through its tabs and checks what each change leaves behind: the
 * text or mark on the page, the value in the profile or manager, and the event sent out. The
 * fixture opens the page through the UIManager and counts the events with callbacks tied to one
 * listener object. Keys are injected as raw input and take effect in the frames run afterwards, so
 * the order of press, frame and release matters in the key tests. Hiding the page object stands
 * for closing it.
 */
#include "PageFixtures.h"
#include "core/audio/AudioManager.h"
#include "core/event/GameEventType.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_Setting.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// The shipped settings page, opened as the main page opens it, with a profile in English.
class SettingsPageTest : public ShippedPagesFixture {
protected:
    void SetUp() override {
        SetUpPages({"UI_Setting"});
        // The tests compare labels with English words such as "On" and "Press a new key", and one
        // relies on English being the language already in use.
        PlayerInfoManager::Instance().m_PlayerInfo.curLanguage = LanguageConfig::LanguageType::English;
        pages = UIManager::Create();
        listener = eng::Object::create("Listener");
        auto& bus = BattleTool::Instance().m_GameEventGroup;
        bus.AddEvent(GameEventType::ChangeBgm, EventCallBack::Bind(listener, "bgm", [this](EventInfos&) { ++bgmChanges; }));
        bus.AddEvent(GameEventType::LanguageChange,
                     EventCallBack::Bind(listener, "lang", [this](EventInfos&) { ++languageChanges; }));
        bus.AddEvent(GameEventType::ChangeGraphicSettingBloom, EventCallBack::Bind(listener, "bloom", [this](EventInfos& i) {
                         // The event carries the new on or off state as its first value; an event
                         // without a bool there is not recorded, so the size of the list also
                         // tells how many usable events came.
                         if (const bool* on = GetInfo<bool>(i, 0)) bloom.push_back(*on);
                     }));
    }

    // The tests open tab 0 for graphics, 1 for volume, 3 for keys, 4 for language and 5 for the
    // tutorial.
    UI_Setting* open(int tab = 4) {
        pages->OpenSettingPage(false, tab);
        return pages->m_settingPage.get();
    }
    // Only injects the keys as down; the page sees them when the test runs a frame. Each press is
    // paired with releaseAll, or the keys would stay down for the steps that follow.
    static void press(std::vector<eng::Key> keys) {
        for (eng::Key k : keys) eng::Input::injectKey(k, true);
    }
    static void releaseAll(std::vector<eng::Key> keys) {
        for (eng::Key k : keys) eng::Input::injectKey(k, false);
    }
    // The key name as the player reads it on the action's row, which can differ from the binding
    // held by InputManager if the row is not refreshed.
    std::string rowKey(UI_Setting* page, const std::string& action) {
        eng::Object* row = page->itemList[action].get();
        return row->findChild("text_button")->getComponent<eng::ui::Text>()->text();
    }

    UIManager* pages = nullptr;
    eng::Object* listener = nullptr;
    // Both counters start at zero for each test, since the test framework builds a new fixture
    // object every time.
    int bgmChanges = 0;
    int languageChanges = 0;
    std::vector<bool> bloom;
};
} // namespace

TEST_F(SettingsPageTest, AKeyPressedWhileEditingRebindsAndSwapsWithTheActionThatHadIt) {
    struct Case {
        const char* action;
        eng::Key key;
        // The key the action must hold afterwards. In a clash the other action takes over the key
        // just given up: LightAttack moves from the left arrow to Q, so SwitchWeapon, which had Q,
        // ends with the left arrow.
        eng::Key expectAction;
        const char* other;    // the action that had the key, if any
        eng::Key expectOther;
    };
    const Case cases[] = {
        {"MoveUp", eng::Key::W, eng::Key::W, "MoveDown", eng::Key::S},          // its own key: nothing moves
        {"MoveUp", eng::Key::S, eng::Key::S, "MoveDown", eng::Key::W},          // a clash swaps
        {"Dodge", eng::Key::K, eng::Key::K, nullptr, eng::Key::None},           // a free key
        {"LightAttack", eng::Key::Q, eng::Key::Q, "SwitchWeapon", eng::Key::LeftArrow},
    };
    for (const Case& c : cases) {
        // Every case starts from the default bindings. The stored settings are wiped before
        // Instance() is called again, as a new manager would otherwise read back the rebinds of
        // the case before.
        InputManager::ResetInstance();
        eng::Settings::removeAll();
        InputManager& keys = InputManager::Instance();
        UI_Setting* page = open(3);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->itemList.size(), 13u);
        page->SetButton(c.action);
        EXPECT_EQ(page->itemList[c.action]->findChild("Button/text_state")->getComponent<eng::ui::Text>()->text(),
                  "Press a new key")
            << c.action;
        // SetButton only puts the row into waiting; the key is picked up in the frame that follows
        // the press.
        press({c.key});
        frames(1);
        releaseAll({c.key});
        frames(1);
        EXPECT_EQ(keys.GetKey(c.action), c.expectAction) << c.action;
        if (c.other) {
            EXPECT_EQ(keys.GetKey(c.other), c.expectOther) << c.action;
        }
        // An empty name means that no row is waiting for a key any more, so a later key press
        // rebinds nothing.
        EXPECT_TRUE(page->currentSettingButton.empty()) << c.action;
        EXPECT_EQ(rowKey(page, c.action), std::string(eng::Input::keyName(c.expectAction))) << c.action;
        // Closes the page so that the next case opens it afresh over the reset bindings.
        page->object()->setActive(false);
    }
}

TEST_F(SettingsPageTest, TheClickFrameIsNotCapturedAndARebindSurvivesARestart) {
    UI_Setting* page = open(3);
    page->SetButton("Interactive");
    // Both keys go down in the same frame as the SetButton call. Neither may be taken, or the
    // click that starts the editing would itself become the binding.
    press({eng::Key::Mouse0, eng::Key::G});
    frames(1);
    releaseAll({eng::Key::Mouse0, eng::Key::G});
    EXPECT_EQ(page->currentSettingButton, "Interactive");
    EXPECT_EQ(InputManager::Instance().GetKey("Interactive"), eng::Key::Space);
    // One more frame passes before H goes down, so H is a press of its own and not part of the
    // click frame.
    frames(1);
    press({eng::Key::H});
    frames(1);
    releaseAll({eng::Key::H});
    EXPECT_EQ(InputManager::Instance().GetKey("Interactive"), eng::Key::H);

    // A new process reads the stored settings again.
    InputManager::ResetInstance();
    eng::Settings::reload();
    // The old manager is gone and the settings are reloaded, so H can come only from what the
    // rebind stored.
    EXPECT_EQ(InputManager::Instance().GetKey("Interactive"), eng::Key::H);
}

TEST_F(SettingsPageTest, TheTutorialCounterWrapsBothWays) {
    UI_Setting* page = open(5);
    frames(2);
    ASSERT_NE(page->PageTips.get(), nullptr);
    auto tips = [&] { return page->PageTips->text(); };
    EXPECT_EQ(tips(), "1/5");
    page->ToPreviewTutorial();
    EXPECT_EQ(tips(), "5/5");
    page->ToNextTutorial();
    EXPECT_EQ(tips(), "1/5");
    // Starting from 1/5, four steps forward reach 5/5; the step after the loop wraps to 1/5.
    for (int i = 2; i <= 5; ++i) {
        page->ToNextTutorial();
        EXPECT_EQ(tips(), std::to_string(i) + "/5");
    }
    page->ToNextTutorial();
    EXPECT_EQ(tips(), "1/5");
    // Wrapping must bring the sliding content back to its first page too, not just the counter.
    EXPECT_FLOAT_EQ(page->tutorialContent->anchoredPosition.x, 0.f);
}

TEST_F(SettingsPageTest, AVolumeChangeIsHeardAndAnnouncedOnlyWhenItChanged) {
    ASSERT_TRUE(startSound());
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    audio->PlayBgm();
    frames(1);
    // Guards the front() call below, which is undefined on an empty queue.
    ASSERT_FALSE(audio->SoundSourcePlayingQueue.empty());
    eng::AudioSource* music = audio->SoundSourcePlayingQueue.front()->source();

    UI_Setting* page = open(1);
    page->object()->setActive(false);
    EXPECT_EQ(bgmChanges, 0); // closed without moving a slider

    page = open(1);
    page->bgmSlider->setValue(0.3f);
    EXPECT_EQ(page->bgmText->text(), "30%");
    EXPECT_FLOAT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum, 0.3f);
    page->bgmSlider->setValue(0.561f); // rounded up to whole percent
    // 0.561 is 56.1 percent, which rounds up to 57; the rounded value is also what gets stored and
    // played, not the raw slider position.
    EXPECT_EQ(page->bgmText->text(), "57%");
    frames(1);
    // The music follows the slider while the page is still open; the event comes only on closing.
    EXPECT_FLOAT_EQ(music->volume(), 0.57f);
    page->object()->setActive(false);
    // Two slider moves within one opening are announced once.
    EXPECT_EQ(bgmChanges, 1);

    // Opening again shows the stored volume without changing it.
    page = open(1);
    // Showing the stored value sets the slider again, and that must not round it up a further
    // step.
    EXPECT_EQ(page->bgmText->text(), "57%");
    EXPECT_FLOAT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum, 0.57f);
}

TEST_F(SettingsPageTest, AGraphicsOptionIsStoredAppliedAndMarked) {
    UI_Setting* page = open(0);
    // The text before the plus picks the option and the text after it the level: "2+0" is bloom at
    // level 0, which is off.
    page->SetGraphicItem("2+0");
    EXPECT_EQ(GraphicSettingManager::instance().GetGraphicItem(GraphicSettingItem::Bloom), 0);
    EXPECT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.GetGraphicItemLevel(GraphicSettingItem::Bloom), 0);
    EXPECT_EQ(bloom, std::vector<bool>{false});
    auto markColor = [&](int part) {
        return page->bloomText->object()->findChild("SelectGroup/Part" + std::to_string(part))
            ->getComponent<eng::ui::Image>()->color;
    };
    EXPECT_EQ(markColor(2), page->selectImage->color); // Part2 stands for level 0
    EXPECT_EQ(markColor(0), page->unSelectImage->color);

    page->SetGraphicItem("0+1");
    EXPECT_FLOAT_EQ(GraphicSettingManager::instance().minRenderScale, 0.8f);

    eng::LogCapture log;
    page->SetGraphicItem("2+x");
    EXPECT_TRUE(log.contains("not a graphics option"));
    // Still the one event from "2+0": neither the render scale change nor the rejected text sent a
    // bloom event.
    EXPECT_EQ(bloom.size(), 1u);
}

// Bloom and depth of field are on or off: their rows offer those two marks, and each shown
// mark turns the effect to what its label reads.
TEST_F(SettingsPageTest, BloomAndDepthOfFieldRowsOfferOnAndOff) {
    std::vector<bool> dof;
    BattleTool::Instance().m_GameEventGroup.AddEvent(
        GameEventType::ChangeGraphicSettingDof, EventCallBack::Bind(listener, "dof", [&dof](EventInfos& i) {
            if (const bool* on = GetInfo<bool>(i, 0)) dof.push_back(*on);
        }));
    UI_Setting* page = open(0);
    // Pairs each row with the list that its own event fills, so a row that switched the other
    // effect would fail.
    for (auto [row, heard] : {std::pair{page->bloomText.get(), &bloom}, std::pair{page->dofText.get(), &dof}}) {
        std::vector<std::string> labels;
        for (int part = 0; part < 3; ++part) {
            eng::Object* mark = row->object()->findChild("SelectGroup/Part" + std::to_string(part));
            // A row has three marks, but an on or off effect shows two; the hidden one is passed
            // over, and the labels gathered are compared at the end.
            if (!mark->activeInHierarchy()) continue;
            const std::string label = mark->findChild("Label")->getComponent<eng::ui::Text>()->text();
            labels.push_back(label);
            mark->getComponent<eng::ui::Button>()->onClick.invoke();
            // Stops before back() is called on an empty list if the click sent no event.
            ASSERT_FALSE(heard->empty()) << label;
            EXPECT_EQ(heard->back(), label == "On") << label;
            EXPECT_EQ(mark->getComponent<eng::ui::Image>()->color, page->selectImage->color) << label;
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"On", "Off"})) << row->object()->name();
    }
}

TEST_F(SettingsPageTest, TheLanguageInUseIsNotChangedAgainAndTheThirdButtonIsRussian) {
    UI_Setting* page = open(4);
    page->ChangeLanguageToEnglish();
    EXPECT_EQ(languageChanges, 0);
    EXPECT_EQ(page->languageChechIcon->object()->parent(), page->languageButtonEnglish->object());
    // Despite its name, this method selects Russian, and the button named for Japanese is the one
    // that gets the check mark.
    page->ChangeLanguageToJapanese();
    EXPECT_EQ(LanguageConfig::instance().CurLanguage(), LanguageConfig::LanguageType::Russian);
    EXPECT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.curLanguage, LanguageConfig::LanguageType::Russian);
    EXPECT_EQ(page->languageChechIcon->object()->parent(), page->languageButtonJapanese->object());
    // The icon is moved from button to button, so its offset must be right under the new parent as
    // well.
    EXPECT_EQ(page->languageChechIcon->anchoredPosition, glm::vec2(-28.f, -28.f));
}

// The key rows name the keys as the display's key list does (arrows as arrows) and follow a
// language switch made while the page is open.
TEST_F(SettingsPageTest, TheKeyRowsShowArrowsAndFollowALanguageSwitchAtOnce) {
    InputManager::ResetInstance();
    eng::Settings::removeAll();
    UI_Setting* page = open(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowKey(page, "LightAttack"), "←");
    EXPECT_EQ(rowKey(page, "HeavyAttack"), "↓");
    EXPECT_EQ(rowKey(page, "MoveUp"), "W");
    auto title = [&](const char* action) {
        return page->itemList[action]->findChild("text_title")->getComponent<eng::ui::Text>()->text();
    };
    LanguageConfig& language = LanguageConfig::instance();
    const std::string english = title("Dodge");
    // Ties the row's title to the language table first; the checks after the switch would mean
    // little if the title had never come from it.
    ASSERT_EQ(english, language.GetText("Dodge"));
    page->ChangeLanguageToChinese();
    // Shows that the text really changed; comparing with the table alone would also pass if both
    // languages held the same word.
    EXPECT_NE(title("Dodge"), english);
    EXPECT_EQ(title("Dodge"), language.GetText("Dodge"));
    EXPECT_EQ(language.CurLanguage(), LanguageConfig::LanguageType::Chinese);
    EXPECT_EQ(page->itemList["Dodge"]->findChild("Button/text_state")->getComponent<eng::ui::Text>()->text(),
              language.GetText("Edit"));
}

// No line of a tutorial page starts with closing punctuation, in any language.
TEST_F(SettingsPageTest, NoTutorialLineStartsWithClosingPunctuation) {
    UI_Setting* page = open(5);
    frames(2);
    LanguageConfig& language = LanguageConfig::instance();
    // Kept as 32-bit characters so that each full-width mark is one element and can be compared
    // with a line's first character.
    const std::u32string closing = U"，。、；：！？）」』】》,.;:!?)";
    for (auto type : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                      LanguageConfig::LanguageType::Russian}) {
        language.ChangeLanguage(type);
        for (eng::ui::Text* text : page->tutorialContent->object()->getComponentsInChildren<eng::ui::Text>(true)) {
            const auto lines = text->wrappedLines();
            // Starts at the second line, because the first begins where the text does and not at a
            // wrap.
            for (size_t i = 1; i < lines.size(); ++i)
                EXPECT_FALSE(!lines[i].empty() && closing.find(lines[i][0]) != std::u32string::npos)
                    << "language " << static_cast<int>(type) << ", line " << i + 1 << " of " << text->text();
        }
    }
}
