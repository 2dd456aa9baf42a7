#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/curve/AnimationCurve.h"

#include <memory>

// Plays the avatar's animation at a speed that follows m_timeScale over the window's normalised
// time ("TimeScaleCurveBehaviorClip"). Each update adds one speed entry that lives for exactly
// one buffer update, so a frame plays at the value computed in the frame before. Its update
// answers true, so the clips after it in the window are not updated.
class TimeScaleCurveBehaviorClip : public BehaviorClipConfig {
public:
    AnimationCurve m_timeScale;

    // Two flags that the entries' end tests flip: each entry takes the flag the previous one
    // did not, answers it and inverts it.
    struct Flags {
        bool ifOverA = false;
        bool ifOverB = true;
    };
    struct State : BehaviorClipState {
        // Shared with the entries' end tests, which may outlive this state.
        std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

private:
    static void over(State& state);
};
