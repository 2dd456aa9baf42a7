#include "UiPacks.h"
#include "combat/battle/BattleTool.h"
#include "core/GameFixture.h"
#include "core/event/GameEventType.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/app/HeapTrim.h"
#include "engine/gfx/Renderer.h"
#include "engine/settings/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_Loading.h"
#include "ui/page/UI_MainPage.h"

#include <memory>
#include <string>

namespace {
class ShippedPageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::ui::Screen::setSize(glm::ivec2(1920, 1080));
        LanguageConfig::instance().LoadLanguageTable();
        packs = std::make_unique<UiPacks>(writableDir / "packs-src");
        packs->shippedPage("UI_Loading");
        packs->shippedPage("UI_MainPage");
        manager = UIManager::Create();
    }
    void TearDown() override {
        packs.reset();
        GameFixture::TearDown();
    }
    UI_Loading* loading() { return manager->m_UI_Loading.get(); }
    std::string shown() { return loading()->m_text->text(); }
    // Frames of 0.01 s of real time.
    void tick(int n) { frames(n, 0.01); }

    std::unique_ptr<UiPacks> packs;
    UIManager* manager = nullptr;
};
} // namespace

TEST_F(ShippedPageTest, TheLoadingPageCountsOnePercentPerHundredthOfASecond) {
    manager->SwitchLoadingMask(true);
    ASSERT_TRUE(loading());
    EXPECT_TRUE(loading()->object()->activeSelf());
    EXPECT_FALSE(GraphicSettingManager::instance().frameAdaptState);
    EXPECT_FLOAT_EQ(eng::Renderer::renderScale(), 1.f);
    EXPECT_EQ(shown(), "1%");  // the first step runs at once, towards 2
    EXPECT_FALSE(loading()->m_tips->text().empty()) << "one of the tips is shown";

    // A new target: the count jumps to the old target (2), its first step at once, and climbs
    // to 30 by 0.27 s; at 0.28 s the count-up sees its target and ends.
    manager->SetLoadingPageProcess(30);
    EXPECT_EQ(shown(), "3%");
    tick(26);
    EXPECT_EQ(shown(), "29%");
    tick(1);
    EXPECT_EQ(shown(), "30%");
    EXPECT_TRUE(loading()->counting());
    tick(1);
    EXPECT_FALSE(loading()->counting());
    tick(10);
    EXPECT_EQ(shown(), "30%");
    EXPECT_TRUE(loading()->object()->activeSelf());

    // 100 hides at once, whatever the count; then targets are ignored.
    manager->SetLoadingPageProcess(60);
    EXPECT_EQ(loading()->currentValue, 31);
    manager->SetLoadingPageProcess(100);
    EXPECT_FALSE(loading()->object()->activeSelf());
    EXPECT_TRUE(GraphicSettingManager::instance().frameAdaptState);
    EXPECT_EQ(loading()->targetValue, 99);
    manager->SetLoadingPageProcess(50);
    EXPECT_EQ(loading()->targetValue, 99);
    EXPECT_FALSE(loading()->object()->activeSelf());

    // Shown again it starts from 0 towards 2.
    manager->SwitchLoadingMask(true);
    EXPECT_EQ(loading()->targetValue, 2);
    EXPECT_EQ(loading()->currentValue, 1);
}

// At five frames a second the count still climbs a percent every 0.01 s (a percent a wait, it
// took a frame each).
TEST_F(ShippedPageTest, AtFiveFramesASecondTheCountKeepsItsPace) {
    manager->SwitchLoadingMask(true);
    manager->SetLoadingPageProcess(50);  // from 2: at 50 by 0.47 s
    EXPECT_EQ(shown(), "3%");
    frames(1, 0.2);
    EXPECT_EQ(shown(), "23%");
    frames(2, 0.2);
    EXPECT_EQ(shown(), "50%");
    frames(1, 0.2);
    EXPECT_FALSE(loading()->counting());
}

TEST_F(ShippedPageTest, ACountReachingAHundredHidesThePage) {
    manager->SwitchLoadingMask(true);
    manager->SetLoadingPageProcess(99);
    tick(200);
    EXPECT_TRUE(loading()->object()->activeSelf());
    EXPECT_EQ(shown(), "99%");
    const int trims = eng::HeapTrim::instance().trims();
    loading()->targetValue = 101;  // a count past 100 shows 100 and hides
    loading()->SetValue(99);       // jumps to 101
    EXPECT_EQ(shown(), "100%");
    tick(1);
    EXPECT_FALSE(loading()->object()->activeSelf());
    // The load is over: the heap's freed pages go back at once.
    if (eng::HeapTrim::releaseFreed()) {
        EXPECT_EQ(eng::HeapTrim::instance().trims(), trims + 1);
    }
}

TEST_F(ShippedPageTest, TheMainPageSelectsItsLanguageAndStartsTheGame) {
    struct Case {
        LanguageConfig::LanguageType before, after;
    } cases[] = {{LanguageConfig::LanguageType::English, LanguageConfig::LanguageType::English},
                 {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::Chinese},
                 {LanguageConfig::LanguageType::Russian, LanguageConfig::LanguageType::Chinese}};
    for (const Case& c : cases) {
        LanguageConfig::instance().curLanguage = c.before;
        manager->OpenUI_MainPage();
        UI_MainPage* page = manager->m_UI_MainPage.get();
        ASSERT_TRUE(page);
        EXPECT_EQ(LanguageConfig::instance().CurLanguage(), c.after) << static_cast<int>(c.before);
        auto* button = c.after == LanguageConfig::LanguageType::English ? page->englichButton.get() : page->chineseButton.get();
        ASSERT_TRUE(button);
        EXPECT_EQ(page->selectRect->position(), button->position());
        EXPECT_EQ(page->versionText->text(), "V." + UI_MainPage::applicationVersion);
        manager->CloseUI_MainPage();
        frames(1);
    }

    // The start button, pressed through the pointer: AskGameStart, the start hook, the page goes.
    int asked = 0, started = 0;
    auto* owner = eng::Object::create("Listener");
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::AskGameStart,
                                                     EventCallBack::Bind(owner, "start", [&asked](EventInfos&) { ++asked; }));
    UI_MainPage::startGame = [&started] { ++started; };
    manager->OpenUI_MainPage();
    eng::Object* pageObject = manager->m_UI_MainPage->object();
    auto* start = eng::ui::RectTransform::of(pageObject->findChild("StartButton"));
    ASSERT_TRUE(start);
    auto& es = eng::ui::EventSystem::instance();
    es.pointerDown(-1, start->position());
    es.pointerUp(-1, start->position());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(manager->m_UI_MainPage);
    frames(1);
    EXPECT_EQ(eng::Object::find("UIRoot/UI_MainPage"), nullptr);
    eng::Object::destroy(owner);
}

TEST_F(ShippedPageTest, TheLanguageChosenOnTheMainPageSurvivesARestart) {
    LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::Chinese;
    manager->OpenUI_MainPage();
    auto* english = manager->m_UI_MainPage->englichButton.get();
    ASSERT_TRUE(english);
    auto& es = eng::ui::EventSystem::instance();
    es.pointerDown(-1, english->position());
    es.pointerUp(-1, english->position());
    ASSERT_EQ(LanguageConfig::instance().CurLanguage(), LanguageConfig::LanguageType::English);

    // The player closes the window without anything else saving: a new process reads the
    // stored file and starts in English.
    PlayerInfoManager::ResetInstance();
    eng::Settings::reload();
    LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::Chinese;
    LanguageConfig::instance().LoadLanguageTable();
    EXPECT_EQ(LanguageConfig::instance().CurLanguage(), LanguageConfig::LanguageType::English);
}

// Each showing of the loading page draws a tip anew, never the one shown just before, in the
// language of the moment; the shows after the first take nothing from the battle's random
// source (the rooms and spawns a seed gives do not depend on how often the page showed).
TEST_F(ShippedPageTest, EachLoadingShowsANewTipInTheCurrentLanguage) {
    std::vector<std::string> seen;
    manager->SwitchLoadingMask(true);
    seen.push_back(loading()->m_tips->text());
    manager->SwitchLoadingMask(false);
    BattleTool::rng.seed(11);
    for (int i = 1; i < 12; ++i) {
        manager->SwitchLoadingMask(true);
        seen.push_back(loading()->m_tips->text());
        manager->SwitchLoadingMask(false);
    }
    eng::Random untouched(11);
    EXPECT_EQ(BattleTool::rng.range(1 << 30), untouched.range(1 << 30)) << "the re-shows drew from the battle's source";
    ASSERT_GE(loading()->tipsKeysList.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
    LanguageConfig& language = LanguageConfig::instance();
    language.ChangeLanguage(language.CurLanguage() == LanguageConfig::LanguageType::English
                                ? LanguageConfig::LanguageType::Chinese
                                : LanguageConfig::LanguageType::English);
    manager->SwitchLoadingMask(true);
    const std::string tip = loading()->m_tips->text();
    bool current = false;
    for (const auto& id : loading()->tipsKeysList) current = current || tip == language.GetText(id);
    EXPECT_TRUE(current) << tip;
}

// A language switched elsewhere (the settings page) moves the main page's marker at once.
TEST_F(ShippedPageTest, TheMainPageMarkerFollowsALanguageSwitchMadeElsewhere) {
    LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::Chinese;
    manager->OpenUI_MainPage();
    UI_MainPage* page = manager->m_UI_MainPage.get();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectRect->position(), page->chineseButton->position());
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::English);
    EXPECT_EQ(page->selectRect->position(), page->englichButton->position());
}

// The main page offers every language of the text table, as the settings page does; opened
// with the third one it still selects Chinese.
TEST_F(ShippedPageTest, TheMainPageOffersEveryLanguageOfTheTable) {
    LanguageConfig& language = LanguageConfig::instance();
    language.curLanguage = LanguageConfig::LanguageType::Russian;
    manager->OpenUI_MainPage();
    UI_MainPage* page = manager->m_UI_MainPage.get();
    ASSERT_TRUE(page && page->russianButton);
    EXPECT_EQ(language.CurLanguage(), LanguageConfig::LanguageType::Chinese);
    // Each button is drawn apart from the others and shows its language's own name.
    const std::vector<std::pair<eng::ui::RectTransform*, const char*>> buttons = {
        {page->chineseButton.get(), "Label_Chinese"}, {page->englichButton.get(), "Label_English"},
        {page->russianButton.get(), "Label_Russian"}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].first->object()->getComponentInChildren<eng::ui::Text>()->text(), language.GetText(buttons[i].second));
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_GE(std::abs(buttons[i].first->position().x - buttons[j].first->position().x), buttons[i].first->size().x);
    }
    page->SelectRussian();
    EXPECT_EQ(language.CurLanguage(), LanguageConfig::LanguageType::Russian);
    EXPECT_EQ(page->selectRect->position(), page->russianButton->position());
    language.ChangeLanguage(LanguageConfig::LanguageType::English);
    language.ChangeLanguage(LanguageConfig::LanguageType::Russian);
    EXPECT_EQ(page->selectRect->position(), page->russianButton->position()) << "a switch made elsewhere";
}
