#pragma once
#include "combat/weapon/WeaponPrototypeType.h"
#include "engine/resource/ConfigAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BattleBehaviorConfig;

// A weapon type's asset ("WeaponPrototype"): the player's attacks with a weapon of the type.
// One per type, at "BattleConfig/WeaponConfig/Weapon_<Type>/Weapon_<Type>".
class WeaponPrototype : public eng::ConfigAsset {
public:
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel_a;
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel_b;
    // Follow-ups, taken by link clips.
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel_linkA;
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel_linkB;
    std::shared_ptr<BattleBehaviorConfig> playerAttackModel_Block;
    // The weapon items of the type (weapon item configurations, made by the run inventory's side).
    std::vector<std::shared_ptr<eng::ConfigAsset>> weaponList;

    void read(const eng::Fields& f) override;
    void ForeachWeaponConfig(const std::function<void(const std::shared_ptr<eng::ConfigAsset>&)>& callBack) const {
        for (const auto& weapon : weaponList)
            if (weapon) callBack(weapon);
    }

    // The type's asset, or none when it is absent or of another kind.
    static std::shared_ptr<WeaponPrototype> GetWeaponPrototype(WeaponPrototypeType type);
    // The resource name of a type's asset.
    static std::string PrototypePath(WeaponPrototypeType type);
    // The type whose name equals the text exactly; StraightSword for any other text.
    static WeaponPrototypeType StringToPrototype(std::string_view text);
    static const char* PrototypeName(WeaponPrototypeType type);
};
