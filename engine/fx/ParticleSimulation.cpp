#include "engine/fx/ParticleSimulation.h"

#include "engine/base/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace eng {

void ParticleSimulation::install() {
    static ParticleSimulation& system = *new ParticleSimulation;
    static bool done = false;
    if (done) return;
    done = true;
    Engine::addSystem(&system);
}

void ParticleSimulation::afterUpdate() {
    const float dt = Time::deltaTime();
    // Simulating calls no game code, so the list cannot change under the walk.
    for (ParticleSystem* p : ParticleSystem::active()) p->simulate(dt);
}

} // namespace eng
