/*
 * Decides when the fairy may shoot again, by turning the battle frames since its last attempt into
 * seconds.
 */
#include "progression/fairy/FairyBehavior.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "progression/fairy/SceneObject_Fairy.h"

bool FairyBehavior::IfFireDue() const {
    const float s = BattleBase::battleSyetemFrameRate;
    return m_fairy->fireIntervel < s * static_cast<float>(BattleTool::Instance().currentFrame - m_fairy->lastFiresFrame);
}
