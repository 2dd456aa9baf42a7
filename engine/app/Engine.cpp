#include "engine/app/Engine.h"

#include "engine/base/Time.h"
#include "engine/object/Scene.h"
#include "engine/task/Task.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<EngineSystem*>& systems() {
    static std::vector<EngineSystem*> v;
    return v;
}
template <typename Fn>
void eachSystem(Fn&& fn) {
    auto copy = systems();
    for (EngineSystem* s : copy)
        if (std::find(systems().begin(), systems().end(), s) != systems().end()) fn(s);
}
} // namespace

void Engine::addSystem(EngineSystem* s) {
    auto& v = systems();
    if (std::find(v.begin(), v.end(), s) != v.end()) return;
    v.push_back(s);
    std::stable_sort(v.begin(), v.end(), [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::removeSystem(EngineSystem* s) {
    auto& v = systems();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void Engine::fixedStep() {
    auto& t = Time::state();
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    Scene::current().fixedUpdate();
    eachSystem([](EngineSystem* s) { s->afterFixedStep(); });
    t.inFixedStep = false;
}

void Engine::frame(double realDelta) {
    auto& t = Time::state();
    if (realDelta < 0) realDelta = 0;
    // A long stall (debugger, loading) counts as at most a third of a second.
    double capped = std::min(realDelta, 1.0 / 3.0);
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    t.realTime += realDelta;
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.time += t.deltaTime;

    eachSystem([](EngineSystem* s) { s->beginFrame(); });

    t.stepAccumulator += t.deltaTime;
    int steps = 0;
    // Step while a whole step (minus a rounding slack) is due.
    const double slack = 1e-6;
    while (t.stepAccumulator + slack >= t.fixedDeltaTime && steps < t.maxStepsPerFrame) {
        t.stepAccumulator -= t.fixedDeltaTime;
        fixedStep();
        ++steps;
    }
    if (steps == t.maxStepsPerFrame && t.stepAccumulator > t.fixedDeltaTime) t.stepAccumulator = t.fixedDeltaTime * 0.5;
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
    Time::reset();
}

} // namespace eng
