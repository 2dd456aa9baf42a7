#pragma once
#include "combat/weapon/DataQuality.h"

#include <cstdint>
#include <memory>

class BattleBehaviorConfig;

// One player attack model of the database: its id, quality and behaviour.
struct AttackModelConfig {
    int32_t modelID = 0;
    DataQuality dateQuality = DataQuality::normal;
    std::shared_ptr<BattleBehaviorConfig> playerAttackModelData;
};
