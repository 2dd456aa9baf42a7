/*
 * Turns the configured state list into a bit mask when the window opens, then applies those bits
 * to the avatar in each update. OnClipStart must run first, since the update, the turning and the
 * drive read the mask from the window's state. With moveable, a begin event goes out at the start
 * and an end event when the window closes. Turning comes before driving in each update.
 */
#include "behaviour/clip/FeaturesBehaviorClip.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_CONFIG(FeaturesBehaviorClip, "FeaturesBehaviorClip");

namespace {
glm::vec3 featuresBehaviorClipFlat(glm::vec3 v) { return glm::vec3(v.x, 0.f, v.z); }
} // namespace

void FeaturesBehaviorClip::read(const eng::Fields& f) {
    f.get("m_ac", m_ac);
    f.get("ifAttackAdsorption", ifAttackAdsorption);
    if (f.has("stateRange")) {
        std::vector<uint32_t> bits;
        f.get("stateRange", bits);
        stateRange.clear();
        for (uint32_t b : bits) stateRange.push_back(static_cast<BattleBehaviorState>(b));
    }
    f.get("adsorptionDistance", adsorptionDistance);
}

// Ors the flags together, so order and duplicates do not matter: moveable (2) and bati (8) give
// 10. An empty list gives 0, which turns every state branch off.
uint32_t FeaturesBehaviorClip::BuildStateMask(const std::vector<BattleBehaviorState>& states) {
    uint32_t mask = 0;
    for (BattleBehaviorState s : states) mask |= static_cast<uint32_t>(s);
    return mask;
}

void FeaturesBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    state.frameStateMask = BuildStateMask(stateRange);
    state.ifGiveBackProperty = true;
    Avatar* a = behavior.m_avatar();
    if (!a) return;
    if (has(state, BattleBehaviorState::moveable))
        a->m_eventGroup.Dispatch(AvatarBattleEventType::behaviorMoveBegin, EventInfos{this});
    // Both damage states raise the same avatar flag. Raising it here covers the time before the
    // first update.
    if (has(state, BattleBehaviorState::derateDamage) || has(state, BattleBehaviorState::derateMostDamage))
        a->RefreshStateMaskImmediate(avatarState::derateDamage);
    if (has(state, BattleBehaviorState::bati)) a->RefreshStateMaskImmediate(avatarState::baTi);
}

bool FeaturesBehaviorClip::OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    Avatar* a = behavior.m_avatar();
    if (!a) return false;
    UpdateRotationLogic(behavior, state);
    UpdateMoveableLogic(behavior, state);
    if (has(state, BattleBehaviorState::bati)) a->RefreshStateMaskImmediate(avatarState::baTi);
    if (has(state, BattleBehaviorState::derateDamage) || has(state, BattleBehaviorState::derateMostDamage))
        a->RefreshStateMaskImmediate(avatarState::derateDamage);
    if (has(state, BattleBehaviorState::noDamage)) a->RefreshStateMaskImmediate(avatarState::invincible);
    return false;
}

void FeaturesBehaviorClip::OnClipEnd(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (!has(state, BattleBehaviorState::moveable)) return;
    Avatar* a = behavior.m_avatar();
    if (!a) return;
    // Cancels the last speed set by UpdateMoveableLogic before listeners hear that the move ended.
    a->Move(0.f);
    a->m_eventGroup.Dispatch(AvatarBattleEventType::behaviorMoveEnd, EventInfos{this});
}

void FeaturesBehaviorClip::UpdateRotationLogic(BattleBehavior& behavior, State& state) {
    if (!has(state, BattleBehaviorState::rotationable)) return;
    Avatar* a = behavior.m_avatar();
    if (a->ifPlayer()) {
        a->Rotation(a->m_ai->ComputeInputInstructDirMask(), true);
        // Comes after the input turn, so an enemy that is found has the last word on the facing.
        if (ifAttackAdsorption) AttackAdsorption(*a);
    } else if (Avatar* target = a->m_ai->hostileAvatar()) {
        const glm::vec3 p = target->position();
        // Aims at the avatar's own height, so it turns level: standing at 0 with a target at 2, it
        // looks at height 0.
        a->LookAt(glm::vec3(p.x, a->position().y, p.z), true);
    }
}

void FeaturesBehaviorClip::UpdateMoveableLogic(BattleBehavior& behavior, State& state) {
    if (!has(state, BattleBehaviorState::moveable)) return;
    Avatar* a = behavior.m_avatar();
    if (!a->ifPlayer()) {
        Avatar* target = a->m_ai->hostileAvatar();
        if (!target) return;
        // Both ranges plus a small gap: ranges 0.5 and 0.7 stop the avatar once it is closer than
        // 1.3 units.
        if (a->m_ai->hostileAvatarDistance() < a->m_property->avatarRange() + target->m_property->avatarRange() + 0.1f) {
            a->StopAvatar();
            return;
        }
    }
    // Seconds since the window began, over its length: clock 1.5, begin 0.5 and duration 2 give
    // 0.5. The product is in seconds because battleSyetemFrameRate is the time per frame.
    const float t = (BattleBase::battleSyetemFrameRate * static_cast<float>(behavior.currentFrame) - state.begin) / state.duration;
    a->Move(a->m_property->MoveSpeed * 0.3f * m_ac.Evaluate(t));
}

void FeaturesBehaviorClip::AttackAdsorption(Avatar& player) {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle) return;
    const glm::vec3 from = player.position();
    // Height is dropped from the facing and from the offsets below, so angle and distance are
    // measured on the ground plane.
    const glm::vec3 facing = eng::safeNormalize(featuresBehaviorClipFlat(player.forward()));
    Avatar* nearest = nullptr;
    float best = 999.9f;
    battle->ForeachAvatar([&](Avatar* other) {
        if (!other || other == &player || !player.IfEnemy(other->ObjectCamp())) return;
        const glm::vec3 v = featuresBehaviorClipFlat(other->position() - from);
        const float m = glm::length(v);
        // The cosine of the angle to the facing. At zero distance there is no direction, so it is
        // 0 and both tests below reject the avatar.
        const float c = m > 0.f ? glm::dot(v / m, facing) : 0.f;
        // With adsorptionDistance 5: up to 5 units away inside 45 degrees of the facing (0.7071 is
        // the cosine), or up to 1 unit away anywhere in the front half.
        const bool candidate = (c > 0.7071f && m <= adsorptionDistance) || (c > 0.f && m <= 0.2f * adsorptionDistance);
        if (candidate && m < best) {
            best = m;
            nearest = other;
        }
    });
    if (!nearest) return;
    const glm::vec3 p = nearest->position();
    player.LookAt(glm::vec3(p.x, from.y, p.z), true);
}

void FeaturesBehaviorClip::GiveBackProperty(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    if (state.ifGiveBackProperty) return;
    if (Avatar* a = behavior.m_avatar()) {
        int32_t change = 0;
        if (has(state, BattleBehaviorState::derateDamage)) change = -50;
        else if (has(state, BattleBehaviorState::derateMostDamage)) change = -100;
        a->m_property->armor += change;
        a->m_property->magicResistance += change;
    }
    state.ifGiveBackProperty = true;
}
