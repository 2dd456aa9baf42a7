#pragma once
#include "core/event/EventCallBack.h"
#include "effects/damage/DamageFeatures.h"
#include "effects/damage/DamageType.h"
#include "effects/framework/EffectBase.h"

#include <memory>
#include <vector>

class ConditionConfig;
class ValueConfig;

// Raises every qualifying hit its carrier deals, before the hit is computed (beforeDamageOther
// on the carrier's bus): the damage factor and critical extras grow with the level, the extra
// damages are value expressions of attacker and target. With triggerTimes it ends at the update
// after its last use.
class DamageEventTriggerEffect : public EffectBase {
public:
    float levelValueFactor = 0.f;
    DamageType damageType = DamageType::allType;
    std::shared_ptr<ConditionConfig> triggerCondition;
    std::vector<DamageFeatures> damageFeatureList;
    // One listed feature is enough (else all are needed).
    bool ifAnyOneOk = true;
    float triggerInterval = 0.f;
    // 0 = unlimited.
    int triggerTimes = 0;
    float damageFactor = 0.f;
    float additionalCritsProbability = 0.f;
    float additionalCritsFactor = 0.f;
    float additionalMCritsProbability = 0.f;
    float additionalMCritsFactor = 0.f;
    std::shared_ptr<ValueConfig> additionalDamage;
    std::shared_ptr<ValueConfig> addMagicDamage;
    std::shared_ptr<ValueConfig> addRealDamage;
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
