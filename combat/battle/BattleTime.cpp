/*
 * Turns global battle frames counted since startFrame into seconds; the object's own currentFrame
 * plays no part.
 */
#include "combat/battle/BattleTime.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

float BattleTime::currentDuration() const {
    return BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - startFrame);
}
