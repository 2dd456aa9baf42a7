#pragma once
#include "core/event/EventCallBack.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/AfterDamageTriggerEffectConfig.h"
#include "effects/trigger/DamageTriggerType.h"

#include <memory>
#include <vector>

class ConditionConfig;

// After each hit its carrier dealt (afterDamageOther on the carrier's bus) of the watched kind,
// at most once per triggerInterval: shows its title over the player and starts its effects on
// the carrier and on the target. They share this trigger's process data, carry its level in
// processLevel and the target in magicBallTarget.
class AfterDamageTriggerEffect : public EffectBase, public AfterDamageTriggerEffectSettings {
public:
    // Global battle frame of the last use.
    int lastTriggerFrame = 0;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // [RuntimeDamageInfo*, attacker's AvatarProperty*, target's AvatarProperty*].
    void OnDamageOther(EventInfos& infos);
};
