#pragma once
#include "core/input/InputInstruct.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class BehaviorConfig;

// What a follow-up trigger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct InputTriggerEffectSettings {
    std::vector<InputInstruct> inputInstruct;
    std::shared_ptr<BehaviorConfig> linkBehavior;
    // Seconds from the effect's start.
    float bestTimePoint = 0.f;
    float linkFadeTime = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("inputInstruct", inputInstruct);
        f("linkBehavior", linkBehavior);
        f("bestTimePoint", bestTimePoint);
        f("linkFadeTime", linkFadeTime);
    }
};

// The asset of a timed follow-up attack ("InputTriggerEffectConfig").
class InputTriggerEffectConfig : public EffectBaseConfig, public InputTriggerEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
