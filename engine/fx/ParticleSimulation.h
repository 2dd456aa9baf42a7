#pragma once
#include "engine/app/Engine.h"

namespace eng {

// Steps every enabled particle system once per rendered frame by the scaled frame time, after
// the frame calls and tasks (so emitters placed in this frame emit from their new place).
// Installs itself with the first particle system.
class ParticleSimulation : public EngineSystem {
public:
    static void install();
    void afterUpdate() override;
};

} // namespace eng
