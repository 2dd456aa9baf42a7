#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "effects/magic/MagicBallHitShapes.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/magic/MagicBall_CircleMove.h"

#include <memory>

class MagicBall_CircleMove;

// One ball of a ring: it flies out along beginDir and blends onto its place on the circle
// around the caster; it ends at its first hit or when its caster is gone.
class MagicBall_CircleMoveToken : public MagicBallToken, public MagicBall_CircleMoveSettings {
public:
    // Identity of the asset that cast it.
    int configID = 0;
    glm::vec3 beginDir{0.f};
    // Phase on the circle, radians.
    float offsetAngle = 0.f;
    std::shared_ptr<MagicBall_CircleMove> m_info;
    MagicBallHitShapes shapes;
    // Global battle frame of the cast.
    int shotFrame = 0;
    // The caster's node, the circle's centre.
    eng::Ref<eng::Object> roundTransform;
    // Count hit rule: an avatar is hit at most once.
    HitRecordTable hitDic;
    int lastHitFrame = 0;

    void ApplyConfigInfo(MagicBallBase& myConfig) override;
    void OnTokenStart() override;
    bool OnTokenUpdate() override;

    glm::vec3 GetCurrentFrameTargetPos() const;
    void HitProcess(Avatar* hit_avatar);
};
