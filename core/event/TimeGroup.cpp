#include "core/event/TimeGroup.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"

float TimeGroup::currentDuration() const {
    return BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - startFrame);
}
