#pragma once
#include "effects/magic/MagicBall_OneShot.h"

#include <glm/glm.hpp>
#include <string>

// What a straight-ball asset and each token it casts share: read from the asset once and copied
// into every token as it is.
struct MagicBall_MoveHitSettings {
    // End visual offset: x along the ball's forward, z along its right.
    glm::vec3 hitEffectOffset{0.f};
    float ai_logicRange = 2.f;
    // Units per second.
    float speed = 2.f;
    std::string effectBeginPath;
    std::string effectEndPath;

    template <typename F>
    void fields(F&& f) {
        f("hitEffectOffset", hitEffectOffset);
        f("ai_logicRange", ai_logicRange);
        f("speed", speed);
        f("effectBeginPath", effectBeginPath);
        f("effectEndPath", effectEndPath);
    }
};

// The straight kind: one ball aimed once at the point where it meets its target, flying
// straight at speed and ending at its first hit.
class MagicBall_MoveHit : public MagicBall_OneShot<MagicBall_MoveHitSettings> {
public:
    void read(const eng::Fields& f) override;
    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override;
};
