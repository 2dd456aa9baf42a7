#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

// Cancels into the move behaviour on move input ("LinkToMoveBehaviorClip"): from bestTimePoint
// on, in a frame with move input, or at the window's end when its last frame had move input.
class LinkToMoveBehaviorClip : public BehaviorClipConfig {
public:
    float bestTimePoint = 0.f;
    float linkToMoveTime = 0.1f;

    struct State : BehaviorClipState {
        bool ifGetInput = false;
        bool linkOver = false;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    void DoNext(BattleBehavior& behavior);
};
