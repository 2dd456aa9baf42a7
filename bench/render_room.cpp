// The renderer's own time per frame in a room with 30 animated avatars swinging trails, the
// game's render features (anti-aliasing, copies, the area effect), bloom, fog, a lightmapped
// floor and shallow water. Each iteration draws the frame for real (its draw calls and state
// changes are the counters), then draws it again as a counting pass with every GL entry point
// stubbed out (bench/NullGl.h): the main thread's CPU time of that pass is our code alone,
// without the software driver. "frame_cpu_ms" is the real frame's main-thread CPU time, our
// code and the driver's front end together, for comparison. scripts/bench-check counts the
// instructions of the counting pass, and the shader invocations of RoomShading.
#include "bench/BenchWindow.h"
#include "bench/Counted.h"
#include "bench/NullGl.h"
#include "bench/ShaderInvocations.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelAsset.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/PostProcessVolume.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/resource/Resources.h"
#include "world/water/DynamicWater.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ctime>

namespace {
// A room's baked map holds a chart per face of that room; laid over this floor it would scatter
// them. The floor gets a smooth map of the same light instead: the baked map's mean, a little
// brighter at the middle.
std::shared_ptr<eng::Texture> floorLightmap(eng::Texture& baked) {
    const eng::Image source = baked.read();
    glm::dvec4 sum(0.0);
    size_t n = 0;
    for (const glm::u8vec4& p : source.pixels())
        if (p.a > 0) sum += glm::dvec4(p), ++n;
    const glm::dvec4 mean = n ? sum / double(n) : glm::dvec4(128.0, 128.0, 128.0, 255.0);
    constexpr int kSize = 32;
    eng::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = (x + 0.5) / kSize - 0.5, v = (y + 0.5) / kSize - 0.5;
            const double k = 1.1 - 0.8 * (u * u + v * v);
            const glm::dvec3 c = glm::clamp(glm::dvec3(mean) * k, 0.0, 255.0);
            img.pixels()[static_cast<size_t>(y * kSize + x)] = glm::u8vec4(glm::u8vec3(c), static_cast<uint8_t>(mean.a));
        }
    return eng::Texture::fromImage(std::move(img), "BenchFloorLightmap");
}

std::vector<eng::SubMesh> subMeshesOf(const eng::Mesh& m) {
    std::vector<eng::SubMesh> parts;
    for (size_t i = 0; i < m.subMeshCount(); ++i) parts.push_back(m.subMesh(i));
    return parts;
}

constexpr int kAvatars = 30;

struct Room {
    eng::App* app = nullptr;  // bench_support's window
    std::vector<eng::Object*> pivots;
    bool ready = false;

    Room(int width, int height) {
        app = bench_support::openHiddenWindow(width, height);
        if (!app) return;
        if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
            features->addTo(*eng::Renderer::instance());
        auto floor = eng::ModelAsset::load("Models/Floor/Floor");
        auto player = eng::ModelAsset::load("Models/Player/Player");
        auto baked = eng::Texture::load("Textures/Lightmaps/TrainingGround");
        auto lightmap = baked ? floorLightmap(*baked) : nullptr;
        if (!floor || !player) return;
        eng::Object* ground = floor->instantiate();
        if (lightmap) {
            eng::RenderSettings::lightmaps.push_back({lightmap, nullptr, nullptr});
            for (auto* r : ground->getComponentsInChildren<eng::MeshRenderer>()) {
                r->lightmapIndex = 0;
                r->lightmapScaleOffset = {1.f, 1.f, 0.f, 0.f};  // the floor fills its map
                // The map is read through the floor's own uvs.
                if (const auto& m = r->mesh(); m && !m->hasUV1()) {
                    auto own = std::make_shared<eng::Mesh>(m->name());
                    std::vector<eng::Vertex> v = m->vertices();
                    for (auto& x : v) x.uv1 = x.uv;
                    own->set(std::move(v), m->indices());
                    own->setSubMeshes(subMeshesOf(*m));
                    own->setHasUV1(true);
                    r->setMesh(own);
                }
            }
        }
        eng::RenderSettings::fog = true;
        eng::RenderSettings::fogMode = eng::FogMode::Linear;
        eng::RenderSettings::fogStartDistance = 10.f;
        eng::RenderSettings::fogEndDistance = 40.f;
        auto trailMat = eng::Material::load("Models/Materials/WeaponTrail");
        const char* states[] = {"Run", "Idle", "Attack1", "Walk", "HeavyAttack", "Dodge", "Stiff"};
        for (int i = 0; i < kAvatars; ++i) {
            eng::Object* o = player->instantiate();
            o->setLayer(8);
            o->transform().setPosition({(i % 6 - 2.5f) * 1.8f, 0.f, (i / 6) * 1.8f - 3.f});
            if (auto* a = o->getComponent<eng::Animator>()) a->play(states[i % 7], 0, static_cast<float>(i % 5) * 0.2f);
            // A blade held 0.6 from a pivot at hand height: turning the pivot swings it.
            eng::Object* pivot = eng::Object::create("Pivot", o);
            pivot->transform().setLocalPosition({0.f, 1.f, 0.f});
            eng::Object* sword = eng::Object::create("Sword", pivot);
            sword->transform().setLocalPosition({0.f, 0.f, 0.6f});
            eng::Object* base = eng::Object::create("Base", sword);
            base->transform().setLocalPosition({0.f, 0.f, 0.3f});
            eng::Object* tip = eng::Object::create("Tip", sword);
            tip->transform().setLocalPosition({0.f, 0.f, 1.2f});
            sword->setActive(false);
            auto* trail = sword->addComponent<MeleeWeaponTrail>();
            trail->_base = base;
            trail->_tip = tip;
            trail->_material = trailMat;
            trail->_lifeTime = 0.3f;
            trail->_colors = {glm::vec4(1.f, 1.f, 1.f, 0.8f), glm::vec4(0.4f, 0.6f, 1.f, 0.f)};
            sword->setActive(true);
            pivots.push_back(pivot);
        }
        eng::Object* water = eng::Object::create("Water");
        water->setActive(false);
        water->transform().setPosition({0.f, 0.05f, 0.f});
        water->addComponent<eng::MeshRenderer>()->setSharedMaterial(
            std::make_shared<eng::Material>(eng::Shader::find("Water"), "Water"));
        auto* w = water->addComponent<ShallowWater>();
        w->m_CustomOrthographicRender.bounds.size = {32.f, 4.f, 32.f};
        w->m_CustomOrthographicRender.rt_width = 256;
        w->m_CustomOrthographicRender.meshDensity = 1;  // as the rooms' shallows: a flat surface needs no more
        w->m_CustomOrthographicRender.renderLayer = eng::Camera::layerBit(8);
        water->setActive(true);
        auto* volume = eng::Object::create("Volume")->addComponent<eng::PostProcessVolume>();
        volume->profile.bloom = std::make_unique<eng::BloomSettings>();
        volume->profile.bloom->active = true;
        bench_support::lightAndWarmUp({0.f, 8.f, -12.f}, {0.f, 0.f, 2.f});
        ready = true;
    }
};

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The room of the process, opened at the size the first benchmark that runs asks for.
Room& room(int width, int height) {
    static Room r(width, height);
    return r;
}

// The swinging room's frames, each drawn for real and then as the counting pass. With
// `timeReal`, the real frame's renderer is drawn and timed once more, for frame_cpu_ms.
void swingingFrames(benchmark::State& state, bool timeReal, int width = 960, int height = 540) {
    Room& r = room(width, height);
    if (!r.ready) {
        state.SkipWithError("no GL context or models");
        return;
    }
    float angle = 0.f;
    double frameCpu = 0.0;
    for (auto _ : state) {
        // Swings to and fro, so every trail keeps sampling.
        angle += 0.3f;
        const float swing = 1.2f * std::sin(angle);
        for (eng::Object* p : r.pivots) p->transform().setLocalRotation(eng::yawRotation(swing));
        eng::Engine::frame(1.0 / 60.0);  // updates, trails and water; draws once
        glFinish();
        if (timeReal) {
            const double t0 = threadSeconds();
            eng::Renderer::instance()->render();
            frameCpu += threadSeconds() - t0;
            glFinish();
        }
        bench_support::nullGl(true);
        const double t2 = threadSeconds();
        {
            bench_support::Counted counted;
            eng::Renderer::instance()->render();
        }
        const double t3 = threadSeconds();
        bench_support::nullGl(false);
        state.SetIterationTime(t3 - t2);
    }
    const double n = std::max<double>(1.0, static_cast<double>(state.iterations()));
    const eng::RenderStats& st = eng::Renderer::instance()->stats();
    state.counters["draws"] = st.drawCalls;
    state.counters["state_changes"] = st.stateChanges;
    state.counters["shadow_draws"] = st.shadowDraws;
    state.counters["cameras"] = st.cameras;
    if (timeReal) state.counters["frame_cpu_ms"] = frameCpu * 1e3 / n;
}

void RendererCpuPerFrameIn30AvatarRoom(benchmark::State& state) { swingingFrames(state, true); }
BENCHMARK(RendererCpuPerFrameIn30AvatarRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

// What scripts/bench-check counts: two frames' counting passes, in a small window when it runs
// first (the real frames before them are slow under callgrind, the more so the more pixels).
void RendererCountingPassIn30AvatarRoom(benchmark::State& state) { swingingFrames(state, false, 320, 180); }
BENCHMARK(RendererCountingPassIn30AvatarRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// What the room's frames shade at 1280 × 720 (bench/ShaderInvocations.h), for scripts/bench-check;
// with GAME_SHOTS_DIR set, the last frame is kept there as room.png.
void RoomShading(benchmark::State& state) {
    Room& r = room(1280, 720);
    if (!r.ready || !bench_support::ShaderInvocations::available()) {
        state.SkipWithError("no GL context with pipeline statistics, or no models");
        return;
    }
    bench_support::ShaderInvocations counter;
    float angle = 0.f;
    for (auto _ : state) {
        angle += 0.3f;
        for (eng::Object* p : r.pivots) p->transform().setLocalRotation(eng::yawRotation(1.2f * std::sin(angle)));
        counter.begin();
        eng::Engine::frame(1.0 / 60.0);
        counter.end();
    }
    counter.report(state);
    if (const char* dir = std::getenv("GAME_SHOTS_DIR"))
        eng::Renderer::instance()->readScreen().writePng(std::filesystem::path(dir) / "room.png");
}
BENCHMARK(RoomShading)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
