#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

// The weapon's swing trail while its window is open ("TrailSwitchBehaviorClip"); an avatar
// without a hand socket is skipped.
class TrailSwitchBehaviorClip : public BehaviorClipConfig {
public:
    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

private:
    static void trail(BattleBehavior& behavior, bool on);
};
