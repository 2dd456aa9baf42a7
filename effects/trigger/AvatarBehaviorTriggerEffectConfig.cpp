#include "effects/trigger/AvatarBehaviorTriggerEffectConfig.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "effects/trigger/AvatarBehaviorTriggerEffect.h"

ENG_REGISTER_CONFIG(AvatarBehaviorTriggerEffectConfig, "AvatarBehaviorTriggerEffectConfig");

void AvatarBehaviorTriggerEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    if (f.has("behaviorTags")) {
        std::vector<uint32_t> tags;
        f.get("behaviorTags", tags);
        behaviorTags.clear();
        for (uint32_t t : tags) behaviorTags.push_back(static_cast<BattleBehaviorTag>(t));
    }
    f.get("ifAllMarked", ifAllMarked);
    f.get("ifBeginTrigger", ifBeginTrigger);
    f.get("triggerInterval", triggerInterval);
    f.getConfigList("effToSelf", effToSelf);
    f.getConfig("nextBattleBehavior", nextBattleBehavior);
    f.get("linkFadeTime", linkFadeTime);
}

void AvatarBehaviorTriggerEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<AvatarBehaviorTriggerEffect*>(obj);
    if (!e) return;
    e->behaviorTags = behaviorTags;
    e->ifAllMarked = ifAllMarked;
    e->ifBeginTrigger = ifBeginTrigger;
    e->triggerInterval = triggerInterval;
    e->effToSelf = effToSelf;
    e->nextBattleBehavior = nextBattleBehavior;
    e->linkFadeTime = linkFadeTime;
}

std::shared_ptr<eng::Tracked> AvatarBehaviorTriggerEffectConfig::GetTargetInstance(int) {
    return MakeInstance<AvatarBehaviorTriggerEffect>();
}
