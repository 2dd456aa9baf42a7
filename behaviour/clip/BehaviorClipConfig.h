#pragma once
#include "behaviour/clip/BehaviorClipState.h"
#include "engine/resource/ConfigAsset.h"

#include <memory>

class BattleBehavior;

// A clip configuration: a small shared asset placed in a behaviour's windows. The window calls
// its four hooks with the running behaviour and this use's own state (made by MakeClipState):
// the window opens, one frame inside it, the window closes by the clock, the behaviour ended
// while the window was open. Each kind is registered by its "type".
class BehaviorClipConfig : public eng::ConfigAsset {
public:
    // A fresh state for one use; a kind with state of its own returns its derived state and
    // finds it again in its hooks with stateOf.
    virtual std::unique_ptr<BehaviorClipState> MakeClipState() const { return std::make_unique<BehaviorClipState>(); }

    virtual void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) { (void)behavior, (void)state; }
    // True keeps the configurations after this one in the window from updating in this frame.
    virtual bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) {
        (void)behavior, (void)state;
        return false;
    }
    virtual void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) { (void)behavior, (void)state; }
    virtual void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) { (void)behavior, (void)state; }

protected:
    // The state this kind made for the use.
    template <typename S>
    static S& stateOf(BehaviorClipState& state) {
        return static_cast<S&>(state);
    }
};
