#pragma once
#include <cstdint>

// Bits of an avatar's state mask.
enum class avatarState : uint32_t {
    normal = 0,
    unAction = 1,
    invincible = 2,
    noCollision = 4,
    moveable = 8,
    dead = 16,
    baTi = 32,
    OnHitting = 64,
    showWarning = 128,
    derateDamage = 256,
    Count = 5,
};
