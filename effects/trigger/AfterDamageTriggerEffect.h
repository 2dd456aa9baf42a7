#pragma once
#include "core/event/EventCallBack.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/DamageTriggerType.h"

#include <memory>
#include <vector>

class ConditionConfig;

// After each hit its carrier dealt (afterDamageOther on the carrier's bus) of the watched kind,
// at most once per triggerInterval: shows its title over the player and starts its effects on
// the carrier and on the target. They share this trigger's process data, carry its level in
// processLevel and the target in magicBallTarget.
class AfterDamageTriggerEffect : public EffectBase {
public:
    float triggerInterval = 0.f;
    DamageTriggerType damageEventType = DamageTriggerType::none;
    std::shared_ptr<ConditionConfig> targetCondition;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectListToSelf;
    std::vector<std::shared_ptr<EffectBaseConfig>> afterDamageEffectListToTarget;
    // Global battle frame of the last use.
    int lastTriggerFrame = 0;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // [RuntimeDamageInfo*, attacker's AvatarProperty*, target's AvatarProperty*].
    void OnDamageOther(EventInfos& infos);
};
