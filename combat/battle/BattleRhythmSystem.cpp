#include "combat/battle/BattleRhythmSystem.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/app/Services.h"

#include <memory>

namespace {
std::unique_ptr<BattleRhythmSystem>& held() {
    static std::unique_ptr<BattleRhythmSystem> instance;
    return instance;
}
} // namespace

BattleRhythmSystem::BattleRhythmSystem() : minInterval(GlobalValuePropertyConfig::config().minAttackInterval) {}

BattleRhythmSystem& BattleRhythmSystem::Instance() {
    auto& instance = held();
    if (!instance) instance.reset(new BattleRhythmSystem());
    return *instance;
}

void BattleRhythmSystem::ResetInstance() { held().reset(); }

void BattleRhythmSystem::SuccessAttackInstruct() { lastAttackInstructFrame = BattleTool::Instance().currentFrame; }

bool BattleRhythmSystem::IfAttackRhythmEnable() const {
    const float elapsed =
        BattleBase::battleSyetemFrameRate * static_cast<float>(BattleTool::Instance().currentFrame - lastAttackInstructFrame);
    return minInterval < elapsed;
}

ENG_SERVICE_RESET(BattleRhythmSystem, BattleRhythmSystem::ResetInstance)
