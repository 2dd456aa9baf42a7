#pragma once
#include "combat/avatar/StiffLevel.h"
#include "effects/framework/EffectBase.h"
#include "effects/simple/CastMagicBallEffectConfig.h"

#include <glm/glm.hpp>
#include <string>

// Casts its magic ball from the carrier when it starts; the tokens share this effect's process
// data, with no toughness damage and stagger level L0, and home on its magicBallTarget.
class CastMagicBallEffect : public EffectBase, public CastMagicBallEffectSettings {
public:
    // No asset sets these.
    StiffLevel stiffLevel = StiffLevel::L0;
    int toughnessDispel = 0;

    void OnEffectStart(Avatar* carrier) override;
};
