#pragma once
#include "core/event/EventCallBack.h"
#include "effects/damage/DamageFeatures.h"
#include "effects/damage/DamageType.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/DamageEventTriggerEffectConfig.h"

#include <memory>
#include <vector>

class ConditionConfig;
class ValueConfig;

// Raises every qualifying hit its carrier deals, before the hit is computed (beforeDamageOther
// on the carrier's bus): the damage factor and critical extras grow with the level, the extra
// damages are value expressions of attacker and target. With triggerTimes it ends at the update
// after its last use.
class DamageEventTriggerEffect : public EffectBase, public DamageEventTriggerEffectSettings {
public:
    int curTriggerTimes = 0;
    // Global battle frame of the last use.
    int lastTriggerFrame = 0;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // [RuntimeDamageInfo*, attacker's AvatarProperty*, target's AvatarProperty*].
    void OnDamageOther(EventInfos& infos);

    // The record's features pass the list (see ifAnyOneOk).
    bool FeaturesMatch(uint32_t damageFeaturesMask) const;
};
