// The profile, the run inventory and the reward catalogue as the folders below progression
// reach them: the player's settings (core) and the player's progression (combat).
#include "combat/battle/PlayerProgress.h"
#include "core/settings/PlayerSettings.h"
#include "progression/inventory/StorehouseItemBase.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"

#include <algorithm>

namespace {
// Each call asks the manager again and keeps no reference to the record, because a load or
// DeletAll replaces it whole.
class ProfileSettings final : public PlayerSettings {
public:
    float CurrentBgmVolume() const override { return PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum; }
    float CurrentEffectVolume() const override { return PlayerInfoManager::Instance().m_PlayerInfo.effectVolum; }
    int GetGraphicItemLevel(GraphicSettingItem item) override {
        return PlayerInfoManager::Instance().m_PlayerInfo.GetGraphicItemLevel(item);
    }
    void SetGraphicItemLevel(GraphicSettingItem item, int level) override {
        // Changes the record in memory only; the level reaches the stored settings with the next
        // save or at quit.
        PlayerInfoManager::Instance().m_PlayerInfo.SetGraphicItemLevel(item, level);
    }
};

class ProfileProgress final : public PlayerProgress {
public:
    // Clearing the gold also saves the profile.
    void ClearRun() override {
        StorehouseManager::Instance().ResetStorehouse();
        PlayerInfoManager::Instance().clearGoldCoin();
    }
    bool AddDefaultWeaponItem(int32_t weaponID) override {
        auto weapon = RewardSystem::Instance().GetWeaponItemConfig(weaponID);
        // An id without a weapon config adds nothing, and the caller learns of it through false.
        if (!weapon) return false;
        StorehouseManager::Instance().AddItem(weapon, false, [](StorehouseItemBase* item) { item->ItemApply(false); });
        return true;
    }
    void GrantStartingGold() override {
        PlayerInfoManager& profile = PlayerInfoManager::Instance();
        // Tops the gold up to the boon's amount instead of adding it: with a boon of 100, holding
        // 30 adds 70 and holding 150 adds 0. Calling it twice therefore does not pay twice. The
        // max keeps a richer player from losing gold.
        profile.AddGoldCoin(std::max(0, profile.m_PlayerInfo.GetOdinsBoonDesc() - profile.goldCoin()), false);
    }
    void AddAutoBlessing() override { RewardSystem::Instance().AddAutoBlessingBuff(); }
    void ApplyPlayerInfo() override { PlayerInfoManager::Instance().m_PlayerInfo.ApplyPlayerInfo(); }
    std::array<int32_t, 4> AttackModelIDs() override {
        const PlayerInfo& info = PlayerInfoManager::Instance().m_PlayerInfo;
        // The ids are copied in the order a, b, c, dodge, so the array stays valid when the record
        // is replaced.
        return {info.attackModelID_a, info.attackModelID_b, info.attackModelID_c, info.attackModelID_d};
    }
    void SaveAttackModel(int32_t id, InputInstruct instruct) override {
        PlayerInfoManager::Instance().SaveAttackModel(id, instruct);
    }
};

// Both objects hold no data of their own, so creating them at start-up does not load the profile.
ProfileSettings s_settings;
ProfileProgress s_progress;
} // namespace

// The services are handed out as pointers to these static objects, so users must not delete them.
INSTALL_SERVICE(PlayerSettings, [] { return static_cast<PlayerSettings*>(&s_settings); })
INSTALL_SERVICE(PlayerProgress, [] { return static_cast<PlayerProgress*>(&s_progress); })
