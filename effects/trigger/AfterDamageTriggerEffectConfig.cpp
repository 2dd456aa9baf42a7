/*
 * Connects the after-damage trigger asset to its running effect: read loads the base fields and
 * then the shared settings, which ApplyConfigData later copies into an AfterDamageTriggerEffect
 * made by GetTargetInstance.
 */
#include "effects/trigger/AfterDamageTriggerEffectConfig.h"

#include "effects/value/ConditionConfig.h"
#include "effects/trigger/AfterDamageTriggerEffect.h"

ENG_REGISTER_CONFIG(AfterDamageTriggerEffectConfig, "AfterDamageTriggerEffectConfig");

void AfterDamageTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<AfterDamageTriggerEffectSettings>(*this);
}

void AfterDamageTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<AfterDamageTriggerEffect, AfterDamageTriggerEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> AfterDamageTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AfterDamageTriggerEffect>();
}
