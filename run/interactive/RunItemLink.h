#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class ConfigAsset;
}

// Where the run hands items to the run inventory and the reward system. Items are their
// inventory assets (the inventory's item configurations); `InstallRunInventory` installs the
// handlers. Until then, each call is logged and does nothing.
class RunItemLink {
public:
    using Item = std::shared_ptr<eng::ConfigAsset>;
    struct Handlers {
        // Takes the item into the run inventory without tips (always accepted).
        std::function<void(const Item&)> addItem;
        // The item's id in the profile's unlock list.
        std::function<int(const eng::ConfigAsset&)> itemID;
        // Name of the common item template that shows the item in the world.
        std::function<std::string(const eng::ConfigAsset&)> modelPath;
        // Drops the item as a world item at pos, launched upwards at random scaled by force.
        std::function<void(const Item&, glm::vec3 pos, float force, float size)> instanceReward;
        // Every weapon of the game, in the reward system's order.
        std::function<std::vector<Item>()> weaponList;
        // Whether the profile has unlocked the item of that id.
        std::function<bool(int)> ifUnlocked;
        // Takes the item out of the run inventory.
        std::function<void(const Item&)> removeItem;
        // Drops a random weapon pick-up at pos.
        std::function<void(glm::vec3 pos)> randomWeapon;
    };
    static Handlers& handlers();
    // Wires the run to the real inventory and reward system, and gives the reward system the
    // run's world pickups. The game calls it once at start.
    static void InstallRunInventory();

    static bool AddItem(const Item& item);
    static std::optional<int> ItemID(const eng::ConfigAsset& item);
    static std::string ModelPath(const eng::ConfigAsset& item);
    static void InstanceReward(const Item& item, glm::vec3 pos, float force, float size);
    static std::vector<Item> WeaponList();
    static bool IfUnlocked(int id);
    static void RemoveItem(const Item& item);
    static void GetRandomWeapon(glm::vec3 pos);
};
