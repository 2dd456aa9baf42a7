/*
 * Routes the run's item calls to the inventory, the reward system and the profile through a table
 * of replaceable functions. InstallRunInventory fills the table, and the static methods check
 * their entry before calling it, so it has to run before they can have an effect. Items travel as
 * general config assets, and the installed handlers cast them back to StorehouseItemConfig where
 * they need one.
 */
#include "run/interactive/RunItemLink.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/resource/ConfigAsset.h"
#include "progression/inventory/StorehouseItemConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "run/interactive/InteractiveObject.h"

namespace {
const std::string& nameOf(const eng::ConfigAsset* item) {
    // Static because the function returns a reference: a local string would be gone by the time
    // the caller reads it.
    static const std::string none = "none";
    return item ? item->name() : none;
}
} // namespace

RunItemLink::Handlers& RunItemLink::handlers() {
    // One table shared by all callers, created at the first call with its entries empty.
    static Handlers h;
    return h;
}

void RunItemLink::InstallRunInventory() {
    // Gives null for an asset that is not a storehouse item; its id then reads as 0 and its model
    // path as empty.
    auto asItem = [](const eng::ConfigAsset& item) { return dynamic_cast<const StorehouseItemConfig*>(&item); };
    Handlers& h = handlers();
    h.addItem = [](const Item& item) {
        if (auto config = std::dynamic_pointer_cast<StorehouseItemConfig>(item))
            StorehouseManager::Instance().AddItem(config, false);
        else
            eng::logError("not an inventory item->{}", nameOf(item.get()));
    };
    h.itemID = [asItem](const eng::ConfigAsset& item) { return asItem(item) ? asItem(item)->storehouseItemID : 0; };
    h.modelPath = [asItem](const eng::ConfigAsset& item) {
        return asItem(item) ? asItem(item)->itemModelPath : std::string{};
    };
    h.instanceReward = [](const Item& item, glm::vec3 pos, float force, float size) {
        if (auto config = std::dynamic_pointer_cast<StorehouseItemConfig>(item))
            RewardSystem::InstanceReward(config, pos, force, size);
    };
    // Each weapon pointer is copied into an Item, so the caller gets a list of its own that shares
    // the assets.
    h.weaponList = [] {
        std::vector<Item> list;
        for (auto& weapon : RewardSystem::Instance().GetWeaponList()) list.push_back(weapon);
        return list;
    };
    h.ifUnlocked = [](int id) { return PlayerInfoManager::Instance().m_PlayerInfo.IfItemUnLocked(id); };
    h.removeItem = [](const Item& item) {
        StorehouseManager::Instance().RemoveItem(dynamic_cast<const StorehouseItemConfig*>(item.get()));
    };
    h.randomWeapon = [](glm::vec3 pos) { RewardSystem::Instance().GetRandomWeapon(pos); };
    // Not an entry of the table: this hook goes the other way and lets the reward system place an
    // InteractiveObject. It returns the world object, or null when none was made.
    RewardSystem::CreatInteractiveObject = [](std::shared_ptr<StorehouseItemConfig> config, float range,
                                              std::function<bool()> condition, eng::Object* go) -> eng::Object* {
        auto obj = InteractiveObject::CreatInteractiveObject(std::move(config), range, std::move(condition), go);
        return obj ? obj->m_go.get() : nullptr;
    };
}

// The result tells whether there was an item and a handler to pass it to, not what the handler did
// with it.
bool RunItemLink::AddItem(const Item& item) {
    if (!item) return false;
    if (!handlers().addItem) {
        eng::logError("run inventory missing->{}", nameOf(item.get()));
        return false;
    }
    handlers().addItem(item);
    return true;
}

// None means that no handler is installed, which is not logged here; an asset that is not a
// storehouse item gives 0 instead.
std::optional<int> RunItemLink::ItemID(const eng::ConfigAsset& item) {
    if (!handlers().itemID) return std::nullopt;
    return handlers().itemID(item);
}

std::string RunItemLink::ModelPath(const eng::ConfigAsset& item) {
    if (!handlers().modelPath) {
        eng::logError("run inventory missing->{}", item.name());
        return {};
    }
    return handlers().modelPath(item);
}

void RunItemLink::InstanceReward(const Item& item, glm::vec3 pos, float force, float size) {
    if (!item) return;
    if (!handlers().instanceReward) {
        eng::logError("reward system missing->{}", nameOf(item.get()));
        return;
    }
    handlers().instanceReward(item, pos, force, size);
}

std::vector<RunItemLink::Item> RunItemLink::WeaponList() {
    if (!handlers().weaponList) {
        eng::logError("reward system missing->weapon list");
        return {};
    }
    return handlers().weaponList();
}

// Without a handler each id counts as locked, and nothing is logged.
bool RunItemLink::IfUnlocked(int id) { return handlers().ifUnlocked && handlers().ifUnlocked(id); }

void RunItemLink::RemoveItem(const Item& item) {
    if (!item) return;
    if (!handlers().removeItem) {
        eng::logError("run inventory missing->{}", nameOf(item.get()));
        return;
    }
    handlers().removeItem(item);
}

void RunItemLink::GetRandomWeapon(glm::vec3 pos) {
    if (!handlers().randomWeapon) {
        eng::logError("reward system missing->random weapon");
        return;
    }
    handlers().randomWeapon(pos);
}

// With the table emptied, the methods behave as they did before InstallRunInventory, which has to
// run again to restore them.
ENG_SERVICE_RESET(RunItemLink, [] { RunItemLink::handlers() = {}; })
