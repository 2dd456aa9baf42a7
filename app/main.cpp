#include "core/launcher/GameLauncher.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"

#include <epoxy/gl.h>

namespace {
// Until the renderer exists: clear the window to the sky colour.
class ClearScreen : public eng::EngineSystem {
public:
    void render() override {
        auto* app = eng::App::instance();
        glViewport(0, 0, app->drawableWidth(), app->drawableHeight());
        glClearColor(0.18f, 0.22f, 0.30f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};
} // namespace

int main(int, char**) {
    eng::App app;
    eng::AppConfig cfg;
    cfg.title = "Roguelike";
    if (!app.init(cfg)) return 1;
    eng::Input::install();
    eng::Audio::install();
    ClearScreen clear;
    eng::Engine::addSystem(&clear);
    // The first scene's launcher makes the battle manager, which runs the battle frame in
    // every fixed step.
    eng::Object* launcherObject = eng::Object::create("Launcher");
    launcherObject->keepAcrossLoads();
    auto* launcher = launcherObject->addComponent<GameLauncher>();
    launcher->RefeshBattleManager();
    app.run();
    eng::Engine::removeSystem(&clear);
    eng::Audio::shutdown();
    return 0;
}
