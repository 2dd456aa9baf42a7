/*
 * Holds the tables a run draws its rewards from and turns their entries into pickups in the battle
 * or effects on the player. The asset fills the public fields through read; Build then files the
 * weapon configurations in rewardDic and the blessings in four pools and their union, which the
 * lookups and random draws read. Item drops go through the static CreatInteractiveObject hook, so
 * it has to be installed before an item can be put down, while template pick-ups come from
 * InteractiveEffectItemList and do not use it. Blessings reach the player only while BattleTool
 * has a MainAvatar.
 */
#include "progression/reward/RewardSystem.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/config/HeldConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Resources.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/PickupTemplate.h"

#include <algorithm>

ENG_REGISTER_CONFIG(RewardSystem, "RewardSystem");

namespace {
template <typename T>
void appendOnce(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    // Null items are skipped, so lists filled here can be read without null checks. Duplicates are
    // found by pointer, not by content, and the first place in the list is kept.
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The pickup under the battle manager's object at pos.
void place(eng::Object* go, glm::vec3 pos) {
    // The parent is set before the position, so that changing the parent cannot shift the pickup
    // away from pos. Without a battle manager the pickup keeps the parent it was made with.
    if (BattleManager* manager = BattleManager::instance.get()) go->setParent(manager->object());
    go->transform().setPosition(pos);
}
} // namespace

void RewardSystem::read(const eng::Fields& f) {
    f.get("hpRewardTexPath", hpRewardTexPath);
    f.get("resourcesRewardTexPath", resourcesRewardTexPath);
    f.get("storeRewardTexPath", storeRewardTexPath);
    f.get("weaponRewardTexPath", weaponRewardTexPath);
    f.get("bossRewardTexPath", bossRewardTexPath);
    f.get("autoAddblessingBuff", autoAddblessingBuff);
    f.get("blessingBuffCommon", blessingBuffCommon);
    f.get("InteractiveEffectItemList", InteractiveEffectItemList);
    f.get("buff1TexPath", buff1TexPath);
    f.get("buff2TexPath", buff2TexPath);
    f.get("buff3TexPath", buff3TexPath);
    f.get("buff4TexPath", buff4TexPath);
}

RewardSystem& RewardSystem::Instance() { return HeldConfig<RewardSystem>::get(); }

void RewardSystem::Clear() { HeldConfig<RewardSystem>::Reset(); }

void RewardSystem::LoadBuffConfig(const std::string& path, std::vector<std::shared_ptr<EffectBaseConfig>>& tempList) {
    // Cleared first, so a second load replaces the pool instead of adding to it.
    tempList.clear();
    for (auto& config : eng::Resources::loadAll<EffectBaseConfig>(path)) appendOnce(tempList, config);
}

void RewardSystem::CopyToRewardDic(const std::shared_ptr<StorehouseItemConfig>& temp) {
    if (!temp) return;
    // The item's own GetItemType picks the list, and the first item of a kind creates it.
    appendOnce(rewardDic[temp->GetItemType()], temp);
}

void RewardSystem::Build() {
    // The order here is the order in which weapons are filed, and so the order GetWeaponList
    // returns.
    static constexpr WeaponPrototypeType offered[] = {WeaponPrototypeType::StraightSword, WeaponPrototypeType::Axe,
                                                      WeaponPrototypeType::Greatsword,    WeaponPrototypeType::Staff,
                                                      WeaponPrototypeType::ThrustingSword, WeaponPrototypeType::Spear};
    for (WeaponPrototypeType type : offered) {
        auto prototype = WeaponPrototype::GetWeaponPrototype(type);
        if (!prototype) continue;
        prototype->ForeachWeaponConfig([this](const std::shared_ptr<eng::ConfigAsset>& asset) {
            // Assets of a prototype that are not SItem_WeaponConfig are left out of the table.
            if (auto weapon = std::dynamic_pointer_cast<SItem_WeaponConfig>(asset)) CopyToRewardDic(weapon);
        });
    }
    LoadBuffConfig("BattleConfig/BlessingBuff/Buff01", blessingBuffDatabase01);
    LoadBuffConfig("BattleConfig/BlessingBuff/Buff02", blessingBuffDatabase02);
    LoadBuffConfig("BattleConfig/BlessingBuff/Buff03", blessingBuffDatabase03);
    LoadBuffConfig("BattleConfig/BlessingBuff/Buff04", blessingBuffDatabase04);
    // The union is made after the four pools are loaded, since it shares their pointers. A
    // blessing that sits in two pools appears in it once, at its place in the earlier pool.
    for (const auto* pool : {&blessingBuffDatabase01, &blessingBuffDatabase02, &blessingBuffDatabase03, &blessingBuffDatabase04})
        for (const auto& config : *pool) appendOnce(blessingBuffDatabase, config);
}

void RewardSystem::queueOnPlayer(const std::shared_ptr<EffectBaseConfig>& config) {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!config || !player) return;
    // Each call makes a fresh effect from the shared configuration, so giving the same blessing
    // twice queues two effects. The data is applied before the move, because the avatar owns the
    // effect afterwards.
    auto effect = config->GetEffectInstance();
    if (!effect) return;
    config->ApplyConfigData(effect.get());
    player->AddEffect(std::move(effect));
}

void RewardSystem::AddAutoBlessingBuff() {
    for (const auto& config : autoAddblessingBuff) queueOnPlayer(config);
}

void RewardSystem::AddBlessingBuff(int index) {
    // The sign is tested before the cast: -1 as size_t would be a huge number.
    if (index < 0 || static_cast<size_t>(index) >= blessingBuffCommon.size()) return;
    queueOnPlayer(blessingBuffCommon[static_cast<size_t>(index)]);
}

// The pointer leads into this catalogue, so it must not be kept past Clear. An empty pool still
// gives a pointer; only kinds without a pool give null.
const std::vector<std::shared_ptr<EffectBaseConfig>>* RewardSystem::GetBlessingBuff(RewardType rewardType) const {
    switch (rewardType) {
    case RewardType::buffReward01: return &blessingBuffDatabase01;
    case RewardType::buffReward02: return &blessingBuffDatabase02;
    case RewardType::buffReward03: return &blessingBuffDatabase03;
    case RewardType::buffReward04: return &blessingBuffDatabase04;
    default: return nullptr;
    }
}

std::shared_ptr<EffectBaseConfig> RewardSystem::GetBlessingBuff(int id) const {
    // Searches the union, so the caller need not know which pool the blessing came from. The
    // entries are not null because appendOnce filters them.
    for (const auto& config : blessingBuffDatabase)
        if (config->InstanceID() == id) return config;
    return nullptr;
}

std::vector<std::shared_ptr<SItem_WeaponConfig>> RewardSystem::GetWeaponList() const {
    std::vector<std::shared_ptr<SItem_WeaponConfig>> out;
    // The list is new but its pointers are shared, so reordering it leaves the table alone while
    // changing a weapon through it changes the catalogue's own configuration.
    ForeachItem(ItemType::WeaponItem, [&out](const std::shared_ptr<StorehouseItemConfig>& config) {
        if (auto weapon = std::dynamic_pointer_cast<SItem_WeaponConfig>(config)) out.push_back(std::move(weapon));
    });
    return out;
}

std::shared_ptr<SItem_WeaponConfig> RewardSystem::GetWeaponItemConfig(int id) const {
    for (auto& weapon : GetWeaponList())
        if (weapon->storehouseItemID == id) return weapon;
    return nullptr;
}

void RewardSystem::ForeachItem(ItemType key, const std::function<void(const std::shared_ptr<StorehouseItemConfig>&)>& callback) const {
    auto it = rewardDic.find(key);
    if (it == rewardDic.end() || !callback) return;
    // Iterates over a copy, so a callback may file more items through CopyToRewardDic without
    // invalidating the loop.
    const auto list = it->second;
    for (const auto& config : list) callback(config);
}

void RewardSystem::GetRandomWeapon(glm::vec3 pos) {
    auto list = GetWeaponList();
    // An empty list must stop here, as there is no valid index to draw. With n weapons the draw
    // gives 0 to n - 1.
    if (list.empty()) return;
    InstanceReward(list[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(list.size())))], pos, 1.f, 1.f);
}

void RewardSystem::GetRandomMagicItemReward(glm::vec3 pos) {
    // Uses find rather than the index operator, so asking for a kind with no items does not add an
    // empty list to the table.
    auto it = rewardDic.find(ItemType::Magic);
    if (it == rewardDic.end() || it->second.empty()) return;
    InstanceReward(it->second[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(it->second.size())))], pos, 1.f, 1.f);
}

eng::Object* RewardSystem::InstanceReward(const std::shared_ptr<StorehouseItemConfig>& config, glm::vec3 pos, float force, float size) {
    if (!config) return nullptr;
    if (!CreatInteractiveObject) {
        eng::logError("RewardSystem: no world pickups; {} is not put down", config->name());
        return nullptr;
    }
    eng::Object* go = CreatInteractiveObject(config, 2.f, nullptr, nullptr);
    if (!go) return nullptr;
    place(go, pos);
    auto* body = go->getComponent<eng::RigidBody>();
    // Mass and drag are set only on a body added here; one that came with the pickup keeps its own
    // values.
    if (!body) {
        body = go->addComponent<eng::RigidBody>();
        body->setMass(5.f);
        body->setDrag(1.f);
    }
    const float u = BattleTool::rng.range(-0.5f, 0.5f);
    const float v = BattleTool::rng.range(-0.5f, 0.5f);
    // The sideways parts are random and the upward part is fixed. With force 1 the pickup rises at
    // 6 and drifts between -3 and 3 on x and z; force scales all three.
    body->setVelocity(glm::vec3(u, 1.f, v) * force * 6.f);
    if (auto* box = go->getComponent<eng::BoxCollider>()) {
        box->setSize(glm::vec3(size));
        box->setEnabled(true);
    }
    return go;
}

eng::Object* RewardSystem::CreateInteractiveWeaponItem(const std::shared_ptr<SItem_WeaponConfig>& config, glm::vec3 pos,
                                                       eng::Object* weaponGo) {
    eng::Object* go = nullptr;
    // The condition always holds, so this pickup puts no extra demand on the player. A given
    // weaponGo is handed to the factory as the model.
    if (config && CreatInteractiveObject) go = CreatInteractiveObject(config, 2.f, [] { return true; }, weaponGo);
    if (!go) {
        eng::logError("RewardSystem: no world pickup for the weapon {}; it is lost", config ? config->name() : "none");
        // The caller has given weaponGo away, so on failure it is destroyed here rather than left
        // in the scene without an owner.
        if (weaponGo) eng::Object::destroy(weaponGo);
        return nullptr;
    }
    place(go, pos);
    auto* body = go->getComponent<eng::RigidBody>();
    if (!body) {
        body = go->addComponent<eng::RigidBody>();
        body->setMass(50.f);
        body->setDrag(1.f);
    }
    // The box added below is only 0.1 thick, and continuous detection keeps a fast, thin body from
    // passing through the ground between two physics steps. It is set on an existing body too.
    body->setCollisionDetection(eng::CollisionDetection::ContinuousDynamic);
    if (!go->getComponent<eng::BoxCollider>()) {
        auto* box = go->addComponent<eng::BoxCollider>();
        box->setSize({0.1f, 2.f, 0.65f});
        // With height 2 and centre 0.8 the box reaches from -0.2 to 1.8 along the weapon's y axis.
        box->setCenter({0.f, 0.8f, 0.f});
        box->setEnabled(true);
    }
    body->setVelocity(glm::vec3(0.f, 1.f, 0.f) * GlobalValuePropertyConfig::config().itemDropSpeed);
    go->setActive(true);
    return go;
}

void RewardSystem::CreateInteractiveWeaponItem(int id) {
    auto config = GetWeaponItemConfig(id);
    if (!config) return;
    // The place falls back in steps: the body front, then the player's own position, then the
    // origin when there is no player.
    glm::vec3 pos(0.f);
    if (Avatar* player = BattleTool::Instance().MainAvatar.get()) {
        pos = player->position();
        if (auto* agent = player->agent())
            if (eng::Object* front = agent->m_bodyFront.get()) pos = front->transform().position();
    }
    CreateInteractiveWeaponItem(config, pos, nullptr);
}

void RewardSystem::CreateRandomInteractiveWeaponItem(glm::vec3 pos) {
    auto list = GetWeaponList();
    if (list.empty()) return;
    BattleTool::Shuffle(list);
    const int top = std::max(1, StorehouseManager::Instance().maxWeaponLevel());
    // The upper bound is exclusive, hence top + 1. A top level of 5 draws 3, 4 or 5; a top level
    // of 1 always gives 1. The level is written to the shared configuration, and before the pickup
    // is made from it.
    list.front()->tempLevel = BattleTool::rng.range(std::max(1, top - 2), top + 1);
    CreateInteractiveWeaponItem(list.front(), pos, nullptr);
}

SceneObject* RewardSystem::GetInteractiveItem(InteractiveItemType type, glm::vec3 pos) {
    for (const auto& pickup : InteractiveEffectItemList)
        if (pickup && pickup->m_type == type) return pickup->MakePickup(pos, {});
    return nullptr;
}

void RewardSystem::RewardGoldCoin(int count) { PlayerInfoManager::Instance().AddGoldCoin(count, true); }

void RewardSystem::RewardSoulStone(Avatar* ava) {
    if (!ava) return;
    const int r = BattleTool::rng.range(0, 100);
    const AvatarType kind = ava->m_property ? ava->m_property->m_AvatarType : AvatarType{};
    // r runs from 0 to 99 and two stones need r at or below the threshold. At 33.3 that is 0 to
    // 33, or 34 in 100; at 0 only r = 0 passes, or 1 in 100.
    const float threshold = kind == AvatarType::normal || kind == AvatarType::outstanding ? 0.f : 33.3f;
    const int count = threshold >= static_cast<float>(r) ? 2 : 1;
    eng::logInfo("奖励魂石->{}", count);
    const std::string text = LanguageConfig::instance().GetText("GetSoulStoneReward");
    std::string desc;
    // The text comes from the language data, so its placeholders are checked only at run time and
    // a bad one throws. The raw text is then shown and the stones are still given.
    try {
        desc = fmt::format(fmt::runtime(text), count);
    } catch (const std::exception& e) {
        eng::logError("RewardSystem: the text GetSoulStoneReward does not format ({})", e.what());
        desc = text;
    }
    // Every template of the soul stone kind makes a pick-up, each worth count stones;
    // GetInteractiveItem stops at the first match instead.
    for (const auto& pickup : InteractiveEffectItemList) {
        if (!pickup || pickup->m_type != InteractiveItemType::soulStone) continue;
        PickupTemplate::Details details;
        details.runtimeInfo = EventInfos{count};
        details.descInfo = desc;
        // count is captured by value because the callback runs when the pick-up is taken, long
        // after this call has returned.
        details.OnInteractiveCallBack = EventCallBack([count](EventInfos&) { PlayerInfoManager::Instance().AddSoulStone(count); });
        pickup->MakePickup(ava->position(), std::move(details));
    }
}

// The hook is static and so outlives the catalogue: Clear leaves it installed, and this reset is
// what removes it.
ENG_SERVICE_RESET(RewardSystem, [] { RewardSystem::CreatInteractiveObject = nullptr; })
