#pragma once
#include "combat/weapon/WeaponPrototypeType.h"
#include "progression/inventory/StorehouseItemConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EffectBaseConfig;
class SItem_Weapon;

// A weapon item's configuration ("SItem_WeaponConfig"): its type, its attack and the effects it
// puts on the player while equipped.
class SItem_WeaponConfig : public StorehouseItemConfig {
public:
    WeaponPrototypeType prototype = WeaponPrototypeType::StraightSword;
    // Only element 0 is used: the level-1 attack.
    std::vector<int32_t> baseAttackInLevel;
    std::vector<std::shared_ptr<EffectBaseConfig>> weaponEffectList;
    std::string tips;
    // Run time only: the level of the next item made from this configuration.
    int32_t tempLevel = 1;
    // Run time only: level -> attack, drawn once per level.
    std::map<int32_t, int32_t> levelAndAttackDic;

    void read(const eng::Fields& f) override;

    ItemType GetItemType() const override { return ItemType::WeaponItem; }
    bool enableAdd() const override { return false; }
    bool ifOnlyOne() const override { return false; }
    std::shared_ptr<StorehouseItemBase> MakeInstance() override;

    // The attack of level index + 1: the base for level 1, above it the nearest integer to
    // (1.1^(L-1) + r) x base with r drawn once in [-0.1, 0.1] and kept for the process.
    int32_t GetAttack(int index);
};
