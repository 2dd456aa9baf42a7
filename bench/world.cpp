// The outdoor world's CPU cost per frame and the terrain cull: the GPU terrain's frame (binds,
// treeLevel dispatches, one indirect draw) on the main thread; the GPU cull itself waited for,
// with its visible-tile count, against a CPU cull of the same tiles; the scatter quadtree's
// query over 20 000 stored instances; the box grass's frame (batched draw and push pass).
#include "bench/BenchWindow.h"
#include "engine/base/Random.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "render/cluster/WorldSpaceClusterManager.h"
#include "tests/support/TerrainCull.h"
#include "world/grass/BoxGrassRender.h"
#include "world/scatter/SpaceDivision.h"
#include "world/terrain/GPURender.h"
#include "world/terrain/TerrainNoise.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// One scene serves all five benchmarks through world(). app stays null when no window opens; the
// other members are then unset too, so each benchmark tests app before it touches them.
struct World {
    eng::App* app = nullptr;  // bench_support's window
    eng::Camera* cam = nullptr;
    GPUTerrain* terrain = nullptr;
    BoxGrassRender* grass = nullptr;
    QuadtreeDivision scatter;

    World() {
        app = bench_support::openHiddenWindow();
        if (!app) return;
        eng::Object* c = eng::Object::create("Main Camera");
        c->transform().setPosition({0, 12, -14});
        c->transform().setEulerAngles({40, 0, 0});
        cam = c->addComponent<eng::Camera>();
        cam->farClip = 120.f;
        eng::Object* t = eng::Object::create("Terrain");
        // Inactive while its fields are filled in, so that the mesh edge, the block width, the
        // material and the cull shader are in place when the terrain is activated below.
        t->setActive(false);
        auto* maker = t->addComponent<MeshCreater>();
        maker->meshEdgeLength = 21;
        terrain = t->addComponent<GPUTerrain>();
        terrain->BlockWidthPow = 4;  // 32 x 32 tiles of 5
        terrain->m_material = eng::Material::load("World/Materials/OutdoorTerrain");
        terrain->m_TerrainNodeCullCS = eng::ComputeShader::load("World/TerrainNodeCull");
        t->setActive(true);

        // A fixed seed, so repeated runs of one build query the same scatter: 20 000 points on the
        // ground in a 160 x 160 square about the origin.
        eng::Random rng(3);
        std::vector<CMatrix4x4> list;
        for (int i = 0; i < 20000; ++i)
            list.emplace_back(glm::translate(glm::mat4(1.f), glm::vec3(rng.range(-80.f, 80.f), 0.f, rng.range(-80.f, 80.f))));
        // The farthest corner, (80, 0, 80), is about 124 from the camera at (0, 12, -14), so the
        // whole square lies within this distance.
        scatter.maxVisibleDistance = 150.f;
        scatter.BuildSpaceDivisionData(list);

        eng::Object* g = eng::Object::create("Grass");
        // Inactive until its fields are set, as with the terrain.
        g->setActive(false);
        grass = g->addComponent<BoxGrassRender>();
        grass->targetMesh = std::make_shared<eng::Mesh>("tuft");
        // Three equal vertices make a triangle without area: a tuft covers no pixels, which keeps
        // the shading of grass out of the measurement.
        grass->targetMesh->set({eng::Vertex{}, eng::Vertex{}, eng::Vertex{}}, {0, 1, 2});
        grass->targetMat = eng::Material::load("World/Materials/Grass");
        grass->m_Bounds = BoundsOf(glm::vec3(0.f), glm::vec3(8, 1, 6));
        grass->seedPic = eng::Image(16, 16, glm::u8vec4(255));
        grass->enableGrassInteractive = true;
        grass->clusterWidth = 0.5f;
        grass->m_cs = eng::ComputeShader::load("World/GrassPush");
        g->setActive(true);
        eng::Object* agent = eng::Object::create("Agent");
        agent->addComponent<ClusterRender::WorldSpaceClusterAgent>();
        // Two whole frames before any timing, so that what the new objects do in their first
        // updates is not counted.
        eng::Engine::frame(1.0 / 60.0);
        eng::Engine::frame(1.0 / 60.0);
    }
};

// The function's static builds the scene at the first call, ahead of the caller's timed loop.
// Later benchmarks get the same objects, in the state the earlier ones left them.
World& world() {
    static World w;
    return w;
}

void BM_TerrainFrameCpu(benchmark::State& state) {
    World& w = world();
    if (!w.app) return state.SkipWithError("no GL context");
    for (auto _ : state) {
        w.terrain->update();
        eng::Graphics::endFrame();
    }
    // Outside the timed loop: the frames above are timed without waiting for the GPU to finish,
    // and the work still queued is drained here rather than during the next benchmark.
    glFinish();
}
BENCHMARK(BM_TerrainFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_TerrainGpuCull(benchmark::State& state) {
    World& w = world();
    if (!w.app) return state.SkipWithError("no GL context");
    uint32_t visible = 0;
    for (auto _ : state) {
        w.terrain->update();
        eng::Graphics::endFrame();
        // Waiting inside the loop makes each iteration span the cull on the GPU as well; without
        // it this would measure the same as BM_TerrainFrameCpu.
        glFinish();
    }
    // Read once after the loop, so the readback is not timed; the count is that of the last
    // iteration.
    visible = eng::AppendBuffer::ReadCount(*w.terrain->drawnBuffer());
    state.counters["visibleTiles"] = visible;
    state.counters["tiles"] = w.terrain->tileCount;
}
BENCHMARK(BM_TerrainGpuCull)->Unit(benchmark::kMicrosecond);

void BM_TerrainCpuCull(benchmark::State& state) {
    World& w = world();
    if (!w.app) return state.SkipWithError("no GL context");
    int visible = 0;
    for (auto _ : state) {
        // The same terrain and camera as the GPU cull, reported under the same counter name, so
        // the two counts can be set side by side.
        visible = testing_support::cpuVisibleTiles(*w.terrain, *w.cam);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visibleTiles"] = visible;
}
BENCHMARK(BM_TerrainCpuCull)->Unit(benchmark::kMicrosecond);

void BM_ScatterQuery(benchmark::State& state) {
    World& w = world();
    // The query itself draws nothing, but World fills the quadtree only after its window has
    // opened.
    if (!w.app) return state.SkipWithError("no GL context");
    size_t visible = 0;
    for (auto _ : state) {
        visible = w.scatter.GetVisibleMatrix(*w.cam)->size();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = static_cast<double>(visible);
    // Repeats the loop bound in World's constructor; the two must change together.
    state.counters["stored"] = 20000;
}
BENCHMARK(BM_ScatterQuery)->Unit(benchmark::kMicrosecond);

void BM_GrassFrameCpu(benchmark::State& state) {
    World& w = world();
    if (!w.app) return state.SkipWithError("no GL context");
    for (auto _ : state) {
        w.grass->update();
        eng::Graphics::endFrame();
    }
    // As for the terrain, the GPU is waited for after the timing has ended.
    glFinish();
    state.counters["tufts"] = static_cast<double>(w.grass->matrixList.size());
}
BENCHMARK(BM_GrassFrameCpu)->Unit(benchmark::kMicrosecond);
} // namespace
