/*
 * Connects the avatar-event trigger asset to its running effect: read loads the base fields and
 * then the events, condition, chance and effect lists, which ApplyConfigData copies into an
 * AvatarEventTriggerEffect made by GetTargetInstance.
 */
#include "effects/trigger/AvatarEventTriggerEffectConfig.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "effects/value/ConditionConfig.h"
#include "core/config/ValueConfig.h"
#include "effects/trigger/AvatarEventTriggerEffect.h"

ENG_REGISTER_CONFIG(AvatarEventTriggerEffectConfig, "AvatarEventTriggerEffectConfig");

void AvatarEventTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<AvatarEventTriggerEffectSettings>(*this);
}

void AvatarEventTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<AvatarEventTriggerEffect, AvatarEventTriggerEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> AvatarEventTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AvatarEventTriggerEffect>();
}
