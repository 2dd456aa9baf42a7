#include "effects/stiff/StiffEffectConfig.h"

#include "effects/stiff/StiffEffect.h"

ENG_REGISTER_CONFIG(StiffEffectConfig, "StiffEffectConfig");

void StiffEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    GetEnumField(f, "stiffLevel", stiffLevel);
    f.get("toughnessDispel", toughnessDispel);
    f.get("triggerAudioName", triggerAudioName);
}

void StiffEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<StiffEffect*>(obj);
    if (!e) return;
    e->triggerAudioName = triggerAudioName;
    e->toughnessDispel = toughnessDispel;
}

std::shared_ptr<eng::Tracked> StiffEffectConfig::GetTargetInstance(int) { return MakeInstance<StiffEffect>(); }
