#pragma once
#include "behaviour/runtime/BattleBehaviorTag.h"
#include "core/event/EventCallBack.h"
#include "effects/framework/EffectBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class BattleBehaviorConfig;

// Reacts to the start (or the end) of its carrier's behaviours whose tags match: starts its
// effects on the carrier and may interrupt it into a behaviour, at most once per
// triggerInterval of its own life.
class AvatarBehaviorTriggerEffect : public EffectBase {
public:
    std::vector<BattleBehaviorTag> behaviorTags;
    // Every listed tag is needed (an empty list passes); else one is enough (an empty list never does).
    bool ifAllMarked = false;
    // behaviorBegin, else behaviorEnd.
    bool ifBeginTrigger = true;
    float triggerInterval = 0.f;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    std::shared_ptr<BattleBehaviorConfig> nextBattleBehavior;
    float linkFadeTime = 0.f;
    // In the effect's own updates.
    int lastTriggerFrame = 0;

    void OnEffectStart(Avatar* carrier) override;
    bool OnEffectUpdate() override;
    void OnEffectEnd() override;

    // [the behaviour].
    void HitProcess(EventInfos& infos);
    bool TagsMatch(uint32_t behaviorTagsMask) const;
};
