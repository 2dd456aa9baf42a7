#pragma once
#include "behaviour/curve/AnimationCurve.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"

// What a dodge asset and every dodge made from it share.
struct DodgeBehaviorSettings {
    // Speed factor over normalised time.
    AnimationCurve m_ac;

    template <typename F>
    void fields(F&& f) {
        f("m_ac", m_ac);
    }
};

// The asset of a dodge ("DodgeBehaviorConfig"): a configured behaviour with a speed curve
// ("m_ac", speed factor over normalised time).
class DodgeBehaviorConfig : public BattleBehaviorConfig, public DodgeBehaviorSettings {
public:
    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    // A DodgeBehavior with this asset applied, carrying configID.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
