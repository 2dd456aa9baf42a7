#pragma once
#include <functional>
#include <memory>

class WeaponPrototype;

// The prototype of the weapon the player holds now, installed by the run inventory. Link clips
// and input triggers on attack_a or attack_b start its link attacks; without it they fall back to
// the player's own behaviours.
struct CurrentWeapon {
    static inline std::function<std::shared_ptr<WeaponPrototype>()> prototype;
    // The installed answer, or none.
    static std::shared_ptr<WeaponPrototype> Prototype() { return prototype ? prototype() : nullptr; }
};
