/*
 * Loads a damage asset and stamps it into new DamageEffect objects, folding the feature list into
 * one bit mask on the way.
 */
#include "effects/damage/DamageEffectConfig.h"

#include "effects/damage/DamageEffect.h"

ENG_REGISTER_CONFIG(DamageEffectConfig, "DamageEffectConfig");

void DamageEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<DamageEffectSettings>(*this);
    f.get("damageFeatureList", damageFeatureList);
}

void DamageEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    auto* e = ApplySettings<DamageEffect, DamageEffectSettings>(obj, *this);
    if (!e) return;
    // Starts from zero so that applying the asset again leaves no old bits; weaponDamage and
    // magicDamage give 8 | 16 = 24.
    e->damageFeaturesMask = 0;
    for (DamageFeatures feature : damageFeatureList) e->damageFeaturesMask |= static_cast<uint32_t>(feature);
}

std::unique_ptr<eng::Tracked> DamageEffectConfig::GetTargetInstance(int) { return MakeInstance<DamageEffect>(); }
