#pragma once
#include "core/language/LanguageConfig.h"
#include "core/graphic/GraphicSettingItem.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved profile: one plain record, stored whole as one JSON object whose keys are the
// field names below, in this order.
class PlayerInfo {
public:
    bool ifFirstBattleOver = false;
    LanguageConfig::LanguageType curLanguage = LanguageConfig::LanguageType::Chinese;
    // Gold of the current run: stored, but cleared at every load and battle set-up.
    int32_t m_goldCoin = 0;
    int32_t m_soulStone = 0;
    int32_t m_jade = 0;
    // Unlocked item ids, each once, in the order unlocked.
    std::vector<int32_t> unlockItemIDList;
    // Best boss fights: "<map id>-<battle frames>" pairs joined by '+'.
    std::string bestBossKillRecord;
    float bgmVolum = 1.f;
    float effectVolum = 1.f;
    // Permanent upgrade levels, from 1; each indexes a list of the global values.
    int32_t gLevel_AgentiaCount = 1;
    int32_t gLevel_AgentiaFactor = 1;
    int32_t gLevel_playerHp = 1;
    int32_t gLevel_physicalStrength = 1;
    int32_t gLevel_goldCoinDropProbability = 1;
    int32_t gLevel_FairyAttack = 1;
    int32_t gLevel_FairyAttackSpeed = 1;
    int32_t gLevel_OdinsBoon = 1;
    // Keys of the story events that have happened, each once, in order.
    std::vector<std::string> gameStoryEvent;
    int32_t attackModelID_a = 0;
    int32_t attackModelID_b = 0;
    int32_t attackModelID_c = 0;
    int32_t attackModelID_d = 0;
    // Levels by GraphicSettingItem.
    std::vector<int32_t> graphicSetting{2, 2, 1, 1};
    // Soul stones staked on the next boss kill (paid twice back then); 0: no bounty running.
    int32_t killBossBounty = 0;

    bool IfItemUnLocked(int32_t id) const;

    // Upgrade values: list[level - 1] of the global values' list, the last entry from the
    // list's length on, the first below level 1, and 0 (logged) for an empty list. The
    // maximum tests answer level >= list length.
    int GetPlayerHpAgentiaCount() const;
    bool IfMaxPlayerHpAgentiaCount() const;
    float GetPlayerHpAgentiaFactor() const;
    bool IfMaxPlayerHpAgentiaFactor() const;
    int GetPlayerMaxHp() const;
    bool IfMaxPlayerMaxHp() const;
    int GetPlayerPS() const;
    bool IfMaxPlayerPS() const;
    float GetPlayergoldCoinDropProbability() const;
    bool IfMaxPlayergoldCoinDropProbability() const;
    int GetFairyAttack() const;
    bool IfMaxFairyAttack() const;
    float GetFairyAttackSpeed() const;
    bool IfMaxFairyAttackSpeed() const;
    // Gold the player holds at least when spawned.
    int GetOdinsBoonDesc() const;
    bool IfMaxOdinsBoonDesc() const;

    // Applies the upgrade levels to the player avatar's properties; nothing without a player.
    void ApplyPlayerInfo() const;

    // Pad graphicSetting with 0 up to the item's index first.
    int GetGraphicItemLevel(GraphicSettingItem item);
    // Does not save.
    void SetGraphicItemLevel(GraphicSettingItem item, int level);

    nlohmann::ordered_json ToJson() const;
    // The record in a stored text; none when the text is not a JSON object. Keys that are
    // missing keep the new record's values and unknown keys are ignored. A whole number may be
    // written as a float without a fraction (250.0); a number beyond its field's type is brought
    // to the nearest it holds (logged). A value of another wrong kind is refused: it keeps the
    // new record's value with a warning, and its key goes to refused (a list's key when one of
    // its entries is dropped).
    static std::optional<PlayerInfo> FromJson(std::string_view text, std::vector<std::string>* refused = nullptr);
    // Brings a stored record into what the game can show and use, logging each change:
    // currencies not below 0, a known language, volumes 0 to 1, upgrade levels at least 1
    // (their top is applied where they are used), graphics levels 0 to 2 (four of them),
    // lists without repeats, and story keys of at most kMaxStoryKeyLength bytes.
    void ClampToRange();
    static constexpr size_t kMaxStoryKeyLength = 256;
};
