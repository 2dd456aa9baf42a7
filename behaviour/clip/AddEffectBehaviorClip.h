#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

#include <memory>
#include <vector>

class EffectBaseConfig;

// Queues effects on the performer when its window opens ("AddEffectBehaviorClip"): one new
// effect per configuration, in order, with the performer as base caster; they start at the
// performer's next update and outlive the window. Its update answers true, so the clips after
// it in the window are not updated.
class AddEffectBehaviorClip : public BehaviorClipConfig {
public:
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;

    void read(const eng::Fields& f) override;
    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;

    // The effects of the list, each with a fresh record whose base caster is the performer,
    // queued on the performer.
    static void QueueOnPerformer(const std::vector<std::shared_ptr<EffectBaseConfig>>& configs, BattleBehavior& behavior);
};
