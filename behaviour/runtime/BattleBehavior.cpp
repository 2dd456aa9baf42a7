/*
 * Runs one behaviour of an avatar on a frame counter: it starts the animation, opens and closes
 * timed clip windows, and links to idle when its time is up. DoBehavior resets the counters and
 * marks the behaviour as running; OnBehaviorUpdate then advances one frame per call and hands the
 * frame to the windows. OnBehaviorEnd stops the run and closes the windows still open. Hooks and
 * events may end the behaviour or remove its owner midway, so the running flag and the owner are
 * checked again after such calls.
 */
#include "behaviour/runtime/BattleBehavior.h"

#include "behaviour/ai/AIBase.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

namespace {
// The attack tip's rim flash, the material settings' attckTipsFadeTime.
constexpr float attackTipsFadeTime = 0.8f;
} // namespace

BattleBehavior::BattleBehavior() : behaviorTimelineClipList(std::make_shared<ClipList>()) {
    physicalStrengthConsume = 0;
    linkToIdleTime = 0.01f;
}

// Stores the cast result together with the caster it was made from, so a changed caster can be
// noticed.
void BattleBehavior::cacheOwner() const {
    m_ownerSeen = m_caster;
    m_ownerAvatar = dynamic_cast<Avatar*>(m_caster.get());
}

void BattleBehavior::OnBehaviorInitialize(EventInfos& objs) {
    if (Avatar* const* owner = GetInfo<Avatar*>(objs, 0)) m_caster = *owner;
}

// The begin is excluded and the end included. With frames of 0.25 s, a window of begin 0.5 and
// duration 0.5 covers frames 3 and 4, and back-to-back windows do not share a frame. A window
// lying between two frames is not run at all.
bool BattleBehavior::CheckClipTime(const BehaviorTimelineClip& clip, int frame) {
    const float t = static_cast<float>(frame) * BattleBase::battleSyetemFrameRate;
    return clip.begin < t && t <= clip.begin + clip.duration;
}

ClipStateList& BattleBehavior::ClipStatesOf(size_t windowIndex) {
    // States belong to one particular clip list. Keeping a shared pointer to that list means a
    // replacement cannot reuse its address and pass for the same one.
    if (m_clipStatesOf != behaviorTimelineClipList) {
        m_clipStates.clear();
        m_clipStatesOf = behaviorTimelineClipList;
    }
    const ClipList& list = *m_clipStatesOf;
    if (m_clipStates.size() != list.size()) m_clipStates.resize(list.size());
    ClipStateList& states = m_clipStates[windowIndex];
    // Made on first use, and made anew if the number of configurations has changed.
    if (states.size() != list[windowIndex].clipConfigList.size()) states = list[windowIndex].MakeClipStates();
    return states;
}

// ---- start ----

void BattleBehavior::ResetData() {
    startFrame = 0;
    currentFrame = 0;
    animatorFrame = 0.f;
    m_processData.processData.clear();
    if (Avatar* a = m_avatar()) {
        // Keeps speed changes left by this or an earlier behaviour's clips from carrying over.
        a->animatorSpeedBuffer.ResetBuffer();
        if (auto* agent = a->agent()) agent->PlayClipScale(1.f);
    }
    runtimeTotalDuration = totalTime;
}

// The cost is paid and the begin event sent before the behaviour counts as running and before its
// animation plays.
void BattleBehavior::DoBehavior(float fadeTime) {
    ResetData();
    Avatar* a = m_avatar();
    if (a) {
        a->SetWeaponFadeState(0.f, ifHandWeapon ? 0.f : 1.f);
        a->m_property->ConsumePhysicalStrength(static_cast<float>(physicalStrengthConsume));
        a->m_ai->attackDecision = false;
        a->m_eventGroup.Dispatch(AvatarBattleEventType::behaviorBegin, EventInfos{this});
    }
    m_behaviorState = true;
    startFrame = BattleTool::Instance().currentFrame;
    // The owner may have gone during the begin event.
    a = m_avatar();
    if (!a) return;
    if (auto* agent = a->agent()) {
        agent->Stop();
        agent->ifApplyRootMotion(ifApplyRootMotion);
        agent->PlayClip(AnimationName, fadeTime);
    }
    a->m_ai->lastAttackFrame = BattleTool::Instance().currentFrame;
    if (a->ifPlayer())
        if (BattleManager* manager = BattleManager::instance.get()) manager->lastPlayerSP = manager->playerSP();
    ShowBattleBehaviorTips();
}

void BattleBehavior::ShowBattleBehaviorTips() {
    Avatar* a = m_avatar();
    if (!a || a->ifPlayer()) return;
    a->ShowAvatarAttackTips(attackTipsFadeTime);
    auto* agent = a->agent();
    if (!agent) return;
    eng::Object* pivot = agent->backPivot.get();
    if (!pivot) {
        eng::logError("{}未配置背部锚点", agent->object()->name());
        return;
    }
    // Placed once at the back pivot; it does not follow.
    const glm::vec3 at = pivot->transform().position();
    // The position is captured by value, so the callback does not need the pivot.
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        pool->AddDynamicPoolObjectCommon("Tips_attack", 1.f, 1.f, [at](eng::Object* go) { go->transform().setPosition(at); });
}

// ---- the clock ----

bool BattleBehavior::OnBehaviorUpdate() {
    // A behaviour that is not running leaves the turn to a waiting next behaviour, or links to
    // idle when there is none.
    if (!m_behaviorState) {
        Avatar* a = m_avatar();
        if (a && a->m_nextBehavior) return true;
        DoDefaultLinkBehavior();
        return true;
    }
    // Counted up first, so the windows' first frame is 1 and a window beginning at 0 opens there.
    ++currentFrame;
    const float t = static_cast<float>(currentFrame) * BattleBase::battleSyetemFrameRate;
    const BattleTool& tool = BattleTool::Instance();
    if (tool.enableBattleBehaviorFrameDebug)
        tool.DebugLog(fmt::format("[Time->{0}]BehaviorConfig:{1}[currentFrame:{2}]", t, configName, currentFrame));
    // Tested before the windows: with a total of 1 s and frames of 0.25 s, frames 1 to 3 run clips
    // and frame 4 links to idle. A window reaching to the total is therefore closed by
    // CloseAllRunningClip, not by OnClipEnd.
    if (t >= runtimeTotalDuration) {
        DoDefaultLinkBehavior();
        return true;
    }
    return UpdateClips();
}

bool BattleBehavior::UpdateClips() {
    // Held for the step: a window may end this behaviour and start another.
    std::shared_ptr<const ClipList> list = behaviorTimelineClipList;
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        // An earlier window of this step may have ended the behaviour.
        if (!m_behaviorState) return true;
        const BehaviorStateClip& clip = (*list)[i];
        // Copied because a hook can reset currentFrame, while the start test must use the frame
        // this step began with.
        const int f = currentFrame;
        if (!CheckClipTime(clip, f)) continue;
        ClipStateList& states = ClipStatesOf(i);
        // Being outside the window one frame earlier marks this as its first frame.
        if (!CheckClipTime(clip, f - 1)) clip.OnClipStart(*this, states);
        clip.OnClipUpdate(*this, states);
        // Read after the update: a link has reset the counter to 0.
        if (!CheckClipTime(clip, currentFrame + 1)) clip.OnClipEnd(*this, states);
    }
    return false;
}

void BattleBehavior::ProcessBehaviorState(uint32_t stateMask) {
    eng::logError("{}: ProcessBehaviorState({}) is not implemented", configName, stateMask);
}

// ---- end ----

void BattleBehavior::CloseAllRunningClip() {
    std::shared_ptr<const ClipList> list = behaviorTimelineClipList;
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const BehaviorStateClip& clip = (*list)[i];
        // Goes by time alone. A window may get this call after its OnClipEnd on the same frame, or
        // before its OnClipStart if an earlier window ended the behaviour on its opening frame, so
        // the hooks must bear both.
        if (CheckClipTime(clip, currentFrame)) clip.OnBehaviorEnd(*this, ClipStatesOf(i));
    }
}

void BattleBehavior::OnBehaviorEnd() {
    // Lowered first, so that UpdateClips stops at its next window if a clip caused this end.
    m_behaviorState = false;
    CloseAllRunningClip();
    if (Avatar* a = m_avatar()) a->Move(0.f);
    // Must follow CloseAllRunningClip, which finds the open windows by currentFrame. Listeners of
    // the end event thus see the counters already reset.
    ResetData();
    if (Avatar* a = m_avatar()) a->m_eventGroup.Dispatch(AvatarBattleEventType::behaviorEnd, EventInfos{this});
}

void BattleBehavior::DoDefaultLinkBehavior() {
    if (Avatar* a = m_avatar()) a->DoInterruptInlineBehavior(behaviorType::idleBehavior, glm::vec2(0.f), linkToIdleTime);
}

// ---- waking ----

bool BattleBehavior::CheckIfAwake(const ForeachFunc& foreachInput) {
    bool matched = false;
    if (foreachInput)
        foreachInput([this, &matched](InputInstruct i) {
            // True asks the walker to go on, false stops it at the first match.
            if (i != inlineBehaviorInstruct) return true;
            matched = true;
            return false;
        });
    Avatar* a = m_avatar();
    // Asked even without a match, with the match result passed along.
    bool canPay = a && a->m_property->ConsumePhysicalStrengthEnable(static_cast<float>(physicalStrengthConsume), matched);
    return matched && canPay;
}
