// What a frame shades: fragment and compute shader invocations per frame (the driver's
// pipeline-statistics counters, bench/ShaderInvocations.h) of the whole game started as
// app/main.cpp starts it, in a hidden 1280 × 720 window with a new profile and the default
// settings: on the main page, and in the first battle (the story's opening over the camp yard).
// bench/render_room.cpp counts its room the same way. scripts/bench-check compares the counts
// with its baseline. Frames step by 0.05 s whatever they take, so the counts do not move with the
// machine's load; at that rate the battle's adaptive render scale sits at its floor (0.6 by
// default), as on a machine that draws the battle at 20 frames a second.
#include "bench/ShaderInvocations.h"
#include "core/battle/BattleRandom.h"
#include "core/graphic/GraphicSettingManager.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/interactive/RunItemLink.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_MainPage.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <functional>
#include <memory>

namespace {
constexpr int kWidth = 1280, kHeight = 720;

struct Game {
    std::unique_ptr<eng::App> app;
    RoguelikeLauncher* launcher = nullptr;

    Game() {
        eng::Log::setConsole(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app = std::make_unique<eng::App>();
        eng::AppConfig cfg;
        cfg.hidden = true;
        cfg.width = kWidth;
        cfg.height = kHeight;
        if (!app->init(cfg)) {
            app.reset();
            return;
        }
        eng::Engine::start({.sound = false, .drawing = true, .ui = true});
        // The rooms, the monsters' places and the camera's turn are drawn from the battle's
        // source: seeded, two runs draw the same frames.
        BattleRandom::rng.seed(1);
        if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
            features->addTo(*eng::Renderer::instance());
        GraphicSettingManager::instance().RefreshGraphicSetting();
        RunItemLink::InstallRunInventory();
        UIManager::Create();
        if (eng::Object* start = eng::Templates::instantiate("Scenes/Start"))
            launcher = start->getComponent<RoguelikeLauncher>();
    }
    ~Game() {
        if (app) eng::Engine::stop();
    }
    static bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) eng::Engine::frame(0.05);
        return done();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::frame(0.05);
    }
    bool onMainPage() const {
        UIManager* ui = UIManager::Instance();
        return ui && ui->m_UI_MainPage && ui->m_UI_MainPage->object()->activeInHierarchy();
    }
};

// Counted frames after the scene has settled; with GAME_SHOTS_DIR set, the last is kept there
// as <name>.png.
void countFrames(benchmark::State& state, const char* name) {
    bench_support::ShaderInvocations counter;
    for (auto _ : state) {
        counter.begin();
        eng::Engine::frame(0.05);
        counter.end();
    }
    counter.report(state);
    if (const char* dir = std::getenv("GAME_SHOTS_DIR"))
        eng::Renderer::instance()->readScreen().writePng(std::filesystem::path(dir) / (std::string(name) + ".png"));
    state.counters["draws"] = eng::Renderer::instance()->stats().drawCalls;
    state.counters["render_scale"] = eng::Renderer::renderScale();
}

void ShadingMainPage(benchmark::State& state) {
    Game game;
    if (!game.app || !bench_support::ShaderInvocations::available()) {
        state.SkipWithError("no GL context with pipeline statistics");
        return;
    }
    if (!game.launcher || !Game::until([&] { return game.onMainPage(); }, 200)) {
        state.SkipWithError("the main page never opened");
        return;
    }
    Game::frames(30);
    countFrames(state, "main-page");
}
BENCHMARK(ShadingMainPage)->Unit(benchmark::kMillisecond)->Iterations(10);

void ShadingFirstBattle(benchmark::State& state) {
    Game game;
    if (!game.app || !bench_support::ShaderInvocations::available()) {
        state.SkipWithError("no GL context with pipeline statistics");
        return;
    }
    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = false;
    if (!game.launcher || !Game::until([&] { return game.onMainPage(); }, 200)) {
        state.SkipWithError("the main page never opened");
        return;
    }
    // What the start button does.
    UIManager::Instance()->m_UI_MainPage->IniteBattle();
    if (!Game::until([&] { return RoguelikeMap::current && !game.launcher->ifEnteringMap(); }, 600)) {
        state.SkipWithError("the first battle never began");
        return;
    }
    // The fade-in and the story's opening.
    Game::until([] { return false; }, 40);
    Game::frames(30);
    countFrames(state, "first-battle");
}
BENCHMARK(ShadingFirstBattle)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
