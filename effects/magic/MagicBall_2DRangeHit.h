#pragma once
#include "effects/magic/MagicBallBase.h"

#include <memory>
#include <vector>

class EffectBaseConfig;
namespace Geometry2D {
class Geometry2DBase;
}

// The area kind: animated 2D hit shapes placed once (on a given target, in front of a player
// caster, or at an enemy caster's forecast of its nearest enemy) that judge hits inside time
// windows and end only by time or distance.
class MagicBall_2DRangeHit : public MagicBallBase {
public:
    // Seconds since the cast; hits are judged strictly between the two.
    float hitBeginTime = 0.f;
    float hitEndTime = 0.f;
    // Reach handed to the forecast.
    float ai_logicRange = 2.f;
    std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> hitJudgeGeomtry;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    // More hit windows: (start s, end s).
    std::vector<glm::vec2> addHitClipList;
    // Pushes the struck avatar away from the caster.
    float beatBackSpeed = 0.f;
    bool autoPosition = true;

    void read(const eng::Fields& f) override;
    void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) override;
};
