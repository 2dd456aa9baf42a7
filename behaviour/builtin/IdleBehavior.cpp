/*
 * Keeps the avatar standing and lends its start and update, as static steps on a passed
 * behaviour's own clock, to the other still behaviours.
 */
#include "behaviour/builtin/IdleBehavior.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"

IdleBehavior::IdleBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::idleBehavior;
    configName = "IdleBehavior";
}

void IdleBehavior::StartStill(BattleBehavior& behavior, AnimationType animation, float fadeTime) {
    Avatar* a = behavior.m_avatar();
    if (a) a->SetWeaponFadeState(0.1f, 1.f);
    behavior.startFrame = BattleTool::Instance().currentFrame;
    behavior.currentFrame = 0;
    // The clock has restarted by now, so a behaviour without an avatar still counts from zero.
    if (!a) return;
    a->Move(0.f);
    if (auto* agent = a->agent()) agent->ifApplyRootMotion(behavior.ifApplyRootMotion);
    // When the group lacks this animation the avatar is stopped all the same, but no new animation
    // is started.
    if (auto name = a->GetNameOfAnimation(animation)) a->DoPerform(*name, fadeTime);
}

void IdleBehavior::UpdateStill(BattleBehavior& behavior) {
    ++behavior.currentFrame;
    if (Avatar* a = behavior.m_avatar()) a->m_property->RecoverPhysicalStrength(1.f);
}

void IdleBehavior::DoBehavior(float fadeTime) { StartStill(*this, AnimationType::idle, fadeTime); }

bool IdleBehavior::OnBehaviorUpdate() {
    UpdateStill(*this);
    return false;
}
