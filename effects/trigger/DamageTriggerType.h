#pragma once

// Which damage an after-damage trigger reacts to.
enum class DamageTriggerType : int {
    none = 0,
    realDamage = 1,
    magicDamage = 2,
    magicCritsDamage = 3,
    physicsDamage = 4,
    physicsCritsDamage = 5,
};
