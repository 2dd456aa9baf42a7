#pragma once
#include "core/input/InputInstruct.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class BehaviorConfig;

// The asset of a timed follow-up attack ("InputTriggerEffectConfig").
class InputTriggerEffectConfig : public EffectBaseConfig {
public:
    std::vector<InputInstruct> inputInstruct;
    std::shared_ptr<BehaviorConfig> linkBehavior;
    // Seconds from the effect's start.
    float bestTimePoint = 0.f;
    float linkFadeTime = 0.f;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
