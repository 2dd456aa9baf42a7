/*
 * Stretches a behaviour frame by frame while a button is held, then hands the avatar to a
 * follow-up. OnClipStart turns the instruct into a bit mask and queues the animation speed,
 * OnClipUpdate either lengthens the behaviour or ends the hold through DoNext, and OnClipEnd
 * covers a hold still going when the window closes. The shared flag ifDonextInUpdate joins the
 * three: once it is set, the speed entry is over and OnClipEnd starts nothing.
 */
#include "behaviour/clip/HoldOnBehaviorClip.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "core/config/ConfigBase.h"

ENG_REGISTER_CONFIG(HoldOnBehaviorClip, "HoldOnBehaviorClip");

void HoldOnBehaviorClip::read(const eng::Fields& f) {
    f.get("inputInstruct", inputInstruct);
    f.get("linkBehavior", linkBehavior);
    f.get("holdOverlinkBehavior", holdOverlinkBehavior);
    f.get("linkFadeTime", linkFadeTime);
    f.get("animationSpeed", animationSpeed);
}

void HoldOnBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // A fresh flag: an entry of an earlier window keeps its own.
    state.ifDonextInUpdate = std::make_shared<bool>(false);
    state.behaviorInputMask = ToMask(inputInstruct);
    Avatar* owner = behavior.m_avatar();
    if (!owner) return;
    // The predicate holds its own share of the flag, so the speed entry can still read it if it
    // outlives the clip state.
    owner->animatorSpeedBuffer.AddValue(animationSpeed, state.duration, [over = state.ifDonextInUpdate] { return *over; });
}

bool HoldOnBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* owner = behavior.m_avatar();
    if (!owner) return false;
    const float step = BattleBase::battleSyetemFrameRate;
    const float t = static_cast<float>(behavior.currentFrame) * step;
    const bool held = (owner->m_ai->GetInputMask() & state.behaviorInputMask) != 0;
    // Each extension adds one frame's step, so the gap to the end stays the same: with a step of
    // 0.02 s, t = 0.50 and an end of 0.80 become 0.52 and 0.82 in the next frame.
    if (t < behavior.runtimeTotalDuration && (t - state.begin <= 2.f * step || held)) {
        behavior.runtimeTotalDuration += step;
        return false;
    }
    *state.ifDonextInUpdate = true;
    // The flag is set first, so an OnClipEnd that follows the interrupt does not link a second
    // time.
    DoNext(behavior);
    return true;
}

void HoldOnBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (*state.ifDonextInUpdate || !holdOverlinkBehavior) return;
    LinkTo(behavior, *holdOverlinkBehavior, linkFadeTime);
}

void HoldOnBehaviorClip::DoNext(BattleBehavior& behavior) const {
    Avatar* owner = behavior.m_avatar();
    if (!owner) return;
    if (linkBehavior) {
        LinkTo(behavior, *linkBehavior, linkFadeTime);
        return;
    }
    const glm::vec2 dir = owner->m_ai->ComputeInputInstructDirMask();
    owner->m_ai->ClearInput();
    owner->DoInterruptInlineBehavior(behaviorType::idleBehavior, dir, behavior.linkToIdleTime);
}

void HoldOnBehaviorClip::LinkTo(BattleBehavior& behavior, BehaviorConfig& config, float fadeTime) {
    Avatar* owner = behavior.m_avatar();
    if (!owner) return;
    // The direction is computed from the input, so it must be read before ClearInput.
    const glm::vec2 dir = owner->m_ai->ComputeInputInstructDirMask();
    owner->m_ai->ClearInput();
    auto next = config.Instantiate<BattleBehavior>(0);
    if (!next) return;
    EventInfos objs{owner};
    next->OnBehaviorInitialize(objs);
    owner->DoInterruptBehavior(std::move(next), dir, fadeTime);
}
