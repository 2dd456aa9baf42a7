#include "effects/trigger/InputTriggerEffectConfig.h"

#include "behaviour/runtime/BehaviorConfig.h"
#include "core/config/ConfigBase.h"
#include "effects/trigger/InputTriggerEffect.h"

ENG_REGISTER_CONFIG(InputTriggerEffectConfig, "InputTriggerEffectConfig");

void InputTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    GetEnumListField(f, "inputInstruct", inputInstruct);
    f.getConfig("linkBehavior", linkBehavior);
    f.get("bestTimePoint", bestTimePoint);
    f.get("linkFadeTime", linkFadeTime);
}

void InputTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<InputTriggerEffect*>(obj);
    if (!e) return;
    e->inputInstruct = inputInstruct;
    e->linkBehavior = linkBehavior;
    e->bestTimePoint = bestTimePoint;
    e->linkFadeTime = linkFadeTime;
}

std::shared_ptr<eng::Tracked> InputTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<InputTriggerEffect>();
}
