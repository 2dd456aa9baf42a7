#pragma once
#include "effects/magic/MagicBall_OneShot.h"

#include <glm/glm.hpp>
#include <string>

// What a homing-ball asset and each token it casts share: read from the asset once and copied
// into every token as it is.
struct MagicBall_TraceAngleSettings {
    // End visual offset: x along the ball's forward, y up, z along its right.
    glm::vec3 hitEffectOffset{0.f};
    // Units per second.
    float speed = 2.f;
    // Share of the turn onto the target per frame (1 or more turns at once).
    float angleSpeed = 2.f;
    std::string effectBeginPath;
    std::string effectEndPath;

    template <typename F>
    void fields(F&& f) {
        f("hitEffectOffset", hitEffectOffset);
        f("speed", speed);
        f("angleSpeed", angleSpeed);
        f("effectBeginPath", effectBeginPath);
        f("effectEndPath", effectEndPath);
    }
};

// The homing kind: a ball that turns toward its target's body front while it flies and ends at
// its first hit.
class MagicBall_TraceAngle : public MagicBall_OneShot<MagicBall_TraceAngleSettings> {
public:
    void read(const eng::Fields& f) override;
    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override;
};
