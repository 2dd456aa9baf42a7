/*
 * Checks that buttons react at the pixels where they appear, whatever the window's size. Each test
 * opens a page through the page manager, paints one button's image in a marker colour, reads the
 * frame back and takes the middle of the coloured area as the target. SDL events fed to the
 * engine's input then press that point, and the page having gone inactive proves the hit. The
 * window must exist before the pages are set up and outlive them.
 */
#include "PageFixtures.h"
#include "progression/story/GameStory.h"
#include "progression/story/GameStoryEvent.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameStory.h"
#include "ui/page/UI_Setting.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {
// The shipped settings and dialogue pages in a hidden window of a size other than the pages'
// 1920 x 1080, clicked where they are drawn, through the window's own mouse and touch events.
class PageClicksInAWindowTest : public ShippedPagesFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    PageClicksInAWindowTest() : ShippedPagesFixture({.sound = false, .drawing = true, .ui = true}) {}
    void SetUp() override {
        // The window first: the engine's systems start on it.
        app = std::make_unique<eng::App>();
        eng::AppConfig cfg;
        cfg.hidden = true;
        cfg.width = GetParam().first;
        cfg.height = GetParam().second;
        ASSERT_TRUE(app->init(cfg));
        // This also runs GameFixture::SetUp, so it has to follow the window's init.
        SetUpPages({"UI_Setting", "UI_GameStory"});
        // SetUpPages has just fixed the screen at 1920 x 1080; clearing that any earlier would be
        // undone by it.
        eng::ui::Screen::setSize(std::nullopt);
        pages = UIManager::Create();
        manager = makeManager();
        eng::Object::create("Fairy", manager->object());
        eng::Object::create("Avatar_Player", manager->object());
    }
    void TearDown() override {
        ShippedPagesFixture::TearDown();
        app.reset();
    }

    // The window pixel (origin top left) at the middle of what the graphic draws, found in the
    // frame read back with the graphic painted a colour nothing else has.
    std::optional<glm::ivec2> drawnCentre(eng::ui::Graphic* g) {
        // The colour is not put back. The search below takes in every matching pixel, so another
        // painted graphic still on show would shift the centre.
        g->color = glm::vec4(1.f, 0.f, 1.f, 1.f);
        frames(2);
        const eng::Image shot = eng::Renderer::instance()->readScreen();
        // Both corners start outside the image, so the first match sets them and hi stays at -1
        // when nothing matches.
        glm::ivec2 lo(shot.width(), shot.height()), hi(-1);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const glm::u8vec4 p = shot.pixels()[static_cast<size_t>(y) * shot.width() + x];
                if (p.r > 200 && p.g < 60 && p.b > 200) lo = glm::min(lo, glm::ivec2(x, y)), hi = glm::max(hi, glm::ivec2(x, y));
            }
        if (hi.x < 0) return std::nullopt;
        const glm::ivec2 mid = (lo + hi) / 2;
        // Image rows count from the bottom, window rows from the top. In a 720 high window, rows
        // 600 to 639 have their middle at 619, which becomes 720 - 1 - 619 = 100.
        return glm::ivec2(mid.x, shot.height() - 1 - mid.y);
    }

    // Without the frame, the next event fed lands in the same frame as this one.
    void send(SDL_Event e, bool thenFrame = true) {
        eng::Input::feed(e);
        if (thenFrame) frames(1);
    }
    void mouseClick(glm::ivec2 at) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = at.x;
        move.motion.y = at.y;
        send(move);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        down.button.x = at.x;
        down.button.y = at.y;
        send(down);
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        up.button.state = SDL_RELEASED;
        send(up);
    }
    // A finger's tap; a quick one lifts within the frame it went down in.
    void tap(glm::ivec2 at, bool quick) {
        SDL_Event down{};
        down.type = SDL_FINGERDOWN;
        down.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window: pixel 640 of 1280 is 0.5.
        down.tfinger.x = static_cast<float>(at.x) / static_cast<float>(GetParam().first);
        down.tfinger.y = static_cast<float>(at.y) / static_cast<float>(GetParam().second);
        send(down, !quick);
        SDL_Event up = down;
        up.type = SDL_FINGERUP;
        send(up);
        frames(1);
    }

    // Opened without blur, the page is active at once instead of waiting for a screen capture.
    UI_Setting* openSettings() {
        pages->OpenSettingPage(false, 4);
        return pages->m_settingPage.get();
    }
    UI_GameStory* openStory() {
        auto e = std::make_shared<GameStoryEvent>();
        e->eventKey = "Key";
        e->ifForceEvent = true;
        // Two lines, so a click that merely moves on from the first leaves the page open and
        // cannot pass for a skip.
        e->AddLine("Fairy", "One.");
        e->AddLine("Fairy", "Two.");
        pages->OpenPage(GameStory::storyPageName, false, true, EventInfos{GameStory::EventPtr(e)});
        return dynamic_cast<UI_GameStory*>(pages->uiPageDic[GameStory::storyPageName].get());
    }
    // Null when the child or its Image is missing.
    static eng::ui::Graphic* buttonImage(eng::Object* page, const char* path) {
        eng::Object* button = page->findChild(path);
        return button ? button->getComponent<eng::ui::Image>() : nullptr;
    }

    std::unique_ptr<eng::App> app;
    UIManager* pages = nullptr;
    BattleManager* manager = nullptr;
};
} // namespace

TEST_P(PageClicksInAWindowTest, TheSettingsCloseAndTheStorySkipTakeAClickWhereTheyAreDrawn) {
    UI_Setting* settings = openSettings();
    ASSERT_TRUE(settings);
    auto close = drawnCentre(buttonImage(settings->object(), "Popup/Close"));
    ASSERT_TRUE(close);
    mouseClick(*close);
    EXPECT_FALSE(settings->object()->activeSelf()) << "the close button at " << close->x << "," << close->y;

    UI_GameStory* story = openStory();
    ASSERT_TRUE(story);
    ASSERT_TRUE(story->object()->activeSelf());
    auto skip = drawnCentre(buttonImage(story->object(), "Skip"));
    ASSERT_TRUE(skip);
    // A click anywhere else on the dialogue only goes on to the next line.
    mouseClick(*skip);
    EXPECT_FALSE(story->object()->activeSelf()) << "the skip button at " << skip->x << "," << skip->y;
}

TEST_P(PageClicksInAWindowTest, AFingerTapsTheSameButtonsAsTheMouseEvenWhenItLiftsWithinAFrame) {
    for (bool quick : {false, true}) {
        UI_Setting* settings = openSettings();
        ASSERT_TRUE(settings);
        auto close = drawnCentre(buttonImage(settings->object(), "Popup/Close"));
        ASSERT_TRUE(close);
        tap(*close, quick);
        EXPECT_FALSE(settings->object()->activeSelf()) << (quick ? "a quick tap" : "a tap");
        // Opening a page that is already shown does nothing, so a missed tap must not leave it
        // open for the quick pass.
        if (settings->object()->activeSelf()) settings->OnClickClose();
    }
}

// The first two sizes keep the 16:9 shape at two thirds and half scale; the upright one changes
// the shape too.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PageClicksInAWindowTest,
                         testing::Values(std::pair(1280, 720), std::pair(960, 540), std::pair(720, 1280)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Test names allow only letters, digits and underscores, hence
                             // 1280x720.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
