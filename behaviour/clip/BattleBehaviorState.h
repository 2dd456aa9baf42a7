#pragma once
#include <cstdint>

// Frame states a features window gives its avatar: turning, forward drive, super armour,
// reduced damage and invincibility.
enum class BattleBehaviorState : uint32_t {
    rotationable = 1,
    moveable = 2,
    bati = 8,
    derateDamage = 16,
    derateMostDamage = 32,
    noDamage = 64,
};
