#pragma once
#include "effects/damage/DamageFeatures.h"
#include "effects/damage/DamageType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class ConditionConfig;
class ValueConfig;

// The asset of a trigger that raises the damage its carrier deals
// ("DamageEventTriggerEffectConfig").
class DamageEventTriggerEffectConfig : public EffectBaseConfig {
public:
    float levelValueFactor = 0.f;
    DamageType damageType = DamageType::allType;
    std::shared_ptr<ConditionConfig> triggerCondition;
    std::vector<DamageFeatures> damageFeatureList;
    bool ifAnyOneOk = true;
    float triggerInterval = 0.f;
    int triggerTimes = 0;
    float damageFactor = 0.f;
    float additionalCritsProbability = 0.f;
    float additionalCritsFactor = 0.f;
    float additionalMCritsProbability = 0.f;
    float additionalMCritsFactor = 0.f;
    std::shared_ptr<ValueConfig> additionalDamage;
    std::shared_ptr<ValueConfig> addMagicDamage;
    std::shared_ptr<ValueConfig> addRealDamage;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
