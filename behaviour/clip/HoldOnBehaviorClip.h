#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "core/input/InputInstruct.h"

#include <cstdint>
#include <memory>

class Avatar;
class BehaviorConfig;

// A charge or a hold ("HoldOnBehaviorClip"). While inputInstruct is held (and always in the
// window's first two frames) each frame of the window moves the behaviour's end one frame
// later, and the animation plays at animationSpeed until the hold ends. A release inside the
// window starts linkBehavior (idle when empty); a hold to the window's end starts
// holdOverlinkBehavior, or, without one, lets the behaviour play on to its lengthened end.
class HoldOnBehaviorClip : public BehaviorClipConfig {
public:
    InputInstruct inputInstruct = InputInstruct::none;
    std::shared_ptr<BehaviorConfig> linkBehavior;
    std::shared_ptr<BehaviorConfig> holdOverlinkBehavior;
    float linkFadeTime = 0.01f;
    float animationSpeed = 1.f;

    struct State : BehaviorClipState {
        uint32_t behaviorInputMask = 0;
        // The hold has ended in an update; shared with this window's speed entry.
        std::shared_ptr<bool> ifDonextInUpdate = std::make_shared<bool>(false);
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    static bool IFHoldonOver(const State& state) { return *state.ifDonextInUpdate; }
    // The release: linkBehavior, or idle when it is empty.
    void DoNext(BattleBehavior& behavior) const;

private:
    // A fresh behaviour of the configuration, bound to the owner, interrupting with the input's direction.
    static void LinkTo(BattleBehavior& behavior, BehaviorConfig& config, float fadeTime);
};
