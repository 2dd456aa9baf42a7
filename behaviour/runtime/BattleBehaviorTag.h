#pragma once
#include <cstdint>

// Tags of a behaviour configuration; a behaviour carries their OR.
enum class BattleBehaviorTag : uint32_t {
    marchForward = 1,
    heavyAttack = 2,
    lightlyAttack = 4,
    finalAttack = 8,
    dodge = 16,
    parry = 32,
};
