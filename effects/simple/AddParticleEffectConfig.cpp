/*
 * Ties the particle asset to its runtime effect: the base fields are read first, then the shared
 * settings block, which ApplyConfigData hands on to the effect instance.
 */
#include "effects/simple/AddParticleEffectConfig.h"

#include "effects/simple/AddParticleEffect.h"

ENG_REGISTER_CONFIG(AddParticleEffectConfig, "AddParticleEffectConfig");

void AddParticleEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<AddParticleEffectSettings>(*this);
}

void AddParticleEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<AddParticleEffect, AddParticleEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> AddParticleEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AddParticleEffect>();
}
