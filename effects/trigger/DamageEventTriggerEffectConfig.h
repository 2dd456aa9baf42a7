#pragma once
#include "effects/damage/DamageFeatures.h"
#include "effects/damage/DamageType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class ConditionConfig;
class ValueConfig;

// What a damage-event trigger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct DamageEventTriggerEffectSettings {
    float levelValueFactor = 0.f;
    DamageType damageType = DamageType::allType;
    std::shared_ptr<ConditionConfig> triggerCondition;
    std::vector<DamageFeatures> damageFeatureList;
    // One listed feature is enough (else all are needed).
    bool ifAnyOneOk = true;
    float triggerInterval = 0.f;
    // 0 = unlimited.
    int triggerTimes = 0;
    float damageFactor = 0.f;
    float additionalCritsProbability = 0.f;
    float additionalCritsFactor = 0.f;
    float additionalMCritsProbability = 0.f;
    float additionalMCritsFactor = 0.f;
    std::shared_ptr<ValueConfig> additionalDamage;
    std::shared_ptr<ValueConfig> addMagicDamage;
    std::shared_ptr<ValueConfig> addRealDamage;

    template <typename F>
    void fields(F&& f) {
        f("levelValueFactor", levelValueFactor);
        f("damageType", damageType);
        f("triggerCondition", triggerCondition);
        f("damageFeatureList", damageFeatureList);
        f("ifAnyOneOk", ifAnyOneOk);
        f("triggerInterval", triggerInterval);
        f("triggerTimes", triggerTimes);
        f("damageFactor", damageFactor);
        f("additionalCritsProbability", additionalCritsProbability);
        f("additionalCritsFactor", additionalCritsFactor);
        f("additionalMCritsProbability", additionalMCritsProbability);
        f("additionalMCritsFactor", additionalMCritsFactor);
        f("additionalDamage", additionalDamage);
        f("addMagicDamage", addMagicDamage);
        f("addRealDamage", addRealDamage);
    }
};

// The asset of a trigger that raises the damage its carrier deals
// ("DamageEventTriggerEffectConfig").
class DamageEventTriggerEffectConfig : public EffectBaseConfig, public DamageEventTriggerEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
