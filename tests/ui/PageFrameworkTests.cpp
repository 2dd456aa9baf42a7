#include "UiPacks.h"
#include "core/GameFixture.h"
#include "core/input/ExternalInput.h"
#include "core/input/InputManager.h"
#include "engine/input/Input.h"
#include "core/language/LanguageConfig.h"
#include "core/settings/SaveStoredSettings.h"
#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_Dropdown.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UI_EventReceiver.h"
#include "ui/page/UI_Setting.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {
// A page that counts how it is opened.
struct CountingPage : UI_EventReceiver {
    int enables = 0;
    std::vector<std::string> pointer;
    void OnEnableUI(EventInfos infos) override {
        ++enables;
        UI_EventReceiver::OnEnableUI(std::move(infos));
    }
    void OnPointerUp(EventInfos objs) override {
        auto* agent = objs.size() == 2 ? std::any_cast<UI_EventAgent*>(objs[1]) : nullptr;
        pointer.push_back(agent ? agent->information : "?");
    }
};
ENG_REGISTER_COMPONENT(CountingPage, "CountingPage");

struct FakeSetting : UI_Setting {
    std::vector<int> tabs;
    void SelectPage(int pageIndex) override { tabs.push_back(pageIndex); }
};
ENG_REGISTER_COMPONENT(FakeSetting, "FakeSetting");

const char* kPage = R"({"name": "Page", "active": false, "components": [{"type": "Canvas"}, {"type": "CanvasRaycaster"},
  {"type": "CountingPage", "m_bg": {"$ref": "Bg"}}],
  "children": [{"name": "Bg", "components": [{"type": "RectTransform", "stretch": true}, {"type": "RawImage"}]},
    {"name": "Ok", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
      {"type": "UI_EventAgent", "m_receiver": {"$ref": "."}, "information": "3"}]}]})";

class PageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::ui::Screen::setSize(glm::ivec2(1920, 1080));
        packs = std::make_unique<UiPacks>(writableDir / "packs-src");
        packs->page("UI_Shop", kPage);
        packs->page("UI_Other", kPage);
        packs->page("UI_Setting", R"({"name": "UI_Setting", "components": [{"type": "Canvas"},
          {"type": "FakeSetting", "escapeCloses": true, "m_bg": {"$ref": "Bg"}}], "children": [{"name": "Bg", "components": [{"type": "RawImage"}]}]})");
        manager = UIManager::Create();
        UIManager::captureService = nullptr;
    }
    void TearDown() override {
        packs.reset();
        GameFixture::TearDown();
    }
    CountingPage* shop() { return manager->uiPageDic.count("UI_Shop") ? dynamic_cast<CountingPage*>(manager->uiPageDic["UI_Shop"].get()) : nullptr; }

    std::unique_ptr<UiPacks> packs;
    UIManager* manager = nullptr;
};
} // namespace

TEST_F(PageTest, PagesOpenByNameOnceAndStayCached) {
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_EQ(manager->object()->name(), "UIRoot");
    EXPECT_EQ(UIManager::Create(), manager);

    int callbacks = 0;
    manager->OpenPage("UI_Shop", false, [&callbacks](UI_EventReceiver*) { ++callbacks; }, false, {});
    CountingPage* page = shop();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->object()->activeSelf());
    EXPECT_EQ(page->object()->parent(), manager->object());
    EXPECT_EQ(page->enables, 1);
    EXPECT_EQ(callbacks, 1);
    // Without blur the backdrop is the half-black sheet.
    EXPECT_EQ(page->m_bg->color, glm::vec4(0, 0, 0, 0.5f));

    // Open again while shown: nothing at all.
    manager->OpenPage("UI_Shop", false, [&callbacks](UI_EventReceiver*) { ++callbacks; }, true, {});
    EXPECT_EQ(page->enables, 1);
    EXPECT_EQ(callbacks, 1);

    // Closed by name it stays cached and is found by type while hidden, in load order.
    manager->ClosePage("UI_Shop");
    EXPECT_FALSE(page->object()->activeSelf());
    manager->OpenPage("UI_Other", false, nullptr, false, {});
    EXPECT_EQ(manager->Page<CountingPage>(), page);
    manager->OpenPage("UI_Shop", false, nullptr, false, {});
    EXPECT_EQ(shop(), page);
    EXPECT_EQ(page->enables, 2);

    // Unknown names and empty names open nothing; closing them does nothing.
    eng::LogCapture log;
    manager->OpenPage("", false, nullptr, false, {});
    manager->OpenPage("UI_Missing", false, nullptr, false, {});
    manager->ClosePage("UI_Never");
    EXPECT_EQ(manager->uiPageDic.size(), 2u);
    EXPECT_TRUE(log.contains("UI_Missing") || log.contains("ui_missing"));
}

TEST_F(PageTest, BlurredOpeningsBeforeTheCaptureShareItInOrder) {
    std::vector<std::function<void(std::shared_ptr<eng::Texture>)>> asked;
    UIManager::captureService = [&asked](std::function<void(std::shared_ptr<eng::Texture>)> done) { asked.push_back(done); };
    std::vector<std::string> order;
    manager->OpenPage("UI_Shop", true, [&order](UI_EventReceiver*) { order.push_back("first"); }, false, {});
    manager->OpenPage("UI_Shop", true, [&order](UI_EventReceiver*) { order.push_back("second"); }, false, {});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(shop()->object()->activeSelf());
    auto capture = std::make_shared<eng::Texture>(4, 4, eng::TextureFormat::RGBA8);
    asked[0](capture);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(shop()->enables, 2);
    EXPECT_EQ(shop()->m_bg->texture(), capture);
    EXPECT_EQ(shop()->m_bg->color, glm::vec4(1.f));
    // Hiding the page lets go of the capture.
    shop()->object()->setActive(false);
    EXPECT_EQ(shop()->m_bg->texture(), nullptr);
    // A later request asks again.
    manager->OpenPage("UI_Shop", true, nullptr, false, {});
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(PageTest, WhenNoCameraFrameTakesTheCaptureABlurredPageStillOpens) {
    manager->OpenPage("UI_Shop", true, nullptr, false, {});
    EXPECT_FALSE(shop()->object()->activeSelf());
    frames(1);
    EXPECT_FALSE(shop()->object()->activeSelf()) << "a frame drawn after the request could still take it";
    frames(1);
    EXPECT_TRUE(shop()->object()->activeSelf());
    EXPECT_EQ(shop()->m_bg->color, glm::vec4(0, 0, 0, 0.5f));
}

TEST_F(PageTest, InputGoesOffAndOnOnlyThroughTheEnableAndDisableOperationsInABattle) {
    ExternalInput::Instance().enable = true;
    manager->OpenPage("UI_Shop", false, nullptr, false, {});
    EXPECT_TRUE(ExternalInput::Instance().enable) << "no battle: input stays";
    manager->ClosePage("UI_Shop");

    makeManager();
    manager->OpenPage("UI_Shop", false, nullptr, false, {});
    EXPECT_FALSE(ExternalInput::Instance().enable);
    // Closing by click runs the close actions in order and leaves input off.
    std::vector<int> ran;
    shop()->onUIClose.push_back([&ran] { ran.push_back(1); });
    shop()->onUIClose.push_back([&ran] { ran.push_back(2); });
    shop()->OnClickClose();
    EXPECT_FALSE(shop()->object()->activeSelf());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ExternalInput::Instance().enable);
    manager->OpenPage("UI_Shop", false, nullptr, false, {});
    shop()->OnDisableUI({});
    EXPECT_FALSE(shop()->object()->activeSelf());
    EXPECT_TRUE(ExternalInput::Instance().enable);
}

TEST_F(PageTest, ControlsForwardPointerEventsWithTheirTag) {
    manager->OpenPage("UI_Shop", false, nullptr, false, {});
    auto& es = eng::ui::EventSystem::instance();
    es.reset();
    es.pointerDown(-1, {960, 540});
    es.pointerUp(-1, {960, 540});
    EXPECT_EQ(shop()->pointer, std::vector<std::string>({"3"}));
    // The display ignores touches while a store page switches its raycaster off.
    manager->SwitchPageEvent(false, shop()->object());
    es.pointerDown(-1, {960, 540});
    es.pointerUp(-1, {960, 540});
    EXPECT_EQ(shop()->pointer.size(), 1u);
    manager->SwitchPageEvent(true, shop()->object());
    manager->SwitchPageEvent(true, nullptr);
    es.reset();
}

TEST_F(PageTest, TheSettingsPageLivesAtTheTopLevelAndToggles) {
    manager->OpenSettingPage(false, 4);
    FakeSetting* setting = dynamic_cast<FakeSetting*>(manager->m_settingPage.get());
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->object()->parent(), nullptr);
    EXPECT_TRUE(setting->object()->activeSelf());
    EXPECT_EQ(setting->tabs, std::vector<int>({4}));
    manager->OpenSettingPage(false, 2);  // shown: only the click
    EXPECT_EQ(setting->tabs, std::vector<int>({4}));
    manager->SwitchSettingPage();
    EXPECT_FALSE(setting->object()->activeSelf());
    manager->SwitchSettingPage();  // opens tab 4 with blur: no frame is drawn, so two frames later
    EXPECT_FALSE(setting->object()->activeSelf());
    frames(2);
    EXPECT_TRUE(setting->object()->activeSelf());
    EXPECT_EQ(setting->tabs, std::vector<int>({4, 4}));
}

TEST_F(PageTest, ATipShowsForItsTimeAndANewTipStartsTheTimeAgain) {
    packs->shippedPage("UI_Dialog");
    manager->ShowUITips("first", 0.1f);
    eng::Object* dialog = manager->dialogTemp.get();
    ASSERT_TRUE(dialog);
    auto* text = dialog->getComponentInChildren<eng::ui::Text>(true);
    EXPECT_EQ(text->text(), "first");
    EXPECT_TRUE(dialog->activeSelf());
    frames(4, 0.02);
    manager->ShowUITips("second", 0.1f);  // restarts the count
    frames(4, 0.02);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(text->text(), "second");
    frames(2, 0.02);
    EXPECT_FALSE(dialog->activeSelf()) << "0.1 s after the second tip";

    // Drawn at four frames a second, a refusal's tip still goes after its own time.
    manager->ShowUITips("slow", 1.5f);
    frames(5, 0.25);
    EXPECT_TRUE(dialog->activeSelf());
    frames(1, 0.25);
    EXPECT_FALSE(dialog->activeSelf()) << "1.5 s of real time, not 75 frames";
}

// The dropdown keeper finds the dropdown of its object whenever it is enabled; a click on the
// dropdown takes the next option and the caption follows.
TEST_F(PageTest, TheDropdownKeeperFindsItsDropdownAtEachEnable) {
    eng::Object* root = eng::Templates::instantiateNode(nlohmann::json::parse(R"({"name": "Pick", "children": [
      {"name": "Caption", "components": [{"type": "Text"}]},
      {"name": "Box", "components": [{"type": "Dropdown", "options": ["Low", "High"], "value": 1,
        "captionText": {"$ref": "Caption", "$component": "Text"}}, {"type": "UI_Dropdown"}]}]})"));
    ASSERT_TRUE(root);
    eng::Object* box = root->findChild("Box");
    auto* keeper = box->getComponent<UI_Dropdown>();
    auto* dropdown = box->getComponent<eng::ui::Dropdown>();
    ASSERT_TRUE(keeper && dropdown);
    EXPECT_EQ(keeper->m_Dropdown.get(), dropdown);
    auto* caption = root->findChild("Caption")->getComponent<eng::ui::Text>();
    EXPECT_EQ(caption->text(), "High");
    std::vector<int> seen;
    dropdown->valueListeners.push_back([&seen](int v) { seen.push_back(v); });
    eng::ui::PointerEvent e;
    dropdown->onPointerClick(e);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "Low");
    EXPECT_EQ(seen, std::vector<int>({0}));
    dropdown->setValue(7);  // brought into the options
    EXPECT_EQ(dropdown->value(), 1);
    // The dropdown gone, the keeper holds none after its next enable.
    box->setActive(false);
    eng::Object::destroy(dropdown);
    frames(1);
    box->setActive(true);
    EXPECT_FALSE(keeper->m_Dropdown);
}

// The settings key closes the topmost shown page that has a close button, else opens the
// settings page; the settings page itself is closed by it too. Nothing while loading.
TEST_F(PageTest, TheSettingsKeyClosesTheTopmostClosablePageElseOpensTheSettings) {
    auto closable = [](const char* name, int order) {
        return std::string(R"({"name": ")") + name + R"(", "active": false, "components": [{"type": "Canvas", "sortingOrder": )" +
               std::to_string(order) + R"(}, {"type": "CountingPage", "escapeCloses": true, "m_bg": {"$ref": "Bg"}}],
          "children": [{"name": "Bg", "components": [{"type": "RawImage"}]}]})";
    };
    packs->page("UI_Low", closable("UI_Low", 50));
    packs->page("UI_High", closable("UI_High", 60));
    packs->page("UI_Loading", R"({"name": "UI_Loading", "components": [{"type": "Canvas", "sortingOrder": 100}, {"type": "UI_Loading"}]})");
    manager->OpenPage("UI_High", false, nullptr, false, {});
    manager->OpenPage("UI_Low", false, nullptr, false, {});
    manager->OpenPage("UI_Shop", false, nullptr, false, {}); // no close button
    eng::Object* low = manager->uiPageDic["UI_Low"]->object();
    eng::Object* high = manager->uiPageDic["UI_High"]->object();
    manager->SettingsKey();
    EXPECT_FALSE(high->activeSelf()) << "drawn on top: closed first";
    EXPECT_TRUE(low->activeSelf());
    manager->SettingsKey();
    EXPECT_FALSE(low->activeSelf());
    EXPECT_TRUE(shop()->object()->activeSelf());
    EXPECT_FALSE(manager->m_settingPage) << "a page was closed: no settings";
    manager->SettingsKey(); // nothing left to close: the settings page opens (a capture later)
    frames(2);
    ASSERT_TRUE(manager->m_settingPage);
    EXPECT_TRUE(manager->m_settingPage->object()->activeSelf());
    manager->SettingsKey();
    EXPECT_FALSE(manager->m_settingPage->object()->activeSelf());
    // While the loading page covers the screen the key does nothing.
    manager->SwitchLoadingMask(true);
    manager->OpenPage("UI_Low", false, nullptr, false, {});
    manager->SettingsKey();
    EXPECT_TRUE(low->activeSelf());
}

// With no battle to poll the keys (the main page), the page manager hears the settings key.
TEST_F(PageTest, WithoutABattleTheSettingsKeyStillClosesTheSettings) {
    manager->OpenSettingPage(false, 4);
    ASSERT_TRUE(manager->m_settingPage && manager->m_settingPage->object()->activeSelf());
    const eng::Key key = InputManager::Instance().GetKey("OpenSettings");
    eng::Input::injectKey(key, true);
    frames(1);
    eng::Input::injectKey(key, false);
    frames(1);
    EXPECT_FALSE(manager->m_settingPage->object()->activeSelf());
}

// In a battle the keys are polled each rendered frame and at each battle step: one press of the
// settings key closes the page on top and does not go on to open the settings.
TEST_F(PageTest, OnePressOfTheSettingsKeyInABattleClosesThePageOnTopOnly) {
    packs->page("UI_Low", R"({"name": "UI_Low", "active": false, "components": [{"type": "Canvas", "sortingOrder": 50},
      {"type": "CountingPage", "escapeCloses": true}]})");
    makeManager();
    manager->OpenPage("UI_Low", false, nullptr, false, {});
    eng::Object* low = manager->uiPageDic["UI_Low"]->object();
    const eng::Key key = InputManager::Instance().GetKey("OpenSettings");
    eng::Input::injectKey(key, true);
    frames(1, 0.05);
    eng::Input::injectKey(key, false);
    frames(1, 0.05); // several battle steps in this frame
    frames(3, 0.05);
    EXPECT_FALSE(low->activeSelf());
    EXPECT_TRUE(!manager->m_settingPage || !manager->m_settingPage->object()->activeSelf());
}

TEST_F(PageTest, ASaveThatKeepsFailingSaysSoOnceInTheChosenLanguage) {
    packs->shippedPage("UI_Dialog");
    LanguageConfig::instance().LoadLanguageTable();
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::English);
    // A folder where the stored settings go: no save can replace it.
    std::filesystem::remove(writableDir / "settings.json");
    std::filesystem::create_directories(writableDir / "settings.json" / "inside");
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    eng::LogCapture log;
    profile.SaveData();
    EXPECT_FALSE(manager->dialogTemp) << "one failed save may pass";
    profile.SaveData();
    ASSERT_TRUE(manager->dialogTemp);
    eng::Object* dialog = manager->dialogTemp.get();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(dialog->getComponentInChildren<eng::ui::Text>(true)->text(),
              "Progress cannot be saved: the save folder cannot be written. Check the free space and its permissions.");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "2 saves in a row failed; the player is told"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "PlayerInfo could not be written"));
    // Switched while it shows, it says so in the new language.
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    EXPECT_EQ(dialog->getComponentInChildren<eng::ui::Text>(true)->text(),
              LanguageConfig::instance().GetText("SaveFailed"));
    EXPECT_NE(LanguageConfig::instance().GetText("SaveFailed").find("进度无法保存"), std::string::npos);
    frames(400, 0.02);
    EXPECT_FALSE(dialog->activeSelf());

    // Once: the key bindings failing too say nothing more.
    InputManager::Instance().SaveKeyBindings();
    profile.SaveData();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(log.count("the player is told"), 1u);

    // A save that goes through starts the count again.
    std::filesystem::remove_all(writableDir / "settings.json");
    profile.SaveData();
    EXPECT_EQ(StoredSettingsSave::FailedInARow(), 0);
    std::filesystem::remove(writableDir / "settings.json");
    std::filesystem::create_directories(writableDir / "settings.json" / "inside");
    profile.SaveData();
    profile.SaveData();
    EXPECT_TRUE(dialog->activeSelf());
}
