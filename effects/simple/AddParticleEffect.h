#pragma once
#include "effects/framework/EffectBase.h"
#include "effects/simple/AddParticleEffectConfig.h"

#include <glm/glm.hpp>

// Shows its visual for effectDuration, and a second copy for the effect's own duration, both
// placed in the carrier's frame, turned at random about their own axes and sized to
// effectsTemplateScale.
class AddParticleEffect : public EffectBase, public AddParticleEffectSettings {
public:

    void OnEffectStart(Avatar* carrier) override;
    void EffectParticleObjEnable(eng::Object* visual) override;
};
