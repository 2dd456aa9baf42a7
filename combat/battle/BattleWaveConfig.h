#pragma once
#include <cstdint>
#include <string>

// One wave group of the wave table.
struct BattleWaveConfig {
    int32_t m_BattleWaveID = 0;
    // Avatar ids joined by '+' ("101+102+103").
    std::string monsterIDList;
    // Waves joined by '-'; each a '+'-joined list of indices into monsterIDList ("0+0-1+2").
    std::string waveAndCount;
};
