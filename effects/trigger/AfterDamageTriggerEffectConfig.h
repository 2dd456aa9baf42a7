#pragma once
#include "effects/framework/EffectBaseConfig.h"
#include "effects/trigger/DamageTriggerType.h"

#include <memory>
#include <vector>

class ConditionConfig;

// What a after-damage trigger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct AfterDamageTriggerEffectSettings {
    DamageTriggerType damageEventType = DamageTriggerType::none;
    std::shared_ptr<ConditionConfig> targetCondition;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectListToSelf;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectListToTarget;
    float triggerInterval = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("damageEventType", damageEventType);
        f("targetCondition", targetCondition);
        f("afterDamageEffectListToSelf", afterDamageEffectListToSelf);
        f("afterDamageEffectListToTarget", afterDamageEffectListToTarget);
        f("triggerInterval", triggerInterval);
    }
};

// The asset of a trigger that starts effects after its carrier dealt damage of a kind
// ("AfterDamageTriggerEffectConfig").
class AfterDamageTriggerEffectConfig : public EffectBaseConfig, public AfterDamageTriggerEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
