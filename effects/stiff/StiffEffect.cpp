/*
 * Runs a hit on its carrier from start to end. OnEffectStart settles the level and duration,
 * shakes the carrier, then applies mark, push and toughness in that order; super armour leaves
 * after the shake. wear decides whether StiffProcess runs, and both read the toughness as it was
 * before this hit. OnEffectUpdate repeats the push with the velocity stored at start, and
 * OnEffectEnd stops the shake and the movement. The process data supplies the hit's values and the
 * attacker, and each use copes with its absence.
 */
#include "effects/stiff/StiffEffect.h"

#include "core/settings/PlayerSettings.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr uint32_t stiffEffectBit(avatarState s) { return static_cast<uint32_t>(s); }

// Clamped so that a level outside L0 to Count still indexes durationList: a negative one uses the
// first entry, one above Count the entry for Count.
size_t levelIndex(StiffLevel level) {
    return static_cast<size_t>(std::clamp(static_cast<int>(level), 0, static_cast<int>(StiffLevel::Count)));
}
} // namespace

void StiffEffect::OnEffectStart(Avatar* carrier) {
    // The states of the list are held only once the stagger happens.
    StartOnCarrier(carrier);
    StiffLevel hitLevel = stiffLevel;
    if (m_processData && m_processData->TryGetData(EffectProcessData::rootBehaviorStiffLevel, hitLevel))
        stiffLevel = hitLevel;
    // Cleared before the early returns, so a super-armoured carrier gets no state from this
    // effect.
    stateMask = 0;
    if (!carrier) return;

    carrier->currentStiffLevel = stiffLevel;
    duration = durationList[levelIndex(stiffLevel)];
    InitializeTime(BattleTool::Instance().currentFrame);
    Avatar* attacker = m_processData ? m_processData->m_baseCaster() : nullptr;
    // Without an attacker the difference is zero, so the shake has no direction.
    carrier->BeginShake(carrier->position() - (attacker ? attacker->position() : carrier->position()));

    // Super armour: shaken only.
    if (carrier->m_stateMask() & stiffEffectBit(avatarState::baTi)) return;

    // The hit mark, its sound and visual.
    if (!triggerAudioName.empty()) {
        const std::string& name = triggerAudioName[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(triggerAudioName.size())))];
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(name, PlayerSettings::EffectVolume());
    }
    stateMask |= stiffEffectBit(avatarState::OnHitting);
    if (!effectsPath.empty()) requestVisual(duration);

    // The push.
    beatBackVelocity = glm::vec3(0.f);
    if (m_processData) m_processData->TryGetData(EffectProcessData::beatbackVelocity, beatBackVelocity);
    BeatBack(*carrier);

    // Toughness: the hit's own damage, else the asset's.
    int d = 0;
    // A hit value of 0 still counts as found: it goes through wear and raises the event, whereas a
    // zero from the asset returns early.
    if (m_processData && m_processData->TryGetData(EffectProcessData::EnemybehaviorToughnessDispel, d)) {
        toughnessDispel = static_cast<float>(d);
        wear(*carrier, static_cast<float>(d));
    } else {
        if (toughnessDispel == 0.f) return;
        wear(*carrier, toughnessDispel);
    }

    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::toughnessChange, EventInfos{carrier});
}

void StiffEffect::wear(Avatar& carrier, float d) {
    AvatarProperty& p = *carrier.m_property;
    // With 30 toughness left, damage of 30 staggers and 29 does not, unless the avatar is normal.
    // Level L0 never staggers.
    if ((d >= static_cast<float>(p.cToughness) || p.m_AvatarType == AvatarType::normal) && stiffLevel > StiffLevel::L0)
        StiffProcess(&carrier);
    // Truncated; a non-finite amount changes nothing.
    const float change = std::trunc(-d);
    // Damage 12.7 becomes a change of -12. The upper bound is the largest float below 2^31, so the
    // cast cannot overflow.
    if (std::isfinite(change))
        p.ApplyToughness(static_cast<int32_t>(std::clamp(change, -2147483648.f, 2147483520.f)));
}

void StiffEffect::StiffProcess(Avatar* carrier) {
    if (!carrier) return;
    std::vector<avatarState> states = effectStateList;
    states.push_back(avatarState::unAction);
    for (avatarState s : states) stateMask |= stiffEffectBit(s);
    carrier->RefreshStateMaskImmediate(states);

    if (!carrier->CheckIfNormalBehaviorState())
        if (Avatar* attacker = m_processData ? m_processData->m_baseCaster() : nullptr)
            attacker->m_eventGroup.Dispatch(AvatarBattleEventType::breakTargetBehavior);
    carrier->SetStiffLevel(stiffLevel);

    // The toughness break (before this hit's toughness change).
    AvatarProperty& p = *carrier->m_property;
    // Toughness already below 1 means no further break, so repeated staggers do not each cost hit
    // points.
    if (carrier->ifPlayer() || p.m_AvatarType == AvatarType::normal || p.cToughness < 1) return;
    carrier->m_eventGroup.Dispatch(AvatarBattleEventType::beBreakBehavior);
    // Truncated: 255 hit points lose 25, and fewer than 10 lose none.
    const int n = static_cast<int>(p.Hp * 0.1f);
    if (BattleDisplay* hud = BattleDisplay::Instance())
        if (auto* agent = carrier->agent())
            hud->AddTextInfo(agent->object(), std::to_string(n) + "!", TextInfoType::realDamage, true, 3.f);
    p.ChangeHp(static_cast<float>(-n));
}

bool StiffEffect::OnEffectUpdate() {
    if (Avatar* carrier = caster.get()) BeatBack(*carrier);
    return EffectBase::OnEffectUpdate();
}

void StiffEffect::OnEffectEnd() {
    if (Avatar* carrier = caster.get()) {
        carrier->EndShake();
        carrier->StopAvatar();
    }
    EffectBase::OnEffectEnd();
}

void StiffEffect::BeatBack(Avatar& carrier) {
    // Tiny velocities are dropped; the negated test also rejects a NaN length.
    if (!(glm::length(beatBackVelocity) > 0.01f)) return;
    KernoAgentSpace::KernoAvatarAgent* agent = carrier.agent();
    if (!agent) return;
    Avatar* attacker = m_processData ? m_processData->m_baseCaster() : nullptr;
    if (!attacker) {
        agent->Move(beatBackVelocity);
        return;
    }
    // An attacker of mass 50 moves a carrier of mass 100 at half speed. A heavier attacker gives
    // no more than the full push, and a ratio of 0.1 or less gives none.
    const float r = attacker->m_property->Mass / carrier.m_property->Mass;
    if (r > 0.1f) agent->Move(beatBackVelocity * std::min(1.f, r));
}
