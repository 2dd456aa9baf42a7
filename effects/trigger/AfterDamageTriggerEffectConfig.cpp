#include "effects/trigger/AfterDamageTriggerEffectConfig.h"

#include "effects/value/ConditionConfig.h"
#include "effects/trigger/AfterDamageTriggerEffect.h"

ENG_REGISTER_CONFIG(AfterDamageTriggerEffectConfig, "AfterDamageTriggerEffectConfig");

void AfterDamageTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    GetEnumField(f, "damageEventType", damageEventType);
    f.getConfig("targetCondition", targetCondition);
    f.getConfigList("afterDamageEffectListToSelf", afterDamageEffectListToSelf);
    f.getConfigList("afterDamageEffectListToTarget", afterDamageEffectListToTarget);
    f.get("triggerInterval", triggerInterval);
}

void AfterDamageTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<AfterDamageTriggerEffect*>(obj);
    if (!e) return;
    e->triggerInterval = triggerInterval;
    e->damageEventType = damageEventType;
    e->targetCondition = targetCondition;
    e->afterDamageEffectListToSelf = afterDamageEffectListToSelf;
    e->afterDamageEffectListToTarget = afterDamageEffectListToTarget;
}

std::shared_ptr<eng::Tracked> AfterDamageTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AfterDamageTriggerEffect>();
}
