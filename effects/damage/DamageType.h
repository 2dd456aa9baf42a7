#pragma once

// Kind of damage; allType deals no base or added part.
enum class DamageType : int {
    physicsDamage = 0,
    magicDamege = 1,
    realDamage = 2,
    allType = 3,
};
