#pragma once
#include "effects/framework/EffectBase.h"
#include "combat/avatar/StiffLevel.h"

#include <glm/glm.hpp>
#include <string>

// Casts its magic ball from the carrier when it starts; the tokens share this effect's process
// data, with no toughness damage and stagger level L0, and home on its magicBallTarget.
class CastMagicBallEffect : public EffectBase {
public:
    std::string targetMagicBall;
    bool ifOverrideMagicBallConfig = false;
    glm::vec3 posOffset{0.f};
    // No asset sets these.
    StiffLevel stiffLevel = StiffLevel::L0;
    int toughnessDispel = 0;

    void OnEffectStart(Avatar* carrier) override;
};
