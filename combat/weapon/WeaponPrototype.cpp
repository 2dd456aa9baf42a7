/*
 * Maps weapon types to names, names to asset paths, and paths to loaded prototype assets. The name
 * table serves both directions, so a type's asset folder and its spelling in text tables agree.
 */
#include "combat/weapon/WeaponPrototype.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "engine/resource/Resources.h"

#include <array>

ENG_REGISTER_CONFIG(WeaponPrototype, "WeaponPrototype");

namespace {
// The index is the enum value, so the order must match WeaponPrototypeType, and a new type needs
// its name at the same position.
constexpr std::array<const char*, 9> kNames = {"StraightSword", "CurvedSword", "Dagger", "ThrustingSword", "Greatsword",
                                               "Hammer",        "Axe",         "Spear",  "Staff"};
}

void WeaponPrototype::read(const eng::Fields& f) {
    f.get("playerAttackModel_a", playerAttackModel_a);
    f.get("playerAttackModel_b", playerAttackModel_b);
    f.get("playerAttackModel_linkA", playerAttackModel_linkA);
    f.get("playerAttackModel_linkB", playerAttackModel_linkB);
    f.get("playerAttackModel_Block", playerAttackModel_Block);
    f.get("weaponList", weaponList);
}

const char* WeaponPrototype::PrototypeName(WeaponPrototypeType type) {
    const auto i = static_cast<size_t>(type);
    // A negative value turns into a huge index in the cast, so one test covers both ends of the
    // range.
    return i < kNames.size() ? kNames[i] : "";
}

std::string WeaponPrototype::PrototypePath(WeaponPrototypeType type) {
    // The name appears as folder and as file: Dagger gives
    // "BattleConfig/WeaponConfig/Weapon_Dagger/Weapon_Dagger".
    const std::string folder = std::string("Weapon_") + PrototypeName(type);
    return "BattleConfig/WeaponConfig/" + folder + "/" + folder;
}

std::shared_ptr<WeaponPrototype> WeaponPrototype::GetWeaponPrototype(WeaponPrototypeType type) {
    const std::string path = PrototypePath(type);
    // Absent: none, quietly. Another kind is logged by the load.
    if (!eng::Resources::locate(path, {".json"})) return nullptr;
    return eng::Resources::load<WeaponPrototype>(path);
}

WeaponPrototypeType WeaponPrototype::StringToPrototype(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<WeaponPrototypeType>(i);
    return WeaponPrototypeType::StraightSword;
}
