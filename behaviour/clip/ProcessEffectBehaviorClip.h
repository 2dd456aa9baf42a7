#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

#include <memory>
#include <vector>

class EffectBaseConfig;

// Queues effects on the performer when its window opens, like AddEffectBehaviorClip, but lets
// the clips after it in the window update ("ProcessEffectBehaviorClip").
class ProcessEffectBehaviorClip : public BehaviorClipConfig {
public:
    std::vector<std::shared_ptr<EffectBaseConfig>> effList;

    void read(const eng::Fields& f) override;
    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
};
