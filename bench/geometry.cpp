// Cost of the 2D hit shapes in a battle frame: place a runtime copy in its owner's frame, then
// test it against 50 avatar circles (the hit clips do this per shape and frame of a window).
#include "combat/geometry/Geometry2DBox.h"
#include "combat/geometry/Geometry2DCircle.h"
#include "combat/geometry/Geometry2DLine.h"
#include "combat/geometry/Geometry2DSector.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
template <typename Shape>
void ShapeAgainst50Avatars(benchmark::State& state) {
    eng::Log::setConsole(false);
    eng::Engine::reset();
    auto* owner = eng::Object::create("owner");
    owner->transform().setPosition(glm::vec3(1, 0, 2));
    owner->transform().setRotation(eng::yawRotation(0.7f));
    Shape asset;
    if constexpr (std::is_same_v<Shape, Geometry2D::Geometry2DBox>) asset.boxSTEnd = glm::vec4(3, 4, 0, 2);
    if constexpr (std::is_same_v<Shape, Geometry2D::Geometry2DLine>) asset.endPos2 = glm::vec3(0, 0, 4);
    auto copy = asset.GetCreateInstance();
    copy->OnEnableGeometry(owner->transform());
    std::vector<glm::vec3> avatars;
    for (int i = 0; i < 50; ++i) avatars.emplace_back(static_cast<float>(i % 10) - 5.f, 0.f, static_cast<float>(i / 10) * 1.5f);
    float t = 0.f;
    int hits = 0;
    for (auto _ : state) {
        t = t >= 1.f ? 0.f : t + 0.02f;
        copy->ProcessGeometryInfo(t, owner->transform());
        for (auto& p : avatars) hits += copy->CheckWithCircle(p, 0.5f);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(ShapeAgainst50Avatars<Geometry2D::Geometry2DBox>);
BENCHMARK(ShapeAgainst50Avatars<Geometry2D::Geometry2DCircle>);
BENCHMARK(ShapeAgainst50Avatars<Geometry2D::Geometry2DLine>);
BENCHMARK(ShapeAgainst50Avatars<Geometry2D::Geometry2DSector>);
} // namespace
