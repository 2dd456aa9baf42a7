/*
 * Registers and reads the heal asset, and makes HealEffects that ApplyConfigData fills with its
 * settings.
 */
#include "effects/buff/HealEffectConfig.h"

#include "core/config/ValueConfig.h"
#include "effects/buff/HealEffect.h"

ENG_REGISTER_CONFIG(HealEffectConfig, "HealEffectConfig");

void HealEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<HealEffectSettings>(*this);
    // Only logged: the asset still loads, and HealValueFunc returns 0 for its effects.
    if (!m_value) eng::logError("HealEffectConfig {}: no m_value, the heal gives nothing", f.owner());
}

void HealEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<HealEffect, HealEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> HealEffectConfig::GetTargetInstance(int) { return MakeInstance<HealEffect>(); }
