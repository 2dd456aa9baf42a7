#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/clip/BehaviorStateClip.h"

#include <memory>
#include <vector>

// The SP branch ("SP_BranchBehaviorClip"): at its window's start the player pays sp_consume SP,
// when it has that many, and the window runs successBehaviorClipList; otherwise (and always for
// other avatars) it runs failBehaviorClipList. The chosen configurations take this window's span.
class SP_BranchBehaviorClip : public BehaviorClipConfig {
public:
    int sp_consume = 40;
    std::vector<std::shared_ptr<BehaviorClipConfig>> successBehaviorClipList;
    std::vector<std::shared_ptr<BehaviorClipConfig>> failBehaviorClipList;

    struct State : BehaviorClipState {
        bool ifSuccess = false;
        // The listed configurations' own states, one per entry.
        ClipStateList successStates;
        ClipStateList failStates;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override;

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    // Passed on to the chosen list, so that an interrupted window closes its configurations.
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

private:
    const std::vector<std::shared_ptr<BehaviorClipConfig>>& chosen(const State& state) const {
        return state.ifSuccess ? successBehaviorClipList : failBehaviorClipList;
    }
    static ClipStateList& chosenStates(State& state) { return state.ifSuccess ? state.successStates : state.failStates; }
    // Calls the hook on each non-empty configuration of the chosen list with its own state.
    template <typename F>
    void forChosen(State& state, F&& hook) const {
        const auto& list = chosen(state);
        ClipStateList& states = chosenStates(state);
        for (size_t i = 0; i < list.size() && i < states.size(); ++i)
            if (list[i] && states[i]) hook(*list[i], *states[i]);
    }
};
