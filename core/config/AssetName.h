#pragma once
#include "engine/resource/ConfigAsset.h"

#include <string>

// A configuration asset's own name: the last segment of its resource path
// ("BattleConfig/GameElement/TreasureBox_Reward137" is "TreasureBox_Reward137").
inline std::string AssetName(const eng::ConfigAsset& asset) {
    const std::string& full = asset.name();
    const size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}
