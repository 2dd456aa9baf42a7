#pragma once
#include "combat/battle/AvatarBattleEventType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class BattleBehaviorConfig;
class ConditionConfig;
class ValueConfig;

// What a avatar-event trigger asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct AvatarEventTriggerEffectSettings {
    bool ifGloableEvent = false;
    AvatarBattleEventType eventType = AvatarBattleEventType::none;
    // none = not used.
    AvatarBattleEventType eventTypeRemove = AvatarBattleEventType::none;
    std::shared_ptr<ConditionConfig> triggerCondition;
    std::shared_ptr<ValueConfig> triggerProbability;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::shared_ptr<BattleBehaviorConfig> nextBattleBehavior;
    float linkFadeTime = 0.f;
    float triggerInterval = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("ifGloableEvent", ifGloableEvent);
        f("eventType", eventType);
        f("eventTypeRemove", eventTypeRemove);
        f("triggerCondition", triggerCondition);
        f("triggerProbability", triggerProbability);
        f("effToSelf", effToSelf);
        f("effToTarget", effToTarget);
        f("nextBattleBehavior", nextBattleBehavior);
        f("linkFadeTime", linkFadeTime);
        f("triggerInterval", triggerInterval);
    }
};

// The asset of a trigger that reacts to an avatar event ("AvatarEventTriggerEffectConfig").
class AvatarEventTriggerEffectConfig : public EffectBaseConfig, public AvatarEventTriggerEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
