#include "core/graphic/GraphicSettingManager.h"
#include "core/resource/StartProblem.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/interactive/RunItemLink.h"
#include "ui/page/UIManager.h"

#include <string>
#include <string_view>

namespace {
// The start scene: its launcher makes the battle manager, opens the main page once the
// language table is read, and starts the battle that the scene describes.
constexpr const char* kStartScene = "Scenes/Start";
} // namespace

int main(int argc, char** argv) {
    // "--scene <name>" starts a developer scene in place of the start scene.
    std::string startScene = kStartScene;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--scene") startScene = argv[i + 1];
    eng::App app;
    eng::AppConfig cfg;
    cfg.title = "Roguelike";
    if (!app.init(cfg)) return 1;
    // A part that could not start has said why; the game goes on without it (no sound).
    if (!eng::Engine::start()) eng::logWarning("the game runs without a part of the engine that could not start");
    // Without the manifest or the main page there is nothing to click: say so on a plain screen.
    if (std::string problem = StartProblem(); !problem.empty()) {
        eng::Object* screen = BuildStartProblemScreen(problem);
        app.run();
        eng::Object::destroyImmediate(screen);
        eng::Engine::stop();
        return 1;
    }
    // The game's render features (the battle area's post effect) come from the renderer asset.
    if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
        features->addTo(*eng::Renderer::instance());
    // The developer GUI draws over the UI, so it comes after the engine's UI.
    eng::DebugGui::install();
    GraphicSettingManager::instance().RefreshGraphicSetting();
    RunItemLink::InstallRunInventory();
    UIManager::Create();
    if (!eng::Templates::instantiate(startScene)) eng::logError("main: the start scene {} is missing", startScene);
    app.run();
    PlayerInfoManager::SaveOnQuit();
    eng::DebugGui::uninstall();
    eng::Engine::stop();
    return 0;
}
