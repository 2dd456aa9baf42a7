#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "effects/magic/MagicBallHitShapes.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/magic/MagicBall_TraceAngle.h"

#include <memory>

class MagicBall_TraceAngle;

// A homing ball: each frame it turns toward its target (while the target's node exists) and
// moves along its forward; without a time limit it neither moves nor hits.
class MagicBall_TraceAngleToken : public MagicBallToken, public MagicBall_TraceAngleSettings {
public:
    std::shared_ptr<MagicBall_TraceAngle> m_info;
    MagicBallHitShapes shapes;
    // The target's body-front node.
    eng::Ref<eng::Object> target_trans;
    // Count hit rule: hits per avatar, and the update count of the last hit.
    HitRecordTable hitDic;
    int lastHitFrame = 0;

    void ApplyConfigInfo(MagicBallBase& myConfig) override;
    void OnTokenStart() override;
    bool OnTokenUpdate() override;

    // The nearest enemy (ahead of a player caster); none keeps the caster's rotation.
    void SetMagicBallPos();
    // The turn toward the target when it is more than about 8 degrees off, then one frame's move.
    void FixForward();
    void HitProcess(Avatar* hit_avatar);
};
