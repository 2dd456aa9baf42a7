// The GPU instanced effects against a plain CPU loop over the same records: the particle box
// of 8 888 embers and a body burst of 600 instances. The GPU cases wait for the GPU every
// iteration (their real time is the GPU's) and report the GPU's own time of the kernel
// ("gpu_us", a timer query); the CPU cases run the kernels' arithmetic on the CPU.
#include "bench/BenchWindow.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/object/Template.h"
#include "render/gpufx/BodyEffect.h"
#include "render/gpufx/GPU_ParticalSystem.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;
constexpr int kParticles = 8888;

struct Stage {
    eng::App* app = nullptr;  // bench_support's window
    GPU_ParticalSystem* embers = nullptr;
    BodyEffect* body = nullptr;
    unsigned query = 0;

    Stage() {
        app = bench_support::openHiddenWindow();
        if (!app) return;
        eng::Object* e = eng::Templates::instantiateNode(json{
            {"name", "Embers"},
            {"components",
             {{{"type", "GPU_ParticalSystem"},
               {"m_cs", "GpuFx/ParticalSystem"},
               {"maxParticalCount", kParticles},
               {"ParticalSpeed", 1.0},
               {"bounds", {{"center", {0, 2, 0}}, {"size", {4, 2, 4}}}},
               {"mesh", {{"shape", "box"}, {"size", {0.05, 0.05, 0.05}}}},
               {"material", "Material/GpuEmbers"}}}}});
        embers = e ? e->getComponent<GPU_ParticalSystem>() : nullptr;
        // The body burst of a monster's death, as its effect template describes it.
        eng::Object* b = eng::Templates::instantiateNode(json{
            {"name", "Burst"},
            {"components",
             {{{"type", "BodyEffect"},
               {"population", 600},
               {"range", 6},
               {"moveFactor", 0.045},
               {"noiseFactor", 0.012},
               {"meshScaleFactor", 0.975},
               {"targetPosition", {{"$ref", "Core"}}},
               {"material", "Material/BodyBurst"},
               {"compute", "GpuFx/BodyEffect"},
               {"mesh", {{"shape", "box"}, {"size", {0.11, 0.11, 0.11}}}},
               {"mesh_shape", {{{"shape", "capsule"}, {"size", {0.9, 1.7, 0.9}}, {"offset", {0, 0.85, 0}}, {"segments", 10}},
                               {{"shape", "sphere"}, {"size", {0.7, 0.7, 0.7}}, {"offset", {0, 1.9, 0}}}}}}}},
            {"children", {{{"name", "Core"}, {"position", {0, 0.9, 0}}}}}});
        body = b ? b->getComponent<BodyEffect>() : nullptr;
        bench_support::lightAndWarmUp({0.f, 3.f, -8.f}, {0.f, 1.f, 0.f});
        glGenQueries(1, &query);
    }
    bool ready() const { return embers && embers->m_cs && body && body->compute; }
};
Stage& stage() {
    static Stage s;
    return s;
}

// The GPU's time of one dispatch, in microseconds.
template <typename F>
double gpuTime(unsigned query, F&& dispatch) {
    glBeginQuery(GL_TIME_ELAPSED, query);
    dispatch();
    glEndQuery(GL_TIME_ELAPSED);
    GLuint64 ns = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
    return static_cast<double>(ns) / 1000.0;
}

void BM_GpuParticleStep(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready()) return state.SkipWithError("no GL context or shader");
    double gpu = 0.0;
    for (auto _ : state)
        gpu += gpuTime(s.query, [&] {
            s.embers->m_cs->Dispatch(s.embers->kernelIndex, GPU_ParticalSystem::GroupCount(kParticles), 1, 1);
        });
    state.counters["gpu_us"] = benchmark::Counter(gpu, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_GpuParticleStep)->UseRealTime();

// The same step for every particle on the CPU.
void BM_CpuParticleLoop(benchmark::State& state) {
    std::vector<GPU_ParticalSystem::ParticalInfo> parts(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        const float f = static_cast<float>(i);
        parts[static_cast<size_t>(i)].posWS = glm::vec4(std::fmod(f * 0.37f, 8.f) - 4.f, std::fmod(f * 0.11f, 4.f), std::fmod(f * 0.23f, 8.f) - 4.f, 1.f);
        parts[static_cast<size_t>(i)].velocity = glm::vec4(0.1f, 1.f, -0.1f, 0.f);
    }
    const glm::vec3 lo(-4.f, 0.f, -4.f), hi(4.f, 4.f, 4.f);
    for (auto _ : state) {
        for (auto& p : parts) {
            glm::vec3 pos = glm::vec3(p.posWS) + glm::vec3(p.velocity) * (1.f / 60.f);
            if (pos.y > hi.y) pos.y = lo.y;
            pos.x = lo.x + std::fmod(pos.x - lo.x + 8.f, 8.f);
            pos.z = lo.z + std::fmod(pos.z - lo.z + 8.f, 8.f);
            p.posWS = glm::vec4(pos, 1.f);
        }
        benchmark::DoNotOptimize(parts.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_CpuParticleLoop);

void BM_GpuBodyEffectStep(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready()) return state.SkipWithError("no GL context or shader");
    const int n = s.body->population;
    double gpu = 0.0;
    for (auto _ : state)
        gpu += gpuTime(s.query, [&] { s.body->compute->Dispatch(s.body->compute->FindKernel("CSMain"), (n + 63) / 64, 1, 1); });
    state.counters["gpu_us"] = benchmark::Counter(gpu, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GpuBodyEffectStep)->UseRealTime();

// The body kernel's push, noise-free, on the CPU over 600 records of 88 bytes.
void BM_CpuBodyEffectLoop(benchmark::State& state) {
    std::vector<BodyEffect::MeshProperties> props(600);
    for (size_t i = 0; i < props.size(); ++i) props[i].mat = glm::mat4(1.f), props[i].mat[3] = glm::vec4(std::sin(float(i)), float(i) * 0.003f, std::cos(float(i)), 1.f);
    const glm::vec3 pusher(0.f, 0.9f, 0.f);
    for (auto _ : state) {
        for (auto& m : props) {
            glm::vec3 p(m.mat[3]);
            const glm::vec3 away = p - pusher;
            const float d2 = glm::dot(away, away);
            const glm::vec3 dir = d2 > 1e-8f ? away / std::sqrt(d2) : glm::vec3(0.f, 1.f, 0.f);
            p += dir * 0.045f / (0.25f + d2);
            const float sc = m.mat[0][0] * 0.975f;
            m.mat = glm::mat4(sc);
            m.mat[3] = glm::vec4(p, 1.f);
        }
        benchmark::DoNotOptimize(props.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(props.size()));
}
BENCHMARK(BM_CpuBodyEffectLoop);

// A whole frame with both effects simulated and drawn (one dispatch and one indirect draw each).
void BM_FrameWithGpuEffects(benchmark::State& state) {
    if (!stage().ready()) return state.SkipWithError("no GL context or shader");
    bench_support::runFrames(state);
}
BENCHMARK(BM_FrameWithGpuEffects)->UseRealTime();
} // namespace
