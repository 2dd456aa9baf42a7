// Simulating and drawing 2 000 live particles headless: four looping emitters of 500 each
// (additive glows, stretched sparks, alpha-blended discs, ground rings).
#include "bench/BenchWindow.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleFeature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace {
using nlohmann::json;
// Builds one scene of four emitters, each with its own look, and measures it twice: stepping the
// emitters alone, then running whole engine frames with drawing. Both benchmarks share the scene
// through stage(), which builds it on the first call, outside the timed loops. If the window
// cannot be opened or too few particles are alive after the warm-up, ready stays false and both
// benchmarks skip with an error.
constexpr int kPerEmitter = 500;

struct Stage {
    eng::App* app = nullptr;  // bench_support's window
    std::vector<eng::ParticleSystem*> emitters;
    bool ready = false;

    Stage() {
        app = bench_support::openHiddenWindow();
        if (!app) return;
        // rate x lifetime = 500 live particles per emitter once warmed up.
        const json base = {{"type", "ParticleSystem"}, {"loop", true}, {"rate", 250}, {"lifetime", 2},
                           {"maxParticles", kPerEmitter}, {"spread", 60}, {"startSpeed", {0.5, 2}},
                           {"radius", 0.5}, {"startSize", {0.1, 0.3}}, {"colorOverLife", {"#ffffffff", "#ffffff00"}},
                           {"sizeOverLife", {1, 0.3}}};
        const json kinds[] = {
            {{"startColor", "#ff9040"}},
            {{"startColor", "#a0e0ff"}, {"stretch", 0.05}, {"gravity", 0.3}, {"startSpeed", {2, 4}}},
            {{"startColor", "#ffd23a"}, {"blend", "alpha"}, {"sprite", "disc"}},
            {{"startColor", "#a070ff"}, {"sprite", "ring"}, {"facing", "ground"}, {"space", "local"}},
        };
        float x = -3.f;
        for (const json& k : kinds) {
            json fields = base;
            // A kind's keys replace the base's whole values: the sparks' startSpeed becomes 2 to 4
            // instead of 0.5 to 2, while keys they don't name, such as rate and lifetime, stay as
            // in the base.
            fields.update(k);
            eng::Object* o = eng::Templates::instantiateNode(json{{"name", "Emitter"}, {"components", {fields}}});
            o->transform().setPosition({x, 0.5f, 0.f});
            x += 2.f;
            emitters.push_back(o->getComponent<eng::ParticleSystem>());
        }
        auto* cam = eng::Object::create("Camera")->addComponent<eng::Camera>();
        cam->transform().setPosition({0.f, 4.f, -7.f});
        // lookAlong gets a direction, not a point, hence the subtraction: (0, 1, 0) minus (0, 4,
        // -7) looks along (0, -3, 7), down at the row of emitters.
        cam->transform().lookAlong(glm::vec3(0.f, 1.f, 0.f) - cam->transform().position());
        // 180 frames are 3 s of game time, longer than the 2 s lifetime, so births and deaths are
        // balanced before anything is timed.
        for (int i = 0; i < 180; ++i) eng::Engine::frame(1.0 / 60.0);  // fill up, compile, upload
        glFinish();
        // Allows 20 of the 2000 to be missing, since some may have died without being replaced
        // yet; 1980 is the least that counts as full.
        ready = live() >= 4 * kPerEmitter - 20;
    }
    size_t live() const {
        size_t n = 0;
        for (auto* e : emitters) n += e->particles().size();
        return n;
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void BM_SimulateParticles(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no GL context or the emitters did not fill up");
        return;
    }
    // Steps the emitters directly, with no engine frame and no drawing, so only the simulation is
    // timed.
    for (auto _ : state)
        for (auto* e : s.emitters) e->simulate(1.f / 60.f);
    state.counters["particles"] = static_cast<double>(s.live());
}
BENCHMARK(BM_SimulateParticles)->Unit(benchmark::kMicrosecond);

void BM_SimulateAndDrawParticles(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no GL context or the emitters did not fill up");
        return;
    }
    for (auto _ : state) {
        eng::Engine::frame(1.0 / 60.0);
        // Waits until the GL commands are complete, so each iteration pays for its own drawing
        // instead of leaving it queued for a later one.
        glFinish();
    }
    auto* f = dynamic_cast<eng::ParticleFeature*>(eng::Renderer::instance()->findFeature("Particles"));
    state.counters["billboards"] = f ? f->lastBillboards() : 0;
    state.counters["draws"] = eng::Renderer::instance()->stats().drawCalls;
}
BENCHMARK(BM_SimulateAndDrawParticles)->Unit(benchmark::kMillisecond);
} // namespace
