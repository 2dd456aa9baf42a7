#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <glm/glm.hpp>
#include <string>

// What a magic-ball cast asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct CastMagicBallEffectSettings {
    std::string targetMagicBall;
    // Writes posOffset into the ball asset itself at every cast.
    bool ifOverrideMagicBallConfig = false;
    glm::vec3 posOffset{0.f};

    template <typename F>
    void fields(F&& f) {
        f("targetMagicBall", targetMagicBall);
        f("ifOverrideMagicBallConfig", ifOverrideMagicBallConfig);
        f("posOffset", posOffset);
    }
};

// The asset of a magic-ball cast ("CastMagicBallEffectConfig"). targetMagicBall is the resource
// name of the ball's asset.
class CastMagicBallEffectConfig : public EffectBaseConfig, public CastMagicBallEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
