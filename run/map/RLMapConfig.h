#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

// One row of the map table: a battle map's template, rooms, monsters, bosses and rewards.
// A value record, copied whenever it is handed out.
struct RLMapConfig {
    int id = 0;
    // Text id of the map's name.
    std::string mapName;
    // Scene-template path of the map.
    std::string mapPrefabPath;
    // Rooms per visit, first room and boss room included.
    int mapRoomCount = 0;
    // Monsters of room k: entry min(k - 1, size - 1).
    std::vector<int> monsterCountArray;
    std::vector<float> mapFloorStandardHPFactor;
    std::vector<float> mapFloorStandardAttackFactor;
    std::vector<int> mapMonsterIDList;
    // Per monster: weight in the first room (x) and in the boss room (y).
    std::vector<glm::ivec2> monsterWeight;
    std::vector<int> bossList;
    glm::ivec2 goldCoinRange{0};
    glm::ivec2 soulStoneRange{0};
    // The map entered after this one; 0 ends the run.
    int nextRoomid = 0;
    // The boss room's minion waves: waves joined by '-', ids in a wave by '+'.
    std::string bossRoomMonsterIDList;
};
