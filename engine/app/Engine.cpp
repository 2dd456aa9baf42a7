/*
 * Drives the engine's systems, the scene and the game clock through each frame. A fixed table
 * lists the parts to start, reset and stop, while a separate list, sorted by order(), holds the
 * systems called during frames. A frame advances the clock, runs as many fixed steps as the
 * accumulated time allows, then updates, draws and cleans up, calling the systems between the
 * scene's phases. Both fixed steps and frames refuse to nest.
 */
#include "engine/app/Engine.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/HeapTrim.h"
#include "engine/app/Services.h"
#include "engine/audio/Audio.h"
#include "engine/base/Assert.h"
#include "engine/base/Time.h"
#include "engine/debug/DebugLines.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/task/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <iterator>

namespace eng {
namespace {
std::vector<EngineSystem*>& systems() {
    static std::vector<EngineSystem*> v;
    return v;
}
template <typename Fn>
void eachSystem(Fn&& fn) {
    // A system may add or remove systems while it is called. The copy keeps the loop valid, and
    // the search in the live list skips a system removed in the meantime; one just added waits for
    // the next pass.
    auto copy = systems();
    for (EngineSystem* s : copy)
        if (std::find(systems().begin(), systems().end(), s) != systems().end()) fn(s);
}

// The engine's systems in start order. reset clears a system's state between uses (tests, a
// new game); stop takes the system down. Systems that hold nothing of the platform's (physics,
// animation, particles, debug lines) stay up once started.
struct Part {
    // wanted decides from the caller's choices whether start is called. A null reset or stop means
    // there is nothing to do for that step.
    bool (*wanted)(const EngineParts&);
    bool (*start)();
    void (*reset)();
    void (*stop)();
};
// Wraps an install function that returns nothing so that it fits the table's start pointer and
// counts as a success.
template <void (*F)()>
bool done() {
    F();
    return true;
}
bool always(const EngineParts&) { return true; }
const Part kParts[] = {
    {always, done<Input::install>, Input::reset, Input::uninstall},
    {always, done<Physics::install>, Physics::reset, nullptr},
    {always, done<AnimationSystem::install>, nullptr, nullptr},
    {always, done<ParticleSimulation::install>, nullptr, nullptr},
    {always, done<DebugLines::install>, DebugLines::reset, nullptr},
    {always, done<HeapTrim::install>, [] { HeapTrim::instance().reset(); }, HeapTrim::uninstall},
    {[](const EngineParts& p) { return p.sound; }, Audio::install, nullptr, Audio::shutdown},
    {[](const EngineParts& p) { return p.drawing; }, done<Renderer::install>, nullptr, Renderer::uninstall},
    {[](const EngineParts& p) { return p.ui; }, done<ui::UiSystem::install>, [] { ui::EventSystem::instance().reset(); },
     ui::UiSystem::uninstall},
};
constexpr size_t kPartCount = std::size(kParts);

struct Started {
    bool part[kPartCount] = {};
};
Started& started() {
    static Started s;
    return s;
}
} // namespace

bool Engine::start(const EngineParts& parts) {
    auto& s = started();
    bool ok = true;
    for (size_t i = 0; i < kPartCount; ++i) {
        if (!kParts[i].wanted(parts)) continue;
        // A part that fails does not hold back the ones after it; the result only tells that some
        // wanted part is not up.
        if (kParts[i].start()) s.part[i] = true;
        else ok = false;
    }
    return ok;
}

void Engine::stop() {
    // State is cleared while the systems are still up, before any of them is taken down.
    reset();
    auto& s = started();
    // Counts down without letting the unsigned index pass zero: the test compares i and then
    // lowers it, so the body sees kPartCount - 1 down to 0.
    for (size_t i = kPartCount; i-- > 0;) {
        if (s.part[i] && kParts[i].stop) kParts[i].stop();
        s.part[i] = false;
    }
}

void Engine::addSystem(EngineSystem* s) {
    auto& v = systems();
    if (std::find(v.begin(), v.end(), s) != v.end()) return;
    v.push_back(s);
    // The sort is stable, so systems of equal order run in the order they were added.
    std::stable_sort(v.begin(), v.end(), [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::removeSystem(EngineSystem* s) {
    auto& v = systems();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void Engine::fixedStep() {
    auto& t = Time::state();
    ENG_ASSERT(!t.inFixedStep, "a fixed step run from inside a fixed step");
    t.inFixedStep = true;
    // The clock moves before the scene is called, so components see the time at the end of this
    // step.
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    Scene::current().fixedUpdate();
    eachSystem([](EngineSystem* s) { s->afterFixedStep(); });
    t.inFixedStep = false;
}

void Engine::frame(double realDelta) {
    auto& t = Time::state();
    static bool inFrame = false;
    ENG_ASSERT(!inFrame, "a frame run from inside a frame");
    // Clears the flag on every way out of the frame, an exception included.
    struct Mark {
        bool& on;
        explicit Mark(bool& b) : on(b) { on = true; }
        ~Mark() { on = false; }
    } mark(inFrame);
    if (realDelta < 0) realDelta = 0;
    // A long stall (debugger, loading) counts as at most a third of a second.
    double capped = std::min(realDelta, 1.0 / 3.0);
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    t.realTime += realDelta;
    // Game time uses the capped and scaled delta, while the unscaled delta and real time above
    // keep the full length of a stall.
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.time += t.deltaTime;

    eachSystem([](EngineSystem* s) { s->beginFrame(); });

    t.stepAccumulator += t.deltaTime;
    int steps = 0;
    // Step while a whole step (minus a rounding slack) is due.
    const double slack = 1e-6;
    // With a step of 0.02 s, a delta of 0.05 s from an empty accumulator runs two steps and
    // carries 0.01 s over to the next frame.
    while (t.stepAccumulator + slack >= t.fixedDeltaTime && steps < t.maxStepsPerFrame) {
        t.stepAccumulator -= t.fixedDeltaTime;
        fixedStep();
        ++steps;
    }
    // At the step limit the backlog is dropped, or slow frames would owe ever more steps. With a
    // limit of 5 and a step of 0.02 s, 0.30 s due runs 0.10 s, and the 0.20 s left becomes 0.01 s.
    if (steps == t.maxStepsPerFrame && t.stepAccumulator > t.fixedDeltaTime) t.stepAccumulator = t.fixedDeltaTime * 0.5;
    // The slack lets a step start slightly early, which can leave a tiny negative remainder.
    if (t.stepAccumulator < 0) t.stepAccumulator = 0;

    Scene::current().update();
    TaskHost::tickGlobalHosts();
    eachSystem([](EngineSystem* s) { s->afterUpdate(); });
    Scene::current().lateUpdate();
    eachSystem([](EngineSystem* s) { s->render(); });
    Scene::current().endOfFrame();
    eachSystem([](EngineSystem* s) { s->endFrame(); });
}

void Engine::reset() {
    Scene::resetCurrent();
    Services::resetAll();
    for (size_t i = kPartCount; i-- > 0;)
        if (kParts[i].reset) kParts[i].reset();
    Time::reset();
}

} // namespace eng
