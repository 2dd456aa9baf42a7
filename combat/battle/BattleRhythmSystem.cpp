/*
 * Spaces out attacks with one stamp shared by all callers. SuccessAttackInstruct records the
 * battle frame; IfAttackRhythmEnable turns the frames since then into seconds and compares them
 * with minInterval.
 */
#include "combat/battle/BattleRhythmSystem.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"

#include <memory>

BattleRhythmSystem::BattleRhythmSystem() : minInterval(GlobalValuePropertyConfig::config().minAttackInterval) {}

void BattleRhythmSystem::SuccessAttackInstruct() { lastAttackInstructFrame = BattleTool::Instance().currentFrame; }

bool BattleRhythmSystem::IfAttackRhythmEnable() const {
    const float elapsed =
        BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - lastAttackInstructFrame);
    return minInterval < elapsed;
}

