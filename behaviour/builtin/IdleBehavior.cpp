#include "behaviour/builtin/IdleBehavior.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"

IdleBehavior::IdleBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::idleBehavior;
    configName = "IdleBehavior";
}

void IdleBehavior::DoBehavior(float fadeTime) {
    Avatar* a = m_avatar();
    if (a) a->SetWeaponFadeState(0.1f, 1.f);
    startFrame = BattleTool::Instance().currentFrame;
    currentFrame = 0;
    if (!a) return;
    a->Move(0.f);
    if (auto* agent = a->agent()) agent->ifApplyRootMotion(ifApplyRootMotion);
    if (auto name = a->GetNameOfAnimation(AnimationType::idle)) a->DoPerform(*name, fadeTime);
}

bool IdleBehavior::OnBehaviorUpdate() {
    ++currentFrame;
    if (Avatar* a = m_avatar()) a->m_property->RecoverPhysicalStrength(1.f);
    return false;
}
