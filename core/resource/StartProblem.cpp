/*
 * Checks that the pack manifest and the main page's pack open, and puts up a plain message screen
 * when something the game needs is broken. StartProblem only returns a reason;
 * BuildStartProblemScreen logs a reason and makes the objects, and ShowStartProblem wraps that for
 * a running game.
 */
#include "core/resource/StartProblem.h"

#include "core/input/ExternalInput.h"
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/ResPackUtility.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kMainPage = "UI_MainPage";

// The font of the data folder, else one the system is likely to have.
std::shared_ptr<eng::ui::Font> screenFont() {
    if (auto f = eng::ui::Font::defaultFont()) return f;
    // Tried in order, and the first that loads is used; when none does, the caller gets null and
    // leaves the text without a font.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"})
        if (auto f = eng::ui::Font::fromFile(path)) return f;
    return nullptr;
}

// Anchors at opposite corners with a zero sizeDelta make the object exactly as large as its
// parent.
eng::ui::RectTransform* fill(eng::Object* o) {
    auto* rt = o->addComponent<eng::ui::RectTransform>();
    rt->anchorMin = {0.f, 0.f};
    rt->anchorMax = {1.f, 1.f};
    rt->sizeDelta = {0.f, 0.f};
    return rt;
}
} // namespace

std::string StartProblem() {
    // The first failure is the one reported, so a bad manifest hides a bad main page.
    if (!Utility::ResPackUtility::mainfest()) return "the pack manifest cannot be read";
    if (!ResourcesManager::instance().LoadAssetNormalSynchronous(kMainPage, Utility::ResPackPathConfig::path_AB_UITemplateRoot))
        return "the main page's pack cannot be read";
    return {};
}

eng::Object* BuildStartProblemScreen(const std::string& problem) {
    eng::logError("the game cannot start: {}; it says so and quits when the window is closed", problem);
    eng::Object* root = eng::Object::create("StartProblem");
    root->addComponent<eng::ui::Canvas>()->sortingOrder = 1000;
    fill(root);
    eng::Object* back = eng::Object::create("Background", root);
    fill(back);
    back->addComponent<eng::ui::Image>()->color = {0.08f, 0.08f, 0.1f, 1.f};
    eng::Object* label = eng::Object::create("Message", root);
    auto* rt = fill(label);
    // Insets the text by 160 on every side: a parent 1920 wide leaves 1600 for the lines to wrap
    // in.
    rt->setOffsets({160.f, 160.f}, {-160.f, -160.f});
    auto* text = label->addComponent<eng::ui::Text>();
    if (auto font = screenFont()) text->setFont(std::move(font));
    else eng::logError("no font can be loaded; the problem is only in the log");
    text->setFontSize(44);
    text->setWrap(true);
    text->setAlignment(eng::ui::Text::Alignment::MiddleCenter);
    text->color = {0.95f, 0.95f, 0.95f, 1.f};
    text->setText("The game cannot start: " + problem +
                  ".\n\nIts files may be damaged; installing the game again mends them.\n\nClose the window to quit.");
    return root;
}

void ShowStartProblem(const std::string& problem) {
    // While the first screen exists, later calls return before building or logging anything, so
    // the first problem stays on display.
    static eng::Ref<eng::Object> shown;
    if (shown) return;
    eng::Object* screen = BuildStartProblemScreen(problem);
    screen->keepAcrossLoads();
    shown = screen;
    ExternalInput::Instance().enable = false;
}
