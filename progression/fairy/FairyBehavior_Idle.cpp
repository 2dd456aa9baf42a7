/*
 * Waits until a shot is due or the steering force passes the threshold. The update stores the
 * successor in OnIdleOver and the end hook runs it.
 */
#include "progression/fairy/FairyBehavior_Idle.h"

#include "combat/battle/BattleTool.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"

#include <glm/geometric.hpp>

void FairyBehavior_Idle::OnBehaviorStart() {
    OnIdleOver = nullptr;
    m_fairy->PlayAnimation("Idle");
}

bool FairyBehavior_Idle::OnBehaviorUpdate() {
    SceneObject_Fairy* fairy = m_fairy;
    if (IfFireDue()) {
        // Counts as an attempt even if no target is found, so the next one waits a full interval.
        fairy->lastFiresFrame = BattleTool::Instance().currentFrame;
        OnIdleOver = [fairy] { fairy->DoFireBehavior(); };
        return true;
    }
    if (glm::length(fairy->curForces) > fairy->m_config->thresholdForce) {
        OnIdleOver = [fairy] { fairy->DoMoveBehavior(); };
        return true;
    }
    return false;
}

void FairyBehavior_Idle::OnBehaviorEnd() {
    if (OnIdleOver) OnIdleOver();
    else FairyBehavior::OnBehaviorEnd();
}
