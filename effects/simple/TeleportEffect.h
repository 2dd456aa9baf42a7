#pragma once
#include "effects/framework/EffectBase.h"
#include "effects/simple/TeleportEffectConfig.h"

#include <glm/glm.hpp>

// At start the carrier jumps behind the nearest enemy in front of it (within teleportDistance
// in a 45-degree cone, or within a fifth of it anywhere ahead) and faces it, or else straight
// forward by teleportDistance; with ifTeleportBack it returns at the end.
class TeleportEffect : public EffectBase, public TeleportEffectSettings {
public:
    glm::vec3 oldForward{0.f, 0.f, 1.f};
    glm::vec3 oldPos{0.f};

    void OnEffectStart(Avatar* carrier) override;
    void OnEffectEnd() override;

    // The nearest avatar the carrier is hostile to in the cone ahead of it, or none.
    Avatar* FindTarget(Avatar& carrier) const;
};
