// Free spawn positions in a room: a monster group's request (three monsters beside the living
// ones and the player) and a crowded request, per call.
#include "combat/battle/BattleTool.h"
#include "run/space/QuadTreeSpaceManager.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
std::vector<glm::vec4> crowd(int n) {
    std::vector<glm::vec4> points;
    eng::Random rng(7);
    for (int i = 0; i < n; ++i) points.emplace_back(rng.range(-10.f, 10.f), 0.f, rng.range(-10.f, 10.f), 0.f);
    return points;
}

void BM_AskAvaliablePosList(benchmark::State& state) {
    const int occupied = static_cast<int>(state.range(0));
    const int wanted = static_cast<int>(state.range(1));
    const std::vector<glm::vec4> points = crowd(occupied);
    BattleTool::rng.seed(3);
    for (auto _ : state) {
        auto spots = QuadTreeSpaceManager::AskAvaliablePosList({0.f, 0.f, 0.f}, {20.f, 20.f}, points, wanted);
        benchmark::DoNotOptimize(spots.data());
    }
    state.SetItemsProcessed(state.iterations() * wanted);
}
} // namespace

// Room requests: {occupied points, positions wanted}.
BENCHMARK(BM_AskAvaliablePosList)->Args({4, 3})->Args({10, 3})->Args({50, 10})->Args({200, 50});
