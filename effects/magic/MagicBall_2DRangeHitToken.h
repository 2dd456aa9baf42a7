#pragma once
#include "effects/magic/MagicBallHitShapes.h"
#include "effects/magic/MagicBallToken.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class MagicBall_2DRangeHit;

// An area on the ground: its shapes follow the visual (or an empty anchor) and hit avatars of
// other camps by the interval hit rule while a hit window is open.
class MagicBall_2DRangeHitToken : public MagicBallToken {
public:
    // Name of the empty anchor used when the asset has no visual.
    static constexpr const char* emptyAnchorName = "MagicBall_2DRangeHitToken_empty";

    std::vector<glm::vec2> addHitClipList;
    std::shared_ptr<MagicBall_2DRangeHit> m_info;
    glm::vec4 posOffsetV4{0.f, 0.f, 0.f, 1.f};
    MagicBallHitShapes shapes;
    float ai_logicRange = 2.f;
    float hitBeginTime = 0.f;
    float hitEndTime = 0.f;
    float beatBackSpeed = 0.f;

    void ApplyConfigInfo(MagicBallBase& myConfig) override;
    void OnTokenStart() override;
    // Judges hits inside the windows; never ends the token.
    bool OnTokenUpdate() override;

    void SetMagicBallPos();
    bool IfInAddHitTime() const;
    void DoHitJudge();
    void HitProcess(Avatar* hit_avatar);
};
