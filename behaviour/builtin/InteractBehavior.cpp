#include "behaviour/builtin/InteractBehavior.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

namespace {
// The pose always cross-fades over this, whatever fade it is started with.
constexpr float interactFadeTime = 0.3f;
} // namespace

InteractBehavior::InteractBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::interactBehavior;
    configName = "InteractBehavior";
}

void InteractBehavior::DoBehavior(float) {
    Avatar* a = m_avatar();
    if (a) a->SetWeaponFadeState(0.1f, 1.f);
    startFrame = BattleTool::Instance().currentFrame;
    currentFrame = 0;
    if (!a) return;
    a->Move(0.f);
    if (auto* agent = a->agent()) agent->ifApplyRootMotion(ifApplyRootMotion);
    if (auto name = a->GetNameOfAnimation(AnimationType::interact)) a->DoPerform(*name, interactFadeTime);
}

bool InteractBehavior::OnBehaviorUpdate() {
    ++currentFrame;
    if (Avatar* a = m_avatar()) a->m_property->RecoverPhysicalStrength(1.f);
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(currentFrame) > totalTime) DoDefaultLinkBehavior();
    return false;
}
