#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <glm/glm.hpp>

// What a particle asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct AddParticleEffectSettings {
    // Euler degrees; each axis turns by a uniform angle between the two.
    glm::vec3 maxRotationRange{0.f};
    glm::vec3 minRotationRange{0.f};

    template <typename F>
    void fields(F&& f) {
        f("maxRotationRange", maxRotationRange);
        f("minRotationRange", minRotationRange);
    }
};

// The asset of a particle effect ("AddParticleEffectConfig"): the visual's random turn range.
class AddParticleEffectConfig : public EffectBaseConfig, public AddParticleEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
