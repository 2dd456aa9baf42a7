#pragma once
#include "effects/magic/MagicBallBase.h"

#include <memory>
#include <vector>

class EffectBaseConfig;

// The physics kind: a rigid ball thrown along the caster's forward that hits the first avatar of
// another camp it touches and explodes around itself when its time or distance runs out.
class MagicBall_Physic : public MagicBallBase {
public:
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
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::string effectBeginPath;
    std::string effectEndPath;

    void read(const eng::Fields& f) override;
    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override;
};
