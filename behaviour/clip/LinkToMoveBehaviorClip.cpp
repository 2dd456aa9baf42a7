/*
 * Lets the player or an AI walk out of a behaviour early. OnClipUpdate samples the move input and,
 * from bestTimePoint on, calls DoNext, which interrupts into the avatar's own move behaviour;
 * OnClipEnd does the same if the last sample still had move input. linkOver limits this to one
 * link per window.
 */
#include "behaviour/clip/LinkToMoveBehaviorClip.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "engine/base/Log.h"

ENG_REGISTER_CONFIG(LinkToMoveBehaviorClip, "LinkToMoveBehaviorClip");

void LinkToMoveBehaviorClip::read(const eng::Fields& f) {
    f.get("bestTimePoint", bestTimePoint);
    f.get("linkToMoveTime", linkToMoveTime);
}

void LinkToMoveBehaviorClip::OnClipStart(BattleBehavior&, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.ifGetInput = false;
    state.linkOver = false;
}

bool LinkToMoveBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* owner = behavior.m_avatar();
    if (!owner || state.linkOver) return false;
    // Overwritten in every frame, not latched: a direction tapped and let go before bestTimePoint
    // does not link.
    state.ifGetInput = HasAny(owner->m_ai->GetInputMask(), InputInstruct::any_move);
    if (state.ifGetInput && static_cast<float>(behavior.currentFrame) * BattleBase::battleSyetemFrameRate >= bestTimePoint) {
        state.ifGetInput = false;
        // Set before DoNext, so an OnClipEnd that follows the interrupt finds the link done.
        state.linkOver = true;
        DoNext(behavior);
    }
    return false;
}

void LinkToMoveBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (state.linkOver || !state.ifGetInput) return;
    eng::logInfo("{}--OnClipEnd---{}", name(), behavior.currentFrame);
    state.linkOver = true;
    DoNext(behavior);
}

void LinkToMoveBehaviorClip::DoNext(BattleBehavior& behavior) {
    Avatar* owner = behavior.m_avatar();
    if (!owner) return;
    owner->EndShake();
    // Read before ClearInput, so that the move starts in the direction being held.
    const glm::vec2 dir = owner->m_ai->ComputeInputInstructDirMask();
    owner->m_ai->ClearInput();
    owner->DoInterruptInlineBehavior(behaviorType::moveBehavior, dir, linkToMoveTime);
}
