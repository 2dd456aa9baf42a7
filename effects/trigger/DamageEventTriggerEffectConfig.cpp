#include "effects/trigger/DamageEventTriggerEffectConfig.h"

#include "effects/value/ConditionConfig.h"
#include "core/config/ValueConfig.h"
#include "effects/trigger/DamageEventTriggerEffect.h"

ENG_REGISTER_CONFIG(DamageEventTriggerEffectConfig, "DamageEventTriggerEffectConfig");

void DamageEventTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("levelValueFactor", levelValueFactor);
    GetEnumField(f, "damageType", damageType);
    f.getConfig("triggerCondition", triggerCondition);
    if (f.has("damageFeatureList")) {
        std::vector<uint32_t> features;
        f.get("damageFeatureList", features);
        damageFeatureList.clear();
        for (uint32_t v : features) damageFeatureList.push_back(static_cast<DamageFeatures>(v));
    }
    f.get("ifAnyOneOk", ifAnyOneOk);
    f.get("triggerInterval", triggerInterval);
    f.get("triggerTimes", triggerTimes);
    f.get("damageFactor", damageFactor);
    f.get("additionalCritsProbability", additionalCritsProbability);
    f.get("additionalCritsFactor", additionalCritsFactor);
    f.get("additionalMCritsProbability", additionalMCritsProbability);
    f.get("additionalMCritsFactor", additionalMCritsFactor);
    f.getConfig("additionalDamage", additionalDamage);
    f.getConfig("addMagicDamage", addMagicDamage);
    f.getConfig("addRealDamage", addRealDamage);
}

void DamageEventTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<DamageEventTriggerEffect*>(obj);
    if (!e) return;
    e->levelValueFactor = levelValueFactor;
    e->damageType = damageType;
    e->triggerCondition = triggerCondition;
    e->damageFeatureList = damageFeatureList;
    e->ifAnyOneOk = ifAnyOneOk;
    e->triggerInterval = triggerInterval;
    e->triggerTimes = triggerTimes;
    e->damageFactor = damageFactor;
    e->additionalCritsProbability = additionalCritsProbability;
    e->additionalCritsFactor = additionalCritsFactor;
    e->additionalMCritsProbability = additionalMCritsProbability;
    e->additionalMCritsFactor = additionalMCritsFactor;
    e->additionalDamage = additionalDamage;
    e->addMagicDamage = addMagicDamage;
    e->addRealDamage = addRealDamage;
}

std::shared_ptr<eng::Tracked> DamageEventTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<DamageEventTriggerEffect>();
}
