/*
 * Plays a stagger chosen by level and holds it until the avatar's state frees it. Each start
 * rebuilds the name table before picking from it, and the updates only watch the state bit,
 * without counting frames.
 */
#include "behaviour/builtin/StiffBehavior.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"

StiffBehavior::StiffBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::stiffBehavior;
    configName = "StiffBehavior";
}

void StiffBehavior::GetStiffAnimationName() {
    nameList.clear();
    defaultStiffName.clear();
    Avatar* a = m_avatar();
    for (AnimationType type : {AnimationType::none, AnimationType::stiff, AnimationType::bigStiff, AnimationType::knokeDown,
                               AnimationType::knokeFly}) {
        auto name = a ? a->GetNameOfAnimation(type) : std::nullopt;
        // A missing animation still takes a slot, so that the level number keeps pointing at its
        // own entry.
        nameList.push_back(name.value_or(std::string()));
        if (type == AnimationType::stiff && name) defaultStiffName = *name;
    }
}

std::string StiffBehavior::GetStiffName(int index) const {
    // Negative indices are ruled out before the cast to an unsigned size. If index 3 (knokeDown)
    // is empty, the stiff name is used.
    if (index < 0 || static_cast<size_t>(index) >= nameList.size() || nameList[static_cast<size_t>(index)].empty())
        return defaultStiffName;
    return nameList[static_cast<size_t>(index)];
}

void StiffBehavior::DoBehavior(float) {
    GetStiffAnimationName();
    startFrame = BattleTool::Instance().currentFrame;
    Avatar* a = m_avatar();
    // The fade passed in is ignored; a stagger blends in over 0.2 s.
    if (a) a->DoPerform(GetStiffName(static_cast<int>(a->currentStiffLevel)), 0.2f);
    linkToIdleTime = 0.2f;
}

bool StiffBehavior::OnBehaviorUpdate() {
    Avatar* a = m_avatar();
    if (!a || (a->m_stateMask() & static_cast<uint32_t>(avatarState::unAction))) return false;
    a->DoInterruptInlineBehavior(behaviorType::idleBehavior, glm::vec2(0.f), linkToIdleTime);
    return false;
}
