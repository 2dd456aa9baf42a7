// Filling the light grid of 256 point lights (a 32 x 32 grid of 1-unit cells): the cluster
// area's own step (upload, kernel, waited for on the GPU; the kernel's GPU time as a counter)
// against a plain CPU loop over the same lights that fills the same cells.
#include "bench/BenchWindow.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "render/cluster/WorldSpaceClusterArea.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <epoxy/gl.h>

namespace {
using namespace ClusterRender;
constexpr int kLights = 256;
constexpr int kGrid = 32;

// Built once by stage() and shared by both benchmarks, so the two fills work on the same lights.
// When ready is false they must skip, since area may be null.
struct Stage {
    eng::App* app = nullptr;  // bench_support's window
    PointLightClusterArea* area = nullptr;
    std::vector<CPointLightInfo> lights;
    bool ready = false;

    Stage() {
        app = bench_support::openHiddenWindow();
        if (!app) return;
        uint32_t seed = 7;
        // A fixed seed gives the same lights in every run. The product wraps at 32 bits, and the
        // top 24 bits divided by 2^24 give a value from 0 to just under 1, exact in a float. The
        // first call turns 7 into 1025555898, which yields about 0.239, so the first light has x
        // near 7.64.
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kLights; ++i) {
            eng::Object* o = eng::Object::create("Light");
            // Off while its values are set, so that activation already finds the position, range
            // and colour.
            o->setActive(false);
            o->transform().setPosition({rnd() * kGrid, 1.f, rnd() * kGrid});
            auto* a = o->addComponent<PointLightAgent>();
            a->range = 1.f + rnd() * 3.f;
            a->m_color = {rnd(), rnd(), rnd(), 1.f};
            o->setActive(true);
        }
        eng::Object* o = eng::Object::create("Area");
        o->setActive(false);
        area = o->addComponent<PointLightClusterArea>();
        area->width = area->height = kGrid;
        area->ifUpdateCustomBufferEveryframe = true;
        area->m_cs = eng::ComputeShader::load("PointLightCluster");
        o->setActive(true);
        area->RebuildClusterInfo();
        area->RefreshClusterInfo();
        glFinish();
        // Copied after the refresh, so the CPU loop reads the area's own light list; the size test
        // below rejects a stage where the list does not hold every light.
        lights = area->tempArray;
        ready = area->m_cs && lights.size() == kLights;
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void BM_ClusterFillGpu(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no GL context or no kernel");
        return;
    }
    GLuint query = 0;
    glGenQueries(1, &query);
    double gpuNs = 0.0;
    for (auto _ : state) {
        glBeginQuery(GL_TIME_ELAPSED, query);
        s.area->RefreshClusterInfo();
        glEndQuery(GL_TIME_ELAPSED);
        // Makes the iteration's wall time include the GPU's work and not just the issuing of
        // commands.
        glFinish();
        GLuint64 ns = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
        gpuNs += static_cast<double>(ns);
    }
    glDeleteQueries(1, &query);
    // The mean per iteration: 5 000 000 ns over 100 iterations gives 50.
    state.counters["gpu_us"] = benchmark::Counter(gpuNs / 1000.0 / static_cast<double>(state.iterations()));
    state.counters["lights"] = kLights;
}
BENCHMARK(BM_ClusterFillGpu)->Unit(benchmark::kMicrosecond);

// The kernel's rule on the CPU: strength sum and the three strongest lights of every cell.
void BM_ClusterFillCpuLoop(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no GL context or no kernel");
        return;
    }
    std::vector<glm::vec4> cells(kGrid * kGrid);
    // Half the diagonal of a 1-unit cell, so a light that reaches only a corner of the cell is not
    // dropped by the test against its centre.
    const float half = 0.7071f;
    for (auto _ : state) {
        for (int row = 0; row < kGrid; ++row)
            for (int col = 0; col < kGrid; ++col) {
                const glm::vec2 c(col + 0.5f, row + 0.5f);
                float sum = 0.f;
                glm::vec3 best(-1.f), idx(0.f);
                for (size_t i = 0; i < s.lights.size(); ++i) {
                    const CPointLightInfo& l = s.lights[i];
                    const float d = glm::length(glm::vec2(l.pos.x, l.pos.z) - c);
                    // Dropping ranges of zero or less also protects the division below.
                    if (l.range <= 0.f || d > l.range + half) continue;
                    // The clamp matters for lights kept by the extra half diagonal: with range 2
                    // and distance 2.5 the raw value is -0.25, which squaring would turn into a
                    // positive strength.
                    const float fall = std::clamp(1.f - d / l.range, 0.f, 1.f);
                    const float v = l.intensity * fall * fall;
                    sum += v;
                    // The small distance term only affects ranking: among lights of equal
                    // strength, even zero, the nearer wins. It stays out of the sum.
                    const float key = v + 1e-4f / (1.f + d);
                    // Numbered from 1, so 0 marks an empty slot.
                    const float id = static_cast<float>(i + 1);
                    // Inserts into a descending top three, shifting keys and numbers together: 0.4
                    // against 0.5, 0.3, 0.2 leaves 0.5, 0.4, 0.3. The strict comparison keeps the
                    // earlier light on a tie.
                    if (key > best.x) {
                        best = {key, best.x, best.y};
                        idx = {id, idx.x, idx.y};
                    } else if (key > best.y) {
                        best = {best.x, key, best.y};
                        idx = {idx.x, id, idx.y};
                    } else if (key > best.z) {
                        best.z = key;
                        idx.z = id;
                    }
                }
                cells[static_cast<size_t>(row * kGrid + col)] = glm::vec4(sum, idx);
            }
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
    state.counters["lights"] = kLights;
}
BENCHMARK(BM_ClusterFillCpuLoop)->Unit(benchmark::kMicrosecond);
} // namespace
