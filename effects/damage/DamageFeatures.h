#pragma once
#include <cstdint>

// Features of a damage, ORed into the effect's mask; trigger effects filter on them.
enum class DamageFeatures : uint32_t {
    finalAttackDamage = 1,
    dashAttackDamage = 2,
    specialAttackDamage = 4,
    weaponDamage = 8,
    magicDamage = 16,
    realDamage = 32,
    windDamage = 64,
    waterDamage = 128,
    blockAttackDamage = 256,
    specialAttackSPDamage = 512,
    allType = 513,
};
