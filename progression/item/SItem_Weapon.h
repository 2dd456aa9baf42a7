#pragma once
#include "combat/avatar/BehaviorLoan.h"
#include "progression/inventory/StorehouseItemBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Avatar;
class BattleBehavior;
class EffectBase;
class SItem_WeaponConfig;
class WeaponPrototype;

// A weapon of the run at a level. Equipped, it adds its level's attack to the player, binds
// its type's attacks, sits in the player's hand and puts its effects on the player.
class SItem_Weapon : public StorehouseItemBase {
public:
    int32_t weaponLevel = 1;
    bool ifEquiped = false;
    // This item's own behaviours, reused at every equip: lent to the player, taken back when
    // the item dies or makes them again.
    std::unique_ptr<BattleBehavior> attack_a;
    std::unique_ptr<BattleBehavior> attack_b;
    std::unique_ptr<BattleBehavior> attack_block;
    std::shared_ptr<SItem_WeaponConfig> m_weaponConfig;
    // This item's own effects, lent to the player at every equip.
    std::vector<std::unique_ptr<EffectBase>> m_effectList;
    std::shared_ptr<WeaponPrototype> m_proto;

    // The making steps: texts, model and icon, the level from the configuration, the type's
    // behaviours and the weapon's effects cast by the player.
    void Initialize(std::shared_ptr<SItem_WeaponConfig> config);
    SItem_Weapon();
    ~SItem_Weapon() override;

    // Equips the weapon (the guide page follows its type even when it is equipped already).
    void ItemApply(bool showTips) override;
    // Equips it with tips when the player exists.
    void OnPushInStorehouse() override;
    // Hides the slot's text.
    void OnBagItemUpdate(BagSlot* item) override;

    // The level's attack and the effects reach the player (called by the inventory's switch).
    void OnWeaponEnable();
    // Takes back what OnWeaponEnable gave, from the avatar it was given to.
    void OnWeaponDisable();

    // The guide group of a weapon type: "m_SSwordGuideInfo", "m_GSwordGuideInfo",
    // "m_AxeGuideInfo", or empty.
    static std::string WeaponTypeGuide(int prototype);

private:
    // Where the attacks were bound.
    BehaviorLoan m_attacksLent;
    void takeBackAttacks();
    eng::Ref<Avatar> m_equippedOn;
    // The avatar last lent the effects; they are taken back from it when the weapon goes.
    eng::Ref<Avatar> m_effectsLentTo;
    int32_t m_attackGiven = 0;
};
