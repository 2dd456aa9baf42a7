#pragma once
#include "combat/battle/BattleWaveConfig.h"
#include "engine/resource/ConfigAsset.h"

#include <map>
#include <memory>
#include <vector>

class AvatarConfig;

// The wave table ("BattleWaveGroupConfig"): which monsters each wave of a room's group spawns.
class BattleWaveGroupConfig : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "BattleWaveGroupConfig";
    static constexpr const char* missingMessage = "BattleWaveGroupConfig: no wave table {}; no group has waves";

    std::vector<BattleWaveConfig> BattleWaveConfigList;
    std::map<int32_t, BattleWaveConfig> runTimeDic;

    void read(const eng::Fields& f) override;
    // Rebuilds runTimeDic in list order; a repeated id is logged and the later entry wins.
    void afterLoad() override;

    // The loaded table: loaded on first use and again once the held one is gone. A missing
    // asset gives an empty table (logged), tried again at the next use.
    static std::shared_ptr<BattleWaveGroupConfig> Instance();

    // The number of '-'-separated waves of the group; 0 for an id without a group.
    int GetWaveCount(int waveID) const;
    // The monster templates of one wave, in the wave's order (none for an id without a
    // template). False with an empty list for an unknown group or a wave index past the end.
    bool GetWaveInfo(int waveID, int waveIndex, std::vector<std::shared_ptr<AvatarConfig>>& monsterList) const;
    // The first entry of the list with that id, or none.
    const BattleWaveConfig* TryGetConfig(int id) const;
    // Two different entries of the list share an id.
    bool IfSameKey() const;
};
