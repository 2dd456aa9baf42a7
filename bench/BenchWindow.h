#pragma once
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>

namespace bench_support {

// A hidden 960 × 540 window with the engine started on it, without sound (offscreen video
// unless the environment names another driver); null without a GL context.
inline std::unique_ptr<eng::App> openHiddenWindow() {
    eng::Log::setConsole(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto app = std::make_unique<eng::App>();
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = 960;
    cfg.height = 540;
    if (!app->init(cfg)) return nullptr;
    eng::Engine::start({.sound = false, .drawing = true, .ui = true});
    return app;
}

// Whole frames until the benchmark has its time, each waited for on the GPU.
inline void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine::frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["draws"] = eng::Renderer::instance()->stats().drawCalls;
}

} // namespace bench_support
