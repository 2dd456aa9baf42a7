/*
 * Connects the behaviour trigger asset to its running effect: read loads the base fields and then
 * the tags, effects and follow-up behaviour, which ApplyConfigData copies into an
 * AvatarBehaviorTriggerEffect made by GetTargetInstance.
 */
#include "effects/trigger/AvatarBehaviorTriggerEffectConfig.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "effects/trigger/AvatarBehaviorTriggerEffect.h"

ENG_REGISTER_CONFIG(AvatarBehaviorTriggerEffectConfig, "AvatarBehaviorTriggerEffectConfig");

void AvatarBehaviorTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<AvatarBehaviorTriggerEffectSettings>(*this);
}

void AvatarBehaviorTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<AvatarBehaviorTriggerEffect, AvatarBehaviorTriggerEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> AvatarBehaviorTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AvatarBehaviorTriggerEffect>();
}
