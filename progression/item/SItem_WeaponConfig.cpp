/*
 * Reads a weapon's type, attack and effects, makes weapon items from them, and works out the
 * attack of each level. Attacks above level 1 have a random part and are remembered here, so all
 * weapons sharing this configuration agree on them.
 */
#include "progression/item/SItem_WeaponConfig.h"

#include "combat/battle/BattleTool.h"
#include "core/config/ConfigBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "progression/item/SItem_Weapon.h"

#include <cmath>

ENG_REGISTER_CONFIG(SItem_WeaponConfig, "SItem_WeaponConfig");

void SItem_WeaponConfig::read(const eng::Fields& f) {
    StorehouseItemConfig::read(f);
    f.get("prototype", prototype);
    // Types run from 0 to 8; any other number becomes a straight sword.
    if (static_cast<int>(prototype) < 0 || static_cast<int>(prototype) > 8) {
        eng::logWarning("{}: prototype {} is not a weapon type", f.owner(), static_cast<int>(prototype));
        prototype = WeaponPrototypeType::StraightSword;
    }
    f.get("baseAttackInLevel", baseAttackInLevel);
    f.get("weaponEffectList", weaponEffectList);
    f.get("tips", tips);
}

std::shared_ptr<StorehouseItemBase> SItem_WeaponConfig::MakeInstance() {
    auto item = std::make_shared<SItem_Weapon>();
    item->Initialize(std::static_pointer_cast<SItem_WeaponConfig>(self()));
    return item;
}

// Level 1 and below give the base and are not stored. For a base of 100 at index 2 the level is 3:
// 1.1^2 is 1.21, and a draw of 0.05 gives 1.26 x 100 = 126.
int32_t SItem_WeaponConfig::GetAttack(int index) {
    const int32_t level = index + 1;
    if (auto it = levelAndAttackDic.find(level); it != levelAndAttackDic.end()) return it->second;
    if (baseAttackInLevel.empty()) {
        eng::logError("{}: baseAttackInLevel is empty; the weapon adds no attack", name());
        return 0;
    }
    const int32_t a = baseAttackInLevel[0];
    if (level <= 1) return a;
    const float r = BattleTool::rng.range(-0.1f, 0.1f);
    const auto attack = static_cast<int32_t>(std::lround((std::pow(1.1, level - 1) + r) * a));
    // Without this entry each equip would draw a new attack.
    levelAndAttackDic[level] = attack;
    return attack;
}
