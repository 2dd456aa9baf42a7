#pragma once
#include "effects/framework/EffectBaseConfig.h"
#include "effects/trigger/DamageTriggerType.h"

#include <memory>
#include <vector>

class ConditionConfig;

// The asset of a trigger that starts effects after its carrier dealt damage of a kind
// ("AfterDamageTriggerEffectConfig").
class AfterDamageTriggerEffectConfig : public EffectBaseConfig {
public:
    DamageTriggerType damageEventType = DamageTriggerType::none;
    std::shared_ptr<ConditionConfig> targetCondition;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectListToSelf;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectListToTarget;
    float triggerInterval = 0.f;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
