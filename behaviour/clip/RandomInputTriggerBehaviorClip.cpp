/*
 * Rewards a press timed to a randomly drawn moment with a better follow-up. OnClipStart draws the
 * moment and builds both follow-ups in advance; OnClipUpdate shows the cue when the moment comes,
 * weighs input against stamina and records the time of the link in triggerTime. DoNext reads that
 * time to choose between the follow-ups and their sounds, so it must be set first. linkOver allows
 * one link per window.
 */
#include "behaviour/clip/RandomInputTriggerBehaviorClip.h"

#include "core/settings/PlayerSettings.h"
#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/audio/AudioManager.h"
#include "core/config/ConfigBase.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/object/Transform.h"

#include <algorithm>

ENG_REGISTER_CONFIG(RandomInputTriggerBehaviorClip, "RandomInputTriggerBehaviorClip");

namespace {
// Gives null for an empty configuration and for one that makes no battle behaviour, so callers
// test only the result.
std::unique_ptr<BattleBehavior> instanceOf(const std::shared_ptr<BehaviorConfig>& config) {
    return config ? config->Instantiate<BattleBehavior>(0) : nullptr;
}
} // namespace

void RandomInputTriggerBehaviorClip::read(const eng::Fields& f) {
    f.get("inputInstruct", inputInstruct);
    f.get("ifForceSameAsBase", ifForceSameAsBase);
    f.get("ifAI_AutoAvaliable", ifAI_AutoAvaliable);
    f.get("bestTimeDuration", bestTimeDuration);
    f.get("linkPerfectBehavior", linkPerfectBehavior);
    f.get("linkBehavior", linkBehavior);
    f.get("triggerAudioName", triggerAudioName);
    f.get("triggerFailAudioName", triggerFailAudioName);
    f.get("linkFadeTime", linkFadeTime);
    f.get("effectsPath", effectsPath);
    f.get("effectScale", effectScale);
    f.get("effectRotationState", effectRotationState);
    f.get("effectsPosOffset", effectsPosOffset);
    f.get("effectsRotationOffset", effectsRotationOffset);
}

void RandomInputTriggerBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.effectShow = false;
    state.triggerTime = -1.f;
    // The moment is drawn around the middle of the window, early enough to leave bestTimeDuration
    // before its end. With begin 1, duration 1 and bestTimeDuration 0.2, lo is 1.4 and hi 1.6;
    // with 0.6, lo is 1.2 and hi is cut from 1.8 to 1.4, so even the latest draw ends at 2.0.
    const float mid = state.begin + state.duration / 2.f;
    const float lo = std::max(state.begin, mid - bestTimeDuration / 2.f);
    // A window shorter than the perfect window has no room to draw in: it opens at lo.
    const float hi = std::max(lo, std::min(mid + bestTimeDuration / 2.f, state.begin + state.duration - bestTimeDuration));
    state.timePoint = BattleTool::rng.range(lo, hi);
    state.nextBehavior = instanceOf(linkBehavior);
    state.nextPerfactBehavior = instanceOf(linkPerfectBehavior);
    state.m_avatar = behavior.m_avatar();
    state.ifGetInput = false;
    state.linkOver = false;
    if (ifForceSameAsBase) {
        state.inputMask = behavior.inlineBehaviorInstruct;
        // Only the ordinary follow-up takes over the running instruct; the perfect one keeps its
        // own.
        if (state.nextBehavior) state.nextBehavior->inlineBehaviorInstruct = behavior.inlineBehaviorInstruct;
    } else {
        state.inputMask = inputInstruct.empty() ? InputInstruct::none : inputInstruct.front();
    }
}

bool RandomInputTriggerBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* owner = state.m_avatar.get();
    // The ordinary follow-up is required even where a perfect one exists: without it the clip
    // shows no cue and reads no input.
    if (!owner || !state.nextBehavior || state.linkOver) return false;
    const float age = behavior.currentDuration();

    if (!state.effectShow && age >= state.timePoint) {
        state.effectShow = true;
        LoadEffect(state);
    }

    const uint32_t input = owner->m_ai->GetInputMask();
    bool pressed = true;
    if (ifForceSameAsBase) {
        pressed = HasAny(input, state.inputMask);
    } else {
        for (InputInstruct i : inputInstruct)
            if (!HasAny(input, i)) pressed = false;
    }
    // Sampled afresh in each frame, so a press counts only in the frame where all listed instructs
    // are down together. An empty list counts as pressed.
    state.ifGetInput = pressed;

    bool fire = false;
    // The ordinary follow-up's cost decides for both. With enough stamina a press links at any
    // time, and an avatar other than the player may link without one; with too little, only a
    // perfect press gets through.
    const float cost = static_cast<float>(state.nextBehavior->physicalStrengthConsume);
    if (owner->m_property->ConsumePhysicalStrengthEnable(cost, state.ifGetInput)) {
        fire = state.ifGetInput || (ifAI_AutoAvaliable && !owner->ifPlayer());
    } else if (state.ifGetInput && IfPerfect(state, age)) {
        fire = true;
    } else {
        state.ifGetInput = false;
    }
    if (!fire) return false;

    // DoNext judges the timing by this value, not by the current time, so it has to be stored
    // before the call.
    state.triggerTime = age;
    state.ifGetInput = false;
    state.linkOver = true;
    DoNext(state);
    return false;
}

void RandomInputTriggerBehaviorClip::OnClipEnd(BattleBehavior&, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (!state.ifGetInput || state.linkOver) return;
    state.linkOver = true;
    DoNext(state);
}

void RandomInputTriggerBehaviorClip::DoNext(State& state) const {
    Avatar* owner = state.m_avatar.get();
    if (!owner) return;
    const glm::vec2 dir = owner->m_ai->ComputeInputInstructDirMask();
    // A perfect press without a perfect follow-up takes the ordinary one.
    const bool perfect = IfPerfect(state, state.triggerTime) && state.nextPerfactBehavior;
    std::unique_ptr<BattleBehavior>& chosen = perfect ? state.nextPerfactBehavior : state.nextBehavior;
    if (!chosen) return;
    // Taken out of the state, since the owner receives it below; the follow-up not chosen stays
    // behind in the state.
    std::unique_ptr<BattleBehavior> next = std::move(chosen);
    // Played for every ordinary link, including one an AI makes without a press and a perfect
    // press that has no perfect follow-up.
    if (!perfect) PlayOne(triggerFailAudioName);
    EventInfos objs{owner};
    next->OnBehaviorInitialize(objs);
    owner->m_ai->ClearInput();
    owner->DoInterruptBehavior(std::move(next), dir, linkFadeTime);
    if (perfect) PlayOne(triggerAudioName);
}

void RandomInputTriggerBehaviorClip::PlayOne(const std::vector<std::string>& names) const {
    if (names.empty()) return;
    const std::string& name = names[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(names.size())))];
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(name, PlayerSettings::EffectVolume());
}

void RandomInputTriggerBehaviorClip::LoadEffect(State& state) const {
    if (effectsPath.empty()) return;
    PoolBaseMono* pool = PoolBaseMono::Instance();
    if (!pool) return;
    // The visual may outlive this asset: it keeps copies.
    auto place = [owner = state.m_avatar, offset = effectsPosOffset](eng::Object* visual) { PlaceAtHand(owner.get(), visual, offset); };
    // The life is the whole window's length, counted from the moment the cue appears: in a window
    // from 1 s to 2 s, a cue shown at 1.5 s may last until 2.5 s, past the window's end.
    pool->AddDynamicPoolObjectCommon(effectsPath, state.duration, effectScale, place, place);
}

void RandomInputTriggerBehaviorClip::PlaceAtHand(const Avatar* owner, eng::Object* visual, glm::vec3 effectsPosOffset) {
    // Once the owner is gone the cue stays where it was.
    if (!owner || !visual) return;
    auto* agent = owner->agent();
    WeaponHandle* hand = agent ? agent->weaponHandle() : nullptr;
    // Falls back to the avatar's position when there is no weapon handle or it has no object. The
    // offset is added in world axes and does not turn with the hand or the avatar.
    const glm::vec3 at = hand && hand->object() ? hand->object()->transform().position() : owner->position();
    visual->transform().setPosition(at + effectsPosOffset);
}
