#include "core/launcher/GameLauncher.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"

int main(int, char**) {
    eng::App app;
    eng::AppConfig cfg;
    cfg.title = "Roguelike";
    if (!app.init(cfg)) return 1;
    eng::Input::install();
    eng::Audio::install();
    eng::Renderer::install();
    // The first scene's launcher makes the battle manager, which runs the battle frame in
    // every fixed step.
    eng::Object* launcherObject = eng::Object::create("Launcher");
    launcherObject->keepAcrossLoads();
    auto* launcher = launcherObject->addComponent<GameLauncher>();
    launcher->RefeshBattleManager();
    app.run();
    eng::Engine::reset();
    eng::Renderer::uninstall();
    eng::Audio::shutdown();
    return 0;
}
