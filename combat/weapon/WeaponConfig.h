#pragma once
#include "combat/weapon/WeaponPrototypeType.h"

#include <string>

// One row of the weapon table, in column order.
struct WeaponConfig {
    int id = 0;
    WeaponPrototypeType proto = WeaponPrototypeType::StraightSword;
    // Language texts of the row's name and description keys.
    std::string weaponName;
    std::string weaponDesc;
    std::string weaponModelPath;
    int baseAttack = 0;
    float upFactor = 0.f;
    std::string buffPath;
};
