#include "effects/simple/AddParticleEffectConfig.h"

#include "effects/simple/AddParticleEffect.h"

ENG_REGISTER_CONFIG(AddParticleEffectConfig, "AddParticleEffectConfig");

void AddParticleEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("maxRotationRange", maxRotationRange);
    f.get("minRotationRange", minRotationRange);
}

void AddParticleEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<AddParticleEffect*>(obj);
    if (!e) return;
    e->maxRotationRange = maxRotationRange;
    e->minRotationRange = minRotationRange;
}

std::shared_ptr<eng::Tracked> AddParticleEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AddParticleEffect>();
}
