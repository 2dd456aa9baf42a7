// Per-component cost of the object model's frame calls.
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

#include <benchmark/benchmark.h>

namespace {
// Times engine frames over 10 000 objects, each with one component whose callbacks only bump a
// counter, so the time is nearly all the engine's own. The engine is reset before and after the
// run.
class Counter : public eng::Component {
public:
    int n = 0;

protected:
    void update() override { ++n; }
    void fixedUpdate() override { ++n; }
};

void FrameCalls10kComponents(benchmark::State& state) {
    eng::Log::setConsole(false);
    eng::Engine::reset();
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        auto* o = eng::Object::create("C");
        o->addComponent<Counter>();
    }
    for (auto _ : state) {
        eng::Engine::frame(0.02);  // one fixed step and one frame call each
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The rate is components per second, and inverting it gives seconds per component: a 1 ms
    // frame yields 1e-7, or 100 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    eng::Engine::reset();
}
BENCHMARK(FrameCalls10kComponents)->Unit(benchmark::kMicrosecond);
} // namespace
