/*
 * Chooses between two lists of clip configurations when the window opens and runs the chosen one
 * as if its entries were placed in the window directly. The choice is stored in the state, so
 * later hooks reach the same list even after the player's SP changes. Nested configurations have
 * their own states, made along with this clip's state, and calls pass to them through forChosen.
 */
#include "behaviour/clip/SP_BranchBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"

ENG_REGISTER_CONFIG(SP_BranchBehaviorClip, "SP_BranchBehaviorClip");

namespace {
// An empty entry still gets a null state, because forChosen pairs configurations and states by
// index.
ClipStateList statesOf(const std::vector<std::shared_ptr<BehaviorClipConfig>>& list) {
    ClipStateList states;
    for (const auto& c : list) states.push_back(c ? c->MakeClipState() : nullptr);
    return states;
}
} // namespace

void SP_BranchBehaviorClip::read(const eng::Fields& f) {
    f.get("sp_consume", sp_consume);
    f.get("successBehaviorClipList", successBehaviorClipList);
    f.get("failBehaviorClipList", failBehaviorClipList);
}

std::unique_ptr<BehaviorClipState> SP_BranchBehaviorClip::MakeClipState() const {
    auto state = std::make_unique<State>();
    state->successStates = statesOf(successBehaviorClipList);
    state->failStates = statesOf(failBehaviorClipList);
    return state;
}

void SP_BranchBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* owner = behavior.m_avatar();
    BattleManager* manager = BattleManager::instance.get();
    // With sp_consume at 40, a player holding 40 SP succeeds and keeps 0, while one holding 39
    // fails and pays nothing.
    state.ifSuccess = owner && owner->ObjectCamp() == Camp::player && manager && manager->playerSP() >= sp_consume;
    if (state.ifSuccess) manager->SetPlayerSP(manager->playerSP() - sp_consume);
    forChosen(state, [&](BehaviorClipConfig& config, BehaviorClipState& child) {
        // The span is copied before the child's start hook, since children such as the curve clips
        // divide by their own state's duration.
        child.begin = state.begin;
        child.duration = state.duration;
        config.OnClipStart(behavior, child);
    });
}

bool SP_BranchBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    forChosen(stateOf<State>(s), [&](BehaviorClipConfig& config, BehaviorClipState& child) { config.OnClipUpdate(behavior, child); });
    // The children's answers are dropped, so a nested time scale clip does not hold back the clips
    // after this one.
    return false;
}

void SP_BranchBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    forChosen(stateOf<State>(s), [&](BehaviorClipConfig& config, BehaviorClipState& child) { config.OnClipEnd(behavior, child); });
}

void SP_BranchBehaviorClip::OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    forChosen(stateOf<State>(s), [&](BehaviorClipConfig& config, BehaviorClipState& child) { config.OnBehaviorEnd(behavior, child); });
}
