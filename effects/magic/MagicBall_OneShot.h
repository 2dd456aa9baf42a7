#pragma once
#include "effects/magic/MagicBallBase.h"

#include <memory>
#include <vector>

class EffectBaseConfig;
namespace Geometry2D {
class Geometry2DBase;
}

// A ball kind that casts one token carrying the kind's settings, with hit shapes and the
// effects for whoever it hits.
template <class Settings>
class MagicBall_OneShot : public MagicBallBase, public Settings {
public:
    std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> hitJudgeGeomtry;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;

protected:
    // The base fields, the settings, the shapes and the effects (where the shape and effect
    // types are known).
    void readOneShot(const eng::Fields& f) {
        MagicBallBase::read(f);
        f.read<Settings>(*this);
        f.get("hitJudgeGeomtry", hitJudgeGeomtry);
        f.get("effToTarget", effToTarget);
    }
};
