#pragma once
#include "core/input/InputInstruct.h"
#include "core/singleton/SingleClass.h"
#include "progression/profile/PlayerInfo.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Holds the profile for the whole process and writes it to the stored settings ("PlayerInfo")
// at every change that must outlive the running game. Made, and the profile loaded, on first use.
class PlayerInfoManager : public Utility::SingleClass<PlayerInfoManager> {
public:
    static constexpr const char* StoredKey = "PlayerInfo";

    // The manager; the first use makes it and then loads the profile (calls made during the
    // load reach this same manager).
    static PlayerInfoManager& Instance() { return instance(); }

    // The load: a first start makes a new record with the default unlocks; a stored record
    // replaces it (brought into range) and its gold is cleared; a damaged one is kept aside and
    // replaced by the record of the stored settings' last good copy, or as on a first start. A
    // record with a refused field is kept aside as read before anything saves over it.
    static void ResetPlayerInfo();
    void SaveData();
    // At quit: saves the profile with whatever changed without a save of its own (the volumes
    // and the like); nothing when the profile was never loaded.
    static void SaveOnQuit();
    // Stores data as JSON text under key (logged) and flushes the stored settings.
    static void SaveToStoredSettings(std::string_view key, const nlohmann::ordered_json& data);
    // The stored text under key; empty when absent.
    static std::string LoadFromStoredSettings(std::string_view key);
    // Logs the stored "PlayerInfo" and replaces the record with it (a damaged one changes nothing).
    void ReadData();

    int32_t goldCoin() const { return m_PlayerInfo.m_goldCoin; }
    int32_t soulStone() const { return m_PlayerInfo.m_soulStone; }
    int32_t jadeCount() const { return m_PlayerInfo.m_jade; }

    // A currency changes by value (negative to spend; callers check the balance) and raises its
    // event on the global avatar bus with [value]. Soul stones and jade save; gold does not.
    void AddGoldCoin(int32_t value, bool ifShowTips);
    void AddSoulStone(int32_t value);
    void AddJade(int32_t value);
    // Gold to 0, the event with minus the amount cleared, then a save.
    void clearGoldCoin();

    // Appends and saves, unless already present (then nothing).
    void UnlockNewItem(int32_t itemId);
    void AddGameStoryEvent(const std::string& str);
    bool IfGameStoryEventHappend(std::string_view str) const;

    // Keeps the shorter fight per map; true when it was kept. Does not save.
    bool TrySetBossKillRecord(int32_t fightFrameCount, int32_t mapID);
    // Writes the records into bestBossKillRecord and saves.
    void SaveBossRecord();
    // The stored length, -1 when the map has none.
    int32_t TryGetBossKillRecord(int32_t mapID) const;

    // attack_a, attack_b, attack_c and dodge store their id; every call saves.
    void SaveAttackModel(int32_t id_AttackModel, InputInstruct instruct);

    // A new record, saved; the boss records go too.
    static void DeletAll();

    // The language table keeps its language in the profile, which saves at once when it changes
    // (the player's choice survives a restart), and announces changes on the game bus.
    static void LinkLanguageConfig();

    // Replaced whole by the load and by DeletAll: do not keep references across those.
    PlayerInfo m_PlayerInfo;
    // Map id to the best fight length in battle frames, in insertion order.
    std::vector<std::pair<int32_t, int32_t>> runtimeBossRecord;

private:
    friend class Utility::SingleClass<PlayerInfoManager>;
    // Runs once the instance answers (SingleClass).
    void OnMade();
    void ParseBossRecord();
    void ShowCurrencyTips(const char* textId, int32_t value, const std::string& sound);
    // Keeps a stored text aside (PlayerInfo.damaged-<n>.json, else a stored setting); where it went.
    static std::string KeepDamagedRecord(const std::string& text);
    // The record of a stored text; one with refused fields is first kept aside as read (logged).
    static std::optional<PlayerInfo> ReadRecord(const std::string& text);
};
