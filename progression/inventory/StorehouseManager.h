#pragma once
#include "core/event/IEventGroup.h"
#include "core/singleton/SingleClass.h"
#include "engine/object/Ref.h"
#include "progression/inventory/ItemType.h"
#include "progression/inventory/StorehouseEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SItem_Weapon;
class SItem_WeaponConfig;
class StorehouseItemBase;
class StorehouseItemConfig;

// The run inventory: every item taken during the run by kind, the equipped weapon and at most
// one spare, and the healing potions. Emptied when a battle is set up or reset.
class StorehouseManager : public eng::Tracked, public Utility::SingleClass<StorehouseManager> {
public:
    using ItemCallBack = std::function<void(StorehouseItemBase*)>;

    static StorehouseManager& Instance() { return instance(); }

    IEventGroup<StorehouseEvent> m_EventGroup;
    // The first weapon of the run; kept by a reset.
    std::shared_ptr<SItem_Weapon> baseWeapon;
    std::shared_ptr<SItem_Weapon> currentWeapon;
    // Its model hidden.
    std::shared_ptr<SItem_Weapon> backupWeapon;
    // Every item added, by kind, in the order added; equipping, merging and dropping keep them.
    std::map<ItemType, std::vector<std::shared_ptr<StorehouseItemBase>>> itemsDic;

    SItem_Weapon* BaseWeapon() const { return baseWeapon.get(); }
    void BaseWeapon(SItem_Weapon* weapon);
    int32_t curHpAgentiaCount() const { return _hpAgentiaCount; }
    // Stores max(0, value); OnHpAgentiaChange on the battle bus when the count changed.
    void curHpAgentiaCount(int32_t value);
    // 0 without a current weapon.
    int32_t curWeaponLevel() const;
    // The larger of the current and spare weapons' levels.
    int32_t maxWeaponLevel() const;

    // Makes the item, files it, runs its push-in step (a weapon equips itself when the player
    // exists), announces it and hands it to callBack. Always true.
    bool AddItem(const std::shared_ptr<StorehouseItemConfig>& itemConfig, bool ifShowTips, ItemCallBack callBack = nullptr);
    bool AddItem(const std::shared_ptr<StorehouseItemBase>& item, bool ifShowTips, ItemCallBack callBack = nullptr);
    // The weapon store's purchase: with a spare, the current weapon is removed and destroyed
    // first; the new one is equipped. Always true.
    bool AddBackupWeapon(const std::shared_ptr<SItem_WeaponConfig>& itemConfig, bool ifShowTips);
    // Takes one item of that configuration out (the current weapon, else the spare, else the
    // first in the list) and announces it; nothing when the kind has no list.
    void RemoveItem(const StorehouseItemConfig* targetItemConfig);
    // Equips the weapon: merge with a carried copy, keep the old one as the spare, or drop it.
    void SwitchWeapon(SItem_Weapon* weapon, bool ifShowTips);
    // The spare becomes the weapon in hand.
    void SwitchBackupWeapon();
    void SetBaseWeapon(SItem_Weapon* weapon);
    // The configuration is that of the weapon in hand or of the spare.
    bool IfEquipedWeapon(const StorehouseItemConfig* config) const;
    // Drinks a potion: false without potions, without a player, above 99 % hit points or once
    // the player has fallen.
    bool UseHpAgentia();
    // Potions to the profile's count, no weapons, no items; the base weapon stays.
    void ResetStorehouse();
    static std::string AddItemNameFormat(const std::string& itemName) { return "[" + itemName + "]"; }
    // The current weapon's control hint; empty without one.
    std::string GetCurrentWeaponDesc() const;

private:
    friend class Utility::SingleClass<StorehouseManager>;
    StorehouseManager();
    std::vector<std::shared_ptr<StorehouseItemBase>>& listOf(ItemType type) { return itemsDic[type]; }
    void announce(StorehouseItemBase* item, bool ifShowTips);
    void dropWeapon(SItem_Weapon& weapon);
    int32_t _hpAgentiaCount = 0;
};
