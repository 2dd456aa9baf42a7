// Per-fixed-step cost of the physics world: 200 capsules on a floor.
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
// Measures the engine's fixed step on a crowd of 200 capsules in two states: left to rest, and
// pushed toward the centre before every step. Both benchmarks get a fresh crowd from makeCrowd(),
// which resets the engine first and runs 50 untimed steps, and both reset the engine again when
// done.
constexpr int kCapsules = 200;

std::vector<eng::RigidBody*> makeCrowd() {
    eng::Log::setConsole(false);
    eng::Engine::reset();
    eng::Object* floor = eng::Object::create("Floor");
    // The floor is 1 thick, so its centre at -0.5 puts its top at y = 0, where the capsules'
    // objects are placed.
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->addComponent<eng::BoxCollider>()->setSize({100.f, 1.f, 100.f});
    std::vector<eng::RigidBody*> bodies;
    for (int i = 0; i < kCapsules; ++i) {
        eng::Object* o = eng::Object::create("Capsule");
        // A grid of 20 columns and 10 rows, 1.2 apart: x runs from -12 to 10.8 and z from -6 to
        // 4.8, well inside the 100 by 100 floor.
        o->transform().setPosition({(i % 20) * 1.2f - 12.f, 0.f, (i / 20) * 1.2f - 6.f});
        auto* c = o->addComponent<eng::CapsuleCollider>();
        c->setCenter({0.f, 1.02f, 0.f});
        auto* rb = o->addComponent<eng::RigidBody>();
        rb->setMass(60.f);
        rb->setAngularDrag(0.f);
        rb->setConstraints(80);
        rb->setCollisionDetection(eng::CollisionDetection::ContinuousSpeculative);
        bodies.push_back(rb);
    }
    for (int i = 0; i < 50; ++i) eng::Engine::fixedStep(); // settle
    return bodies;
}

void PhysicsStep200CapsulesResting(benchmark::State& state) {
    makeCrowd();
    for (auto _ : state) eng::Engine::fixedStep();
    state.SetItemsProcessed(state.iterations() * kCapsules);
    eng::Engine::reset();
}
BENCHMARK(PhysicsStep200CapsulesResting)->Unit(benchmark::kMicrosecond);

// Every capsule walks toward the middle each step, as avatars do: nothing sleeps and they crowd.
void PhysicsStep200CapsulesWalking(benchmark::State& state) {
    auto bodies = makeCrowd();
    for (auto _ : state) {
        for (auto* rb : bodies) {
            glm::vec3 p = rb->transform().position();
            glm::vec3 v = eng::safeNormalize(glm::vec3(-p.x, 0.f, -p.z)) * 3.f;
            // Keeps a fall but drops any upward speed: -2 stays -2, while 0.4 becomes 0, so
            // contacts in the crowd cannot carry a capsule upward from step to step.
            v.y = std::min(rb->velocity().y, 0.f);
            rb->setVelocity(v);
        }
        eng::Engine::fixedStep();
    }
    state.SetItemsProcessed(state.iterations() * kCapsules);
    eng::Engine::reset();
}
BENCHMARK(PhysicsStep200CapsulesWalking)->Unit(benchmark::kMicrosecond);
} // namespace
