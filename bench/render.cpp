// Frame time of drawing 50 animated avatars headless, beside the same scene with the
// animators off (the difference is the animation's cost).
#include "bench/BenchWindow.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelAsset.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>
#include <vector>

namespace {
// Draws a floor and 50 player models with their animators on or off, so the two benchmarks differ
// only in that flag. placeModels() fills the scene and hands back the animators, and drawFrames()
// passes it to the crowd stage as a template argument, so both benchmarks name the same stage
// type.
constexpr int kAvatars = 50;

bool placeModels(std::vector<eng::Animator*>& animators) {
    auto floor = eng::ModelAsset::load("Models/Floor/Floor");
    auto player = eng::ModelAsset::load("Models/Player/Player");
    if (!floor || !player) return false;
    floor->instantiate();
    for (int i = 0; i < kAvatars; ++i) {
        eng::Object* o = player->instantiate();
        // Ten to a row and five rows: x runs from -7.2 to 7.2, centred by the 4.5, and z from 0 to
        // 7.2.
        o->transform().setPosition({(i % 10 - 4.5f) * 1.6f, 0.f, (i / 10) * 1.8f});
        o->transform().setRotation(eng::yawRotation(static_cast<float>(i) * 0.7f));
        auto* a = o->getComponent<eng::Animator>();
        bench_support::playStaggered(*a, i);
        animators.push_back(a);
    }
    bench_support::lightAndWarmUp({0.f, 7.f, -9.f}, {0.f, 0.f, 4.f});
    return true;
}

void drawFrames(benchmark::State& state, bool animated) {
    // When the stage cannot draw, the function leaves before the counter is set, so a skipped run
    // reports no shadow draws.
    if (!bench_support::CrowdStage::of<placeModels>().draw(state, animated, "no GL context or models")) return;
    state.counters["shadow_draws"] = eng::Renderer::instance()->stats().shadowDraws;
}

void FrameWith50AnimatedAvatars(benchmark::State& state) { drawFrames(state, true); }
void FrameWith50StillAvatars(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(FrameWith50AnimatedAvatars)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FrameWith50StillAvatars)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
