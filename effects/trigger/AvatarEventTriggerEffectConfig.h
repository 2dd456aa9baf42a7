#pragma once
#include "combat/battle/AvatarBattleEventType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <memory>
#include <vector>

class BattleBehaviorConfig;
class ConditionConfig;
class ValueConfig;

// The asset of a trigger that reacts to an avatar event ("AvatarEventTriggerEffectConfig").
class AvatarEventTriggerEffectConfig : public EffectBaseConfig {
public:
    bool ifGloableEvent = false;
    AvatarBattleEventType eventType = AvatarBattleEventType::none;
    AvatarBattleEventType eventTypeRemove = AvatarBattleEventType::none;
    std::shared_ptr<ConditionConfig> triggerCondition;
    std::shared_ptr<ValueConfig> triggerProbability;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::shared_ptr<BattleBehaviorConfig> nextBattleBehavior;
    float linkFadeTime = 0.f;
    float triggerInterval = 0.f;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
