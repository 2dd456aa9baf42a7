#pragma once
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace bench_support {

// The program's one window (an app is one per process), closed by the benchmarks' main once
// they have run (bench/main/BenchMain.cpp): the engine stops while main still runs, as the game's
// main stops it, and the scene's components leave the engine's lists while those still live.
inline std::unique_ptr<eng::App>& hiddenWindowSlot() {
    static std::unique_ptr<eng::App> app;
    return app;
}

// A hidden window (960 × 540 unless given) with the engine started on it, without sound
// (offscreen video unless the environment names another driver); null without a GL context.
inline eng::App* openHiddenWindow(int width = 960, int height = 540) {
    eng::Log::setConsole(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto app = std::make_unique<eng::App>();
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = width;
    cfg.height = height;
    if (!app->init(cfg)) return nullptr;
    eng::Engine::start({.sound = false, .drawing = true, .ui = true});
    hiddenWindowSlot() = std::move(app);
    return hiddenWindowSlot().get();
}

// Stops the engine and closes the window openHiddenWindow made; nothing when there is none.
inline void closeHiddenWindow() {
    if (!hiddenWindowSlot()) return;
    eng::Engine::stop();
    hiddenWindowSlot().reset();
}

// Whole frames until the benchmark has its time, each waited for on the GPU.
inline void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine::frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["draws"] = eng::Renderer::instance()->stats().drawCalls;
}

// A camera at `at` looking at `target` and the sun, then three frames so that every shader is
// compiled and every mesh uploaded before the timing starts.
inline void lightAndWarmUp(glm::vec3 at, glm::vec3 target) {
    auto* cam = eng::Object::create("Camera")->addComponent<eng::Camera>();
    cam->transform().setPosition(at);
    cam->transform().lookAlong(target - at);
    auto* sun = eng::Object::create("Sun")->addComponent<eng::Light>();
    sun->transform().lookAlong({-0.4f, -1.f, 0.5f});
    for (int i = 0; i < 3; ++i) eng::Engine::frame(1.0 / 60.0);
    glFinish();
}

// Frames of a prepared stage with its animators running or held; skipped when the stage is
// not ready (`missing` says what it lacks).
inline void drawStage(benchmark::State& state, bool ready, const std::vector<eng::Animator*>& animators,
                      bool animated, const char* missing) {
    if (!ready) {
        state.SkipWithError(missing);
        return;
    }
    for (auto* a : animators) a->setEnabled(animated);
    runFrames(state);
}

// The i-th of a crowd's animators playing one of seven states, each a little further in.
inline void playStaggered(eng::Animator& a, int i) {
    static const char* const states[] = {"Run", "Idle", "Attack1", "Walk", "HeavyAttack", "Dodge", "Stiff"};
    a.play(states[i % 7], 0, static_cast<float>(i % 5) * 0.2f);
}

// A crowd of animated figures in a hidden window, placed by `place` (which lists their
// animators and returns false when something is missing).
class CrowdStage {
public:
    using Place = bool (*)(std::vector<eng::Animator*>& animators);
    explicit CrowdStage(Place place) : m_app(openHiddenWindow()) { m_ready = m_app && place(m_animators); }
    // The one stage of this placing, made on first use (so that it goes after what the engine
    // made meanwhile).
    template <Place place>
    static CrowdStage& of() {
        static CrowdStage s(place);
        return s;
    }
    // Frames with the animators running or held; skipped when the crowd could not be placed.
    bool draw(benchmark::State& state, bool animated, const char* missing) {
        drawStage(state, m_ready, m_animators, animated, missing);
        return m_ready;
    }

private:
    eng::App* m_app;
    std::vector<eng::Animator*> m_animators;
    bool m_ready = false;
};

} // namespace bench_support
