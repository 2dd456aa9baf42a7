/*
 * Prepares a battle in which inventory changes can be observed without real display or pickups.
 * SetUp puts a recording display and a recording pickup maker in place of the real ones, after the
 * battle and its main avatar exist. Tests build weapon configurations, put them in the store and
 * read the effect from the player's attack, the texts and the drops.
 */
#pragma once
#include "core/GameFixture.h"
#include "core/language/LanguageConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/reward/RewardSystem.h"

#include <memory>
#include <string>
#include <vector>

// A battle with a bare player avatar, a fresh inventory and catalogue, a display that keeps its
// floating texts and a pickup maker that keeps what it was asked to put down.
class InventoryFixture : public GameFixture {
protected:
    // Only AddTextInfo records; the other calls are accepted and do nothing.
    struct Hud : BattleUIManager {
        std::vector<std::string> texts;
        void SwitchGameButtonTips() override {}
        void DoWeaponSwitch() override {}
        void SetHitCountProcess(float) override {}
        void ClearUIEvent() override {}
        void ResetConfirmButton(glm::vec3, const std::string&) override {}
        void AddTextInfo(eng::Object*, const std::string& info, TextInfoType, bool, float) override { texts.push_back(info); }
    };
    // The level is kept as a number of its own, so a later change to the configuration does not
    // alter the record; it is 0 for items that are not weapons.
    struct Drop {
        std::shared_ptr<StorehouseItemConfig> config;
        int level = 0;
        eng::Object* model = nullptr;
    };

    void SetUp() override {
        GameFixture::SetUp();
        LanguageConfig::instance().LoadLanguageTable();
        manager = makeManager();
        player = addAvatar(manager, Camp::player, {0, 0, 0}, "player");
        BattleTool::Instance().MainAvatar = player.get();
        hud = eng::Object::create("HUD")->addComponent<Hud>();
        BattleUIManager::instance = hud;
        // The maker is static and can outlive the fixture, so it shares ownership of the list
        // instead of capturing the fixture.
        auto drops = this->drops;
        RewardSystem::CreatInteractiveObject = [drops](std::shared_ptr<StorehouseItemConfig> config, float, std::function<bool()>,
                                                       eng::Object* go) {
            auto weapon = std::dynamic_pointer_cast<SItem_WeaponConfig>(config);
            drops->push_back({config, weapon ? weapon->tempLevel : 0, go});
            return eng::Object::create("Pickup");
        };
    }

    // The attack table gets a single entry: an attack of 30 gives {30}, covering one level only.
    static std::shared_ptr<SItem_WeaponConfig> weapon(int id, int attack, std::string text = "SItem_Weapon_30001") {
        auto c = std::make_shared<SItem_WeaponConfig>();
        c->storehouseItemID = id;
        c->baseAttackInLevel = {attack};
        c->desc_Info = std::move(text);
        c->itemModelPath = "Weapon/Weapon_30001";
        return c;
    }
    StorehouseManager& store() { return StorehouseManager::Instance(); }
    // The callback fills a local variable, so it has to run before AddItem returns; if it does not
    // run, the result is null.
    SItem_Weapon* take(const std::shared_ptr<SItem_WeaponConfig>& c) {
        StorehouseItemBase* made = nullptr;
        store().AddItem(c, true, [&made](StorehouseItemBase* item) { made = item; });
        return static_cast<SItem_Weapon*>(made);
    }
    int attack() const { return player->m_property->m_attack(); }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player;
    Hud* hud = nullptr;
    std::shared_ptr<std::vector<Drop>> drops = std::make_shared<std::vector<Drop>>();
};
