/*
 * Loads the strike-back asset, base fields first and then the two effect lists, and makes and
 * fills HitTriggerEffect instances from it. The config ID plays no part.
 */
#include "effects/trigger/HitTriggerEffectConfig.h"

#include "effects/trigger/HitTriggerEffect.h"

ENG_REGISTER_CONFIG(HitTriggerEffectConfig, "HitTriggerEffectConfig");

void HitTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<HitTriggerEffectSettings>(*this);
}

void HitTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<HitTriggerEffect, HitTriggerEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> HitTriggerEffectConfig::GetTargetInstance(int) { return MakeInstance<HitTriggerEffect>(); }
