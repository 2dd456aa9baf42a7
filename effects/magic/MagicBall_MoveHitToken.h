#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "effects/magic/MagicBallHitShapes.h"
#include "effects/magic/MagicBallToken.h"

#include <memory>

class MagicBall_MoveHit;

// A straight ball: turned once toward its aim point, then moved along its forward each frame
// while it has a time limit (without one it neither moves nor hits).
class MagicBall_MoveHitToken : public MagicBallToken {
public:
    std::shared_ptr<MagicBall_MoveHit> m_info;
    std::string effectBeginPath;
    std::string effectEndPath;
    float speed = 2.f;
    MagicBallHitShapes shapes;
    float ai_logicRange = 2.f;
    // Count hit rule: hits per avatar, and the update count of the last hit.
    HitRecordTable hitDic;
    int lastHitFrame = 0;
    glm::vec3 hitEffectOffset{0.f};
    glm::vec3 targetPos{0.f};

    void ApplyConfigInfo(MagicBallBase& myConfig) override;
    void OnTokenStart() override;
    bool OnTokenUpdate() override;
    void OnTokenEnd() override;

    // The nearest enemy (in view for a player caster) at its interception point; none keeps the
    // caster's facing.
    void SetMagicBallPos();
    float current01Time() const;
    void HitProcess(Avatar* hit_avatar);
};
