#include "effects/trigger/HitTriggerEffectConfig.h"

#include "effects/trigger/HitTriggerEffect.h"

ENG_REGISTER_CONFIG(HitTriggerEffectConfig, "HitTriggerEffectConfig");

void HitTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.getConfigList("effToTarget", effToTarget);
    f.getConfigList("effToSelf", effToSelf);
}

void HitTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<HitTriggerEffect*>(obj);
    if (!e) return;
    e->effToTarget = effToTarget;
    e->effToSelf = effToSelf;
}

std::shared_ptr<eng::Tracked> HitTriggerEffectConfig::GetTargetInstance(int) { return MakeInstance<HitTriggerEffect>(); }
