#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <glm/glm.hpp>
#include <string>

// The asset of a magic-ball cast ("CastMagicBallEffectConfig"). targetMagicBall is the resource
// name of the ball's asset.
class CastMagicBallEffectConfig : public EffectBaseConfig {
public:
    std::string targetMagicBall;
    // Writes posOffset into the ball asset itself at every cast.
    bool ifOverrideMagicBallConfig = false;
    glm::vec3 posOffset{0.f};

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
