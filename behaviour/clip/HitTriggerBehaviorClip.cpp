/*
 * Turns hits on a guarding owner into rewards and counter-effects. OnClipStart subscribes
 * HitProcess to the player's avatarBeHitted event and may widen the body radius; each update
 * renews the guard states, and CloseWindow undoes the subscription and the radius at whichever end
 * comes first. HitProcess filters a hit, gives the one-time reward while triggerTimes is 0, then
 * answers a melee attacker. The listener holds plain pointers to the clip and its State, so both
 * must outlive the subscription.
 */
#include "behaviour/clip/HitTriggerBehaviorClip.h"

#include "core/settings/PlayerSettings.h"
#include "behaviour/clip/HitJudgeTool.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/audio/AudioManager.h"
#include "core/config/ConfigBase.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Transform.h"
#include "core/display/BattleDisplay.h"

ENG_REGISTER_CONFIG(HitTriggerBehaviorClip, "HitTriggerBehaviorClip");

namespace {
// Runs for the player at the window start and after each accepted hit, and for any owner in every
// update. CloseWindow does not take these states back.
void holdGuard(Avatar& owner) {
    owner.RefreshStateMaskImmediate({avatarState::invincible, avatarState::baTi});
}

// Where a hit visual shows: the avatar's weapon hand, else its position.
glm::vec3 weaponHandPosition(const Avatar& a) {
    auto* agent = a.agent();
    WeaponHandle* hand = agent ? agent->weaponHandle() : nullptr;
    if (hand && hand->object()) return hand->object()->transform().position();
    return a.position();
}
} // namespace

void HitTriggerBehaviorClip::read(const eng::Fields& f) {
    f.get("hitFrameScale", hitFrameScale);
    f.get("hitFrameDuration", hitFrameDuration);
    f.get("ifOnlyFront", ifOnlyFront);
    f.get("effToTarget", effToTarget);
    f.get("effToSelf", effToSelf);
    f.get("behaviorRigidity", behaviorRigidity);
    f.get("hitEffectPath", hitEffectPath);
    f.get("bodyRangeOffset", bodyRangeOffset);
    f.get("beatBackSpeed", beatBackSpeed);
    f.get("m_HitTriggerType", m_HitTriggerType);
    f.get("stiffLevel", stiffLevel);
    f.get("onTriggerSpValue", onTriggerSpValue);
}

void HitTriggerBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.m_behavior = &behavior;
    state.m_avatar = behavior.m_avatar();
    state.ifClipOver = false;
    Avatar* owner = state.m_avatar.get();
    // Other owners get the guard from OnClipUpdate alone: no listener, no wider radius, no
    // rewards.
    if (!owner || !owner->ifPlayer()) return;

    // Assigning a new callback would lose the one needed to unsubscribe, so a start without a
    // close removes the old subscription first and no hit is handled twice.
    if (Avatar* earlier = state.listening.get())
        earlier->m_eventGroup.RemoveEvent(AvatarBattleEventType::avatarBeHitted, state.listener);
    state.listener = EventCallBack::Bind(&state, "HitProcess", [this, st = &state](EventInfos& args) { HitProcess(*st, args); });
    owner->m_eventGroup.AddEvent(AvatarBattleEventType::avatarBeHitted, state.listener);
    state.listening = owner;
    state.triggerTimes = 0;
    holdGuard(*owner);

    if (ifBodyRangeOffset())
        if (auto* agent = owner->agent()) {
            // A second start without a close keeps the radius from before the first.
            if (!state.bodyRangeScaled) state.oldUnscaleAvatarBodyRange = agent->unscaleAvatarBodyRange;
            // The product uses the stored radius, not the current one. With a radius of 0.5 and a
            // factor of 2 it gives 1.0, and a second start gives 1.0 again instead of 2.0.
            agent->unscaleAvatarBodyRange = state.oldUnscaleAvatarBodyRange * bodyRangeOffset;
            state.bodyRangeScaled = true;
        }
}

bool HitTriggerBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState&) {
    if (Avatar* owner = behavior.m_avatar()) holdGuard(*owner);
    return false;
}

void HitTriggerBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState& s) { CloseWindow(behavior, stateOf<State>(s)); }

void HitTriggerBehaviorClip::OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    CloseWindow(behavior, stateOf<State>(s));
}

// Both closes may come in one frame (a link ends the behaviour inside the window).
void HitTriggerBehaviorClip::CloseWindow(BattleBehavior& behavior, State& state) {
    // HitProcess refuses hits from here on. Clearing bodyRangeScaled and listening below leaves a
    // second close nothing to undo, so it cannot write an old radius over a newer one.
    state.ifClipOver = true;
    state.m_avatar = behavior.m_avatar();
    if (state.bodyRangeScaled) {
        if (Avatar* owner = state.m_avatar.get())
            if (auto* agent = owner->agent()) agent->unscaleAvatarBodyRange = state.oldUnscaleAvatarBodyRange;
        state.bodyRangeScaled = false;
    }
    if (Avatar* listening = state.listening.get())
        listening->m_eventGroup.RemoveEvent(AvatarBattleEventType::avatarBeHitted, state.listener);
    state.listening.reset();
}

// The order of the steps decides which hits count. The visual and the blackboard entry come before
// the ifOnlyFront test, so a refused hit from behind can still leave both, but it does not raise
// triggerTimes, and a later frontal hit can still earn the reward.
void HitTriggerBehaviorClip::HitProcess(State& state, EventInfos& args) {
    if (state.ifClipOver) return;
    Avatar* owner = state.m_avatar.get();
    Avatar* const* by = GetInfo<Avatar*>(args, 0);
    Avatar* attacker = by ? *by : nullptr;
    if (!owner || !attacker) return;

    if (!owner->ifDead() && !hitEffectPath.empty())
        if (PoolBaseMono* pool = PoolBaseMono::Instance()) {
            // The position is taken now and copied into the callback, which therefore needs
            // nothing from the attacker when it runs.
            const glm::vec3 at = weaponHandPosition(*attacker);
            pool->AddDynamicPoolObjectCommon(hitEffectPath, 1.f, 1.f, [at](eng::Object* go) { go->transform().setPosition(at); });
        }

    // Only a list of exactly two arguments can mark a ranged hit, and only when the second is the
    // bool true.
    const bool* rangedArg = args.size() == 2 ? GetInfo<bool>(args, 1) : nullptr;
    const bool ranged = rangedArg && *rangedArg;

    const bool front = HitFrontJudge(*owner, *attacker);
    if (BattleBehavior* behavior = state.m_behavior.get()) {
        auto& board = behavior->m_processData.processData;
        board[front ? BehaviorProcessInfo::BeFrontHitted : BehaviorProcessInfo::BeBackHitted] = attacker;
    }
    if (!front && ifOnlyFront) return;

    // Held through the event and the effects: a listener may end either avatar.
    eng::Ref<Avatar> ownerRef = owner, attackerRef = attacker;
    if (state.triggerTimes == 0) {
        BattleManager* manager = BattleManager::instance.get();
        if (owner->ifPlayer() && manager) manager->SetPlayerSP(manager->playerSP() + onTriggerSpValue);
        DispatchEvent(state, *attacker);
        // SP is already paid at this point. If a listener ended either avatar, the effects,
        // stamina, slow motion, tip and sound are all left out.
        if (!ownerRef || !attackerRef) return;
        HitJudgeTool::QueueEffects(effToSelf, *owner, *owner, [&](ProcessData& data) {
            data.TryAddData(EffectProcessData::magicBallTarget, attacker, true);
        });
        RewardPhysicStrength(*owner);
        StartSlowMotion();
        ShowTips(*owner);
    }

    PlayTriggerSound();
    holdGuard(*owner);

    // A ranged hit is still counted below, but its attacker gets neither hit-stop nor effects.
    if (!ranged) {
        HitJudgeTool::AddHitStop(*attacker, hitFrameScale, hitFrameDuration);
        const glm::vec3 d = owner->position() - attacker->position();
        const float length = glm::length(d);
        // Points from the attacker to the owner, and is zero when both share a spot. With
        // beatBackSpeed 3, the owner at the origin and the attacker at (0,0,2), it is (0,0,-3).
        const glm::vec3 beatBack = length > 0.f ? d / length * beatBackSpeed : glm::vec3(0.f);
        HitJudgeTool::QueueEffects(effToTarget, *owner, *attacker, [&](ProcessData& data) {
            data.TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, behaviorRigidity, true);
            data.TryAddData(EffectProcessData::EffectCaster, owner, true);
            data.TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
            data.TryAddData(EffectProcessData::magicBallTarget, attacker, true);
            data.TryAddData(EffectProcessData::beatbackVelocity, beatBack, true);
        });
    }
    ++state.triggerTimes;
}

// The sign of the dot product splits front from behind. With forward (0,0,1), an offset of (1,0,1)
// gives about 0.71 and counts as front, while (1,0,0) gives 0 and counts as behind. A shared spot
// has no direction and also counts as behind.
bool HitTriggerBehaviorClip::HitFrontJudge(const Avatar& owner, const Avatar& attacker) {
    const glm::vec3 d = attacker.position() - owner.position();
    const float length = glm::length(d);
    if (length <= 0.f) return false;
    return glm::dot(d / length, owner.forward()) > 0.f;
}

void HitTriggerBehaviorClip::DispatchEvent(State& state, Avatar& attacker) const {
    Avatar* owner = state.m_avatar.get();
    if (!owner) return;
    AvatarBattleEventType type = AvatarBattleEventType::none;
    switch (m_HitTriggerType) {
    case HitTriggerType::PerfectDodge: type = AvatarBattleEventType::PerfectDodge; break;
    case HitTriggerType::PerfectParry: type = AvatarBattleEventType::PerfectParry; break;
    case HitTriggerType::PerfectBlock: type = AvatarBattleEventType::PerfectBlock; break;
    case HitTriggerType::none: break;
    }
    if (type != AvatarBattleEventType::none) owner->m_eventGroup.Dispatch(type, EventInfos{owner, &attacker});
    eng::logInfo("{}--HitTriggerBehaviorClip-->触发", BattleTool::Instance().currentFrame);
}

void HitTriggerBehaviorClip::RewardPhysicStrength(Avatar& owner) {
    owner.m_property->RecoverPhysicalStrengthTotal(GlobalValuePropertyConfig::config().stimeRecoverPhysicalStrength);
}

void HitTriggerBehaviorClip::StartSlowMotion() {
    BattleManager* manager = BattleManager::instance.get();
    // Without the manager nothing would set the time back.
    if (!manager) return;
    const GlobalValuePropertyConfig& values = GlobalValuePropertyConfig::config();
    manager->SetTotalTime(values.stimeScale);
    // The callback is a static function, so the reset needs neither this clip nor its state, and
    // the window may close before the delay ends.
    manager->delayEventGroup.AddDelayEvent(values.stimeScaleDuration, EventCallBack(&HitTriggerBehaviorClip::DelayResetTime));
}

// If the manager is gone when this runs, the engine's own time scale is set instead.
void HitTriggerBehaviorClip::DelayResetTime(EventInfos&) {
    if (BattleManager* manager = BattleManager::instance.get()) manager->SetTotalTime(1.f);
    else eng::Time::setTimeScale(1.f);
}

void HitTriggerBehaviorClip::ShowTips(Avatar& owner) const {
    const char* id = nullptr;
    switch (m_HitTriggerType) {
    case HitTriggerType::PerfectDodge: id = "dodge"; break;
    case HitTriggerType::PerfectParry: id = "parry"; break;
    case HitTriggerType::PerfectBlock: id = "block"; break;
    case HitTriggerType::none: return;
    }
    BattleDisplay* ui = BattleDisplay::Instance();
    auto* agent = owner.agent();
    if (!ui || !agent) return;
    ui->AddTextInfo(agent->object(), LanguageConfig::instance().GetText(id), TextInfoType::commonTips, false, 0.6f);
}

void HitTriggerBehaviorClip::PlayTriggerSound() const {
    const GlobalSoundEffectConfig& sounds = GlobalSoundEffectConfig::config();
    const std::vector<std::string>* list = nullptr;
    if (m_HitTriggerType == HitTriggerType::PerfectParry) list = &sounds.triggerZhaojiaAudioName;
    else if (m_HitTriggerType == HitTriggerType::PerfectDodge) list = &sounds.triggerDodgeAudioName;
    // Block and none leave list null and play nothing. The emptiness test also keeps the random
    // range above 0, which the index needs.
    if (!list || list->empty()) return;
    const std::string& name = (*list)[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(list->size())))];
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(name, PlayerSettings::EffectVolume());
}
