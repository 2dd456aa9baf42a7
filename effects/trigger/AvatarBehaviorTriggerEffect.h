#pragma once
#include "behaviour/runtime/BattleBehaviorTag.h"
#include "core/event/EventCallBack.h"
#include "effects/framework/EffectBase.h"
#include "effects/trigger/AvatarBehaviorTriggerEffectConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

class BattleBehaviorConfig;

// Reacts to the start (or the end) of its carrier's behaviours whose tags match: starts its
// effects on the carrier and may interrupt it into a behaviour, at most once per
// triggerInterval of its own life.
class AvatarBehaviorTriggerEffect : public EffectBase, public AvatarBehaviorTriggerEffectSettings {
public:
    // In the effect's own updates.
    int lastTriggerFrame = 0;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // [the behaviour].
    void HitProcess(EventInfos& infos);
    bool TagsMatch(uint32_t behaviorTagsMask) const;
};
