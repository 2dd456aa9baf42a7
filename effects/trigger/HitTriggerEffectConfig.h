#pragma once
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

// The asset of a strike-back trigger ("HitTriggerEffectConfig").
class HitTriggerEffectConfig : public EffectBaseConfig {
public:
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
