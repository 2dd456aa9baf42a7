#pragma once
#include "effects/magic/MagicBallBase.h"

#include <memory>
#include <vector>

class EffectBaseConfig;

// What a thrown-ball asset and each token it casts share: read from the asset once and copied
// into every token as it is.
struct MagicBall_PhysicSettings {
    // Start speed.
    float force = 2.f;
    // Collider radius.
    float range = 1.f;
    // Reach of the explosion beyond each avatar's body.
    float boomRange = 2.f;
    float mass = 20.f;
    float drag = 0.001f;
    float angularDrag = 0.001f;
    bool useGravity = true;
    std::string effectBeginPath;
    std::string effectEndPath;

    template <typename F>
    void fields(F&& f) {
        f("force", force);
        f("range", range);
        f("boomRange", boomRange);
        f("mass", mass);
        f("drag", drag);
        f("angularDrag", angularDrag);
        f("useGravity", useGravity);
        f("effectBeginPath", effectBeginPath);
        f("effectEndPath", effectEndPath);
    }
};

// The physics kind: a rigid ball thrown along the caster's forward that hits the first avatar of
// another camp it touches and explodes around itself when its time or distance runs out.
class MagicBall_Physic : public MagicBallBase, public MagicBall_PhysicSettings {
public:
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;

    void read(const eng::Fields& f) override;
    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override;
};
