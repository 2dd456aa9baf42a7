/*
 * Loads the follow-up asset, base fields first and then the input, link and timing settings, and
 * makes and fills InputTriggerEffect instances from it. The config ID is ignored, so one asset
 * describes one kind of effect.
 */
#include "effects/trigger/InputTriggerEffectConfig.h"

#include "behaviour/runtime/BehaviorConfig.h"
#include "core/config/ConfigBase.h"
#include "effects/trigger/InputTriggerEffect.h"

ENG_REGISTER_CONFIG(InputTriggerEffectConfig, "InputTriggerEffectConfig");

void InputTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<InputTriggerEffectSettings>(*this);
}

void InputTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) { ApplySettings<InputTriggerEffect, InputTriggerEffectSettings>(obj, *this); }

std::unique_ptr<eng::Tracked> InputTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<InputTriggerEffect>();
}
