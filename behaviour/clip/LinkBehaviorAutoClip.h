#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/runtime/BattleBehavior.h"

#include <memory>
#include <vector>

class BehaviorConfig;

// Links at bestTimePoint to one of its behaviours picked at random ("LinkBehaviorAutoClip"),
// without reading the input or the stamina. One instance per configuration is made when the
// window opens.
class LinkBehaviorAutoClip : public BehaviorClipConfig {
public:
    std::vector<std::shared_ptr<BehaviorConfig>> linkBehaviors;
    float bestTimePoint = 0.f;
    float linkFadeTime = 0.f;

    struct State : BehaviorClipState {
        bool linkOver = false;
        // An entry stays empty for a configuration that makes no battle behaviour. The one linked
        // into goes to the owner (its entry is left empty); the others die with the state.
        std::vector<std::unique_ptr<BattleBehavior>> nextBehaviors;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;

    void DoNext(BattleBehavior& behavior, State& state);
};
