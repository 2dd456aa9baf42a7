#pragma once
#include "engine/resource/ConfigAsset.h"
#include "progression/inventory/ItemType.h"
#include "progression/reward/InteractiveItemType.h"
#include "progression/reward/RewardType.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Avatar;
class EffectBaseConfig;
class PickupTemplate;
class SceneObject;
class SItem_WeaponConfig;
class StorehouseItemConfig;
namespace eng {
class Object;
}

// The catalogue of what a run hands out ("RewardSystem"): door pictures, spawn blessings,
// common blessings, the pick-up templates, and, built on first use, the weapon items of the reward table and the four
// blessing pools. It also puts rewards into the world.
class RewardSystem : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "RewardSystem";
    static constexpr const char* missingMessage =
        "RewardSystem: no asset {}; the catalogue has no door pictures, spawn blessings or pick-ups";

    // Makes the world pickup that offers an item within range (the run's interactive objects
    // install it): the object, or none. The condition, when given, must hold for the player to
    // take it; go is the model to reuse, none to load the item's own.
    using PickupFactory = std::function<eng::Object*(std::shared_ptr<StorehouseItemConfig> config, float range,
                                                     std::function<bool()> condition, eng::Object* go)>;
    static inline PickupFactory CreatInteractiveObject;

    std::string hpRewardTexPath;
    std::string resourcesRewardTexPath;
    std::string storeRewardTexPath;
    std::string weaponRewardTexPath;
    std::string bossRewardTexPath;
    std::vector<std::shared_ptr<EffectBaseConfig>> autoAddblessingBuff;
    std::vector<std::shared_ptr<EffectBaseConfig>> blessingBuffCommon;
    // The pick-up templates (healing, gold, soul stones, jade), found by their m_type.
    std::vector<std::shared_ptr<PickupTemplate>> InteractiveEffectItemList;
    std::string buff1TexPath;
    std::string buff2TexPath;
    std::string buff3TexPath;
    std::string buff4TexPath;

    void read(const eng::Fields& f) override;

    // The catalogue, loaded and built on first use; a missing asset gives an empty catalogue
    // (logged) that is still built from the weapon types and blessing folders.
    static RewardSystem& Instance();
    // Drops the instance; the next use builds it again.
    static void Clear();

    // Empties tempList and appends every effect configuration under the resource folder once.
    static void LoadBuffConfig(const std::string& path, std::vector<std::shared_ptr<EffectBaseConfig>>& tempList);
    // Files the configuration under its kind unless it is there.
    void CopyToRewardDic(const std::shared_ptr<StorehouseItemConfig>& temp);
    // Builds the reward table and the pools (again: same result).
    void Build();
    // The held catalogue is built once it is loaded.
    void OnMade() { Build(); }

    // The spawn blessings, queued on the player.
    void AddAutoBlessingBuff();
    // One common blessing; nothing for an index past the list.
    void AddBlessingBuff(int index);
    // The pool of a blessing reward kind; none for any other kind.
    const std::vector<std::shared_ptr<EffectBaseConfig>>* GetBlessingBuff(RewardType rewardType) const;
    // The blessing of the union whose instance id is id, or none.
    std::shared_ptr<EffectBaseConfig> GetBlessingBuff(int id) const;
    // A new list of the weapon configurations of the reward table, in order.
    std::vector<std::shared_ptr<SItem_WeaponConfig>> GetWeaponList() const;
    std::shared_ptr<SItem_WeaponConfig> GetWeaponItemConfig(int id) const;
    void ForeachItem(ItemType key, const std::function<void(const std::shared_ptr<StorehouseItemConfig>&)>& callback) const;
    const std::vector<std::shared_ptr<EffectBaseConfig>>& blessingUnion() const { return blessingBuffDatabase; }

    // A weapon of the table drawn uniformly, put down at pos.
    void GetRandomWeapon(glm::vec3 pos);
    void GetRandomMagicItemReward(glm::vec3 pos);
    // An item put down at pos as a pickup thrown up with force; its box is size wide.
    static eng::Object* InstanceReward(const std::shared_ptr<StorehouseItemConfig>& config, glm::vec3 pos, float force, float size);
    // A weapon put down on the ground, reusing weaponGo as its model when given. Without a
    // pickup maker the reused model is destroyed (logged).
    static eng::Object* CreateInteractiveWeaponItem(const std::shared_ptr<SItem_WeaponConfig>& config, glm::vec3 pos,
                                                    eng::Object* weaponGo);
    // The weapon with that id at the player's body front.
    void CreateInteractiveWeaponItem(int id);
    // A random weapon at a level from max(1, M - 2) to M, M the inventory's top weapon level.
    void CreateRandomInteractiveWeaponItem(glm::vec3 pos);
    // The pick-up of the first template of that kind, at pos; none when no template matches.
    SceneObject* GetInteractiveItem(InteractiveItemType type, glm::vec3 pos);
    void RewardGoldCoin(int count);
    // Soul-stone pick-ups for a killed avatar: one stone, or two with a chance that is higher
    // for an avatar that is neither normal nor outstanding; taking one adds them to the profile.
    void RewardSoulStone(Avatar* ava);

private:
    std::vector<std::shared_ptr<EffectBaseConfig>> blessingBuffDatabase01, blessingBuffDatabase02, blessingBuffDatabase03,
        blessingBuffDatabase04;
    std::map<ItemType, std::vector<std::shared_ptr<StorehouseItemConfig>>> rewardDic;
    std::vector<std::shared_ptr<EffectBaseConfig>> blessingBuffDatabase;
    void queueOnPlayer(const std::shared_ptr<EffectBaseConfig>& config);
};
