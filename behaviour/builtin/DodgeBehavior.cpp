/*
 * Carries a dodge from its wake test to its end. The start spends the stamina that the test asked
 * for, and each update moves the avatar, counts a frame and then runs the windows. Once the
 * counted frames fill the duration, the dodge links to its default follow-up and its windows are
 * no longer updated.
 */
#include "behaviour/builtin/DodgeBehavior.h"

#include "behaviour/ai/AIBase.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

void DodgeBehavior::DoBehavior(float fadeTime) {
    Avatar* a = m_avatar();
    if (a) a->m_property->ConsumePhysicalStrength(staminaCost);
    // The reset comes before the running state and the start frame are set, so it can't undo
    // either of them.
    ResetData();
    m_behaviorState = true;
    startFrame = BattleTool::Instance().currentFrame;
    if (!a) return;
    if (auto* agent = a->agent()) {
        agent->PlayClip(AnimationName, fadeTime);
        agent->SetTrailRender(false);
        agent->ifApplyRootMotion(ifApplyRootMotion);
    }
    a->m_ai->ClearInput();
}

bool DodgeBehavior::OnBehaviorUpdate() {
    Avatar* a = m_avatar();
    if (a) a->Move(a->m_property->MoveSpeed * m_ac.Evaluate(Current01Time()));
    // The move above happens even when the state is off; only the frame count, the timed end and
    // the windows depend on it.
    if (!m_behaviorState) return false;
    ++currentFrame;
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(currentFrame) >= runtimeTotalDuration) {
        DoDefaultLinkBehavior();
        return true;
    }
    return UpdateClips();
}

void DodgeBehavior::ProcessBehaviorState(uint32_t stateMask) {
    if (!(stateMask & 1u)) return;
    if (Avatar* a = m_avatar()) a->Rotation(a->m_ai->ComputeInputInstructDirMask(), true);
}

void DodgeBehavior::OnBehaviorEnd() { BattleBehavior::OnBehaviorEnd(); }

bool DodgeBehavior::CheckIfAwake(const ForeachFunc& foreachInput) {
    Avatar* a = m_avatar();
    if (!a || !a->m_property->ConsumePhysicalStrengthEnable(staminaCost, true)) return false;
    if (a->m_ai->ComputeInputInstructDirMask() == glm::vec2(0.f)) return false;
    bool matched = false;
    if (foreachInput)
        foreachInput([this, &matched](InputInstruct i) {
            // True goes on to the next instruct and false stops the walk, so a match anywhere in
            // the frame's input is enough.
            if (i != inlineBehaviorInstruct) return true;
            matched = true;
            return false;
        });
    return matched;
}
