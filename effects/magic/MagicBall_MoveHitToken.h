#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "effects/magic/MagicBallHitShapes.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/magic/MagicBall_MoveHit.h"

#include <memory>

class MagicBall_MoveHit;

// A straight ball: turned once toward its aim point, then moved along its forward each frame
// while it has a time limit (without one it neither moves nor hits).
class MagicBall_MoveHitToken : public MagicBallToken, public MagicBall_MoveHitSettings {
public:
    std::shared_ptr<MagicBall_MoveHit> m_info;
    MagicBallHitShapes shapes;
    // Count hit rule: hits per avatar, and the update count of the last hit.
    HitRecordTable hitDic;
    int lastHitFrame = 0;
    glm::vec3 targetPos{0.f};

    void ApplyConfigInfo(MagicBallBase& myConfig) override;
    void OnTokenStart() override;
    bool OnTokenUpdate() override;

    // The nearest enemy (in view for a player caster) at its interception point; none keeps the
    // caster's facing.
    void SetMagicBallPos();
    void HitProcess(Avatar* hit_avatar);
};
