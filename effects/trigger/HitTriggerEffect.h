#pragma once
#include "core/event/EventCallBack.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/HitTriggerEffectConfig.h"

#include <memory>
#include <vector>

// Strikes back at whoever hits its carrier (avatarBeHitted on the carrier's bus): effToTarget
// go to the attacker, cast by the carrier (its base caster and EffectCaster), effToSelf to the
// carrier. No cool-down, no bar item.
class HitTriggerEffect : public EffectBase, public HitTriggerEffectSettings {
public:

    void OnEffectStart(Avatar* carrier) override;
    void OnEffectEnd() override;

    // [the attacker].
    void HitProcess(EventInfos& infos);
};
