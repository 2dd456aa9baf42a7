#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"

#include <memory>

// Plays the avatar's animation at timeScale while its window is open ("TimeScaleBehaviorClip").
// The behaviour's own clock keeps counting battle frames. Its update answers true, so the clips
// after it in the window are not updated.
class TimeScaleBehaviorClip : public BehaviorClipConfig {
public:
    float timeScale = 1.f;

    struct State : BehaviorClipState {
        // Read by the speed entry's end test, which may outlive this state.
        std::shared_ptr<bool> ifOver = std::make_shared<bool>(true);
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
};
