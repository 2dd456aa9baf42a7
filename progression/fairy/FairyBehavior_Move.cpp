/*
 * Pushes the fairy along with the steering force until a shot is due or the force drops below the
 * threshold; the shot is checked first.
 */
#include "progression/fairy/FairyBehavior_Move.h"

#include "combat/battle/BattleTool.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"

#include <glm/geometric.hpp>

void FairyBehavior_Move::OnBehaviorStart() {
    OnBehaviorOver = nullptr;
    m_fairy->PlayAnimation("Move");
}

bool FairyBehavior_Move::OnBehaviorUpdate() {
    SceneObject_Fairy* fairy = m_fairy;
    if (IfFireDue()) {
        fairy->lastFiresFrame = BattleTool::Instance().currentFrame;
        OnBehaviorOver = [fairy] { fairy->DoFireBehavior(); };
        return true;
    }
    // Leaves OnBehaviorOver empty, so the end hook uses the default callback and the fairy idles.
    if (glm::length(fairy->curForces) < fairy->m_config->thresholdForce) return true;
    fairy->ApplyForces();
    return false;
}

void FairyBehavior_Move::OnBehaviorEnd() {
    if (OnBehaviorOver) OnBehaviorOver();
    else FairyBehavior::OnBehaviorEnd();
}
