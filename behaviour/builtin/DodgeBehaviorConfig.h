#pragma once
#include "behaviour/curve/AnimationCurve.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"

// The asset of a dodge ("DodgeBehaviorConfig"): a configured behaviour with a speed curve
// ("m_ac", speed factor over normalised time).
class DodgeBehaviorConfig : public BattleBehaviorConfig {
public:
    AnimationCurve m_ac;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    // A DodgeBehavior with this asset applied, carrying configID.
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
