#include "effects/trigger/AvatarEventTriggerEffectConfig.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "effects/value/ConditionConfig.h"
#include "core/config/ValueConfig.h"
#include "effects/trigger/AvatarEventTriggerEffect.h"

ENG_REGISTER_CONFIG(AvatarEventTriggerEffectConfig, "AvatarEventTriggerEffectConfig");

void AvatarEventTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("ifGloableEvent", ifGloableEvent);
    GetEnumField(f, "eventType", eventType);
    GetEnumField(f, "eventTypeRemove", eventTypeRemove);
    f.getConfig("triggerCondition", triggerCondition);
    f.getConfig("triggerProbability", triggerProbability);
    f.getConfigList("effToSelf", effToSelf);
    f.getConfigList("effToTarget", effToTarget);
    f.getConfig("nextBattleBehavior", nextBattleBehavior);
    f.get("linkFadeTime", linkFadeTime);
    f.get("triggerInterval", triggerInterval);
}

void AvatarEventTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<AvatarEventTriggerEffect*>(obj);
    if (!e) return;
    e->ifGloableEvent = ifGloableEvent;
    e->eventType = eventType;
    e->eventTypeRemove = eventTypeRemove;
    e->triggerCondition = triggerCondition;
    e->triggerProbability = triggerProbability;
    e->effToSelf = effToSelf;
    e->effToTarget = effToTarget;
    e->nextBattleBehavior = nextBattleBehavior;
    e->linkFadeTime = linkFadeTime;
    e->triggerInterval = triggerInterval;
}

std::shared_ptr<eng::Tracked> AvatarEventTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AvatarEventTriggerEffect>();
}
