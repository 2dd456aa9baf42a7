/*
 * Moves the avatar on to a randomly chosen behaviour at a fixed point of the running one.
 * OnClipStart prepares one candidate per configuration, and the first update at or after
 * bestTimePoint lets DoNext draw one and give it to the owner. There is no fallback at the
 * window's end: a window that closes before bestTimePoint links to nothing.
 */
#include "behaviour/clip/LinkBehaviorAutoClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

ENG_REGISTER_CONFIG(LinkBehaviorAutoClip, "LinkBehaviorAutoClip");

void LinkBehaviorAutoClip::read(const eng::Fields& f) {
    f.get("linkBehaviors", linkBehaviors);
    f.get("bestTimePoint", bestTimePoint);
    f.get("linkFadeTime", linkFadeTime);
}

void LinkBehaviorAutoClip::OnClipStart(BattleBehavior&, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.nextBehaviors.clear();
    // Empty entries keep their place in the draw: with three configurations, one of which yields
    // nothing, one draw in three links to nothing.
    for (const auto& config : linkBehaviors)
        state.nextBehaviors.push_back(config ? config->Instantiate<BattleBehavior>(0) : nullptr);
    state.linkOver = false;
}

bool LinkBehaviorAutoClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (!state.linkOver && static_cast<float>(behavior.currentFrame) * BattleBase::battleSyetemFrameRate >= bestTimePoint) {
        // Set whatever comes of DoNext, so an empty pick is not drawn again in this window.
        state.linkOver = true;
        DoNext(behavior, state);
    }
    return false;
}

void LinkBehaviorAutoClip::DoNext(BattleBehavior& behavior, State& state) {
    Avatar* owner = behavior.m_avatar();
    if (!owner || state.nextBehaviors.empty()) return;
    std::unique_ptr<BattleBehavior> next =
        std::move(state.nextBehaviors[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(state.nextBehaviors.size())))]);
    if (!next) return;
    EventInfos objs{owner};
    next->OnBehaviorInitialize(objs);
    owner->DoInterruptBehavior(std::move(next), glm::vec2(0.f), linkFadeTime);
}
