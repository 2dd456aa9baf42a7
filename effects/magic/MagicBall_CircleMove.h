#pragma once
#include "effects/magic/MagicBallBase.h"

#include <memory>
#include <vector>

class Avatar;
class EffectBaseConfig;
class MagicBall_CircleMoveToken;
namespace Geometry2D {
class Geometry2DBase;
}

// What a ring asset and each token it casts share: read from the asset once and copied
// into every token as it is.
struct MagicBall_CircleMoveSettings {
    // Radians per second along the circle.
    float roundSpeed = 1.f;
    // Units per battle frame along the start direction.
    float shotSpeed = 1.f;
    // Seconds over which a ball blends from its flight onto the circle.
    float smoothLerpTime = 1.f;
    float circleRange = 3.f;
    std::string effectBeginPath;
    std::string effectEndPath;
    glm::vec3 hitEffectOffset{0.f};

    template <typename F>
    void fields(F&& f) {
        f("roundSpeed", roundSpeed);
        f("shotSpeed", shotSpeed);
        f("smoothLerpTime", smoothLerpTime);
        f("circleRange", circleRange);
        f("effectBeginPath", effectBeginPath);
        f("effectEndPath", effectEndPath);
        f("hitEffectOffset", hitEffectOffset);
    }
};

// The orbiting kind: tokenCount balls fan out over the half circle in front of the caster and
// settle on a circle around it; each ends at its first hit, and a new cast of the same asset
// replaces the whole ring.
class MagicBall_CircleMove : public MagicBallBase, public MagicBall_CircleMoveSettings {
public:
    int tokenCount = 3;
    std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> hitJudgeGeomtry;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    // The caster's turn about the vertical axis, written at each cast.
    glm::mat4 rotation{1.f};

    void read(const eng::Fields& f) override;
    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override;
    // Ball index of the ring: its start direction and its phase on the circle.
    std::unique_ptr<MagicBall_CircleMoveToken> CreateOneToken(int index, Avatar* caster);
};
