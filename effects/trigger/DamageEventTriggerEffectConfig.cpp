/*
 * Connects the damage-event trigger asset to its running effect: read loads the base fields and
 * then the filters, limits and bonuses, which ApplyConfigData copies into a
 * DamageEventTriggerEffect made by GetTargetInstance.
 */
#include "effects/trigger/DamageEventTriggerEffectConfig.h"

#include "effects/value/ConditionConfig.h"
#include "core/config/ValueConfig.h"
#include "effects/trigger/DamageEventTriggerEffect.h"

ENG_REGISTER_CONFIG(DamageEventTriggerEffectConfig, "DamageEventTriggerEffectConfig");

void DamageEventTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<DamageEventTriggerEffectSettings>(*this);
}

void DamageEventTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<DamageEventTriggerEffect, DamageEventTriggerEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> DamageEventTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<DamageEventTriggerEffect>();
}
