// Cost of a walled block field: laying it out once (noise, columns, cutting into batches of
// 1023) and, per frame, drawing the prepared batches (one draw per batch, no list work).
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "world/block/BlockFieldPainters.h"

#include <benchmark/benchmark.h>

namespace {
// The object is switched off before the component is added, so the noise, mesh and material are
// all in place before anything activates it. FieldLayout leaves it off and calls RefreshData
// itself.
VolumRandomMap* makeField() {
    eng::Log::setConsole(false);
    eng::Engine::reset();
    eng::Object* o = eng::Object::create("Field");
    o->setActive(false);
    auto* f = o->addComponent<VolumRandomMap>();
    eng::Image noise(32, 32);
    // 37 shares no factor with 256, so each run of 256 pixels holds every red value once: pixel 7
    // gets 259 % 256 = 3. The pattern is the same in every run.
    for (int i = 0; i < 32 * 32; ++i) noise.pixels()[static_cast<size_t>(i)] = glm::u8vec4(static_cast<uint8_t>((i * 37) % 256), 0, 0, 255);
    f->seedPic = noise;
    eng::MeshBuilder b;
    b.box(glm::vec3(1.f), glm::vec4(1.f));
    f->m_mesh = b.build("block");
    f->m_mat = std::make_shared<eng::Material>(eng::Shader::find("Lit"), "block");
    return f;
}

void FieldLayout(benchmark::State& state) {
    VolumRandomMap* f = makeField();
    for (auto _ : state) {
        f->RefreshData();
        benchmark::DoNotOptimize(f->drawListAssemble.size());
    }
    // Makes the reported rate one of drawList entries, not of whole layouts.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f->drawList.size()));
}
BENCHMARK(FieldLayout);

void FieldFrameDraw(benchmark::State& state) {
    VolumRandomMap* f = makeField();
    // Switched on before the timed loop, which only reads the prepared batches and never calls
    // RefreshData.
    f->object()->setActive(true);
    int draws = 0;
    for (auto _ : state) draws += GPU_InstancePainter::SafeDraw(f->m_mat, f->m_mesh, f->drawListAssemble);
    benchmark::DoNotOptimize(draws);
    state.counters["batches"] = static_cast<double>(f->drawListAssemble.size());
}
BENCHMARK(FieldFrameDraw);
} // namespace
