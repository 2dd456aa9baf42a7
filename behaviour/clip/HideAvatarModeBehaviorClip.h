#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

// Dissolves the avatar out when its window opens and fades it back in over the window's last
// 0.4 s ("HideAvatarModeBehaviorClip"): "_CLIP_FADE" on every material of the avatar and its
// weapon, "fadeBlockRange" from 0 rising by 0.05 per battle frame, no shadows. The window's end
// (or the behaviour's) shows the avatar whole again.
class HideAvatarModeBehaviorClip : public BehaviorClipConfig {
public:
    struct State : BehaviorClipState {
        int frameCount = 0;
        float _fadeBlockRange = 0.f;
    };

    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

private:
    static void show(BattleBehavior& behavior);
};
