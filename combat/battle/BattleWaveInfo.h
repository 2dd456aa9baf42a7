#pragma once
#include <cstdint>
#include <vector>

// One wave of the debug monster spawner: avatar ids and, in parallel, spawn-position indices.
struct BattleWaveInfo {
    std::vector<int32_t> monsterIDList;
    std::vector<int32_t> monsterPosIndexList;
};
