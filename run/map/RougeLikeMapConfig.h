#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/task/Task.h"
#include "run/map/RLMapConfig.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// The map table "GlobalConfig/MapConfig": rows by map id, the map loader and the parsers of
// the table's cell syntaxes.
class RougeLikeMapConfig : public Utility::SingleClass<RougeLikeMapConfig> {
public:
    static constexpr const char* TablePath = "GlobalConfig/MapConfig";

    std::map<int, RLMapConfig> mapConfigDic;

    // Reads the whole table anew, then calls back and waits a frame. A missing table is logged
    // and the callback never comes.
    eng::Task InitMapConfig(std::function<void()> callback);
    // Replaces every row with those of the table's text.
    void ReadTable(std::string_view text);

    // A copy of the row; an unknown id is logged and answers an all-zero row.
    RLMapConfig GetRougeLikeMapConfig(int mapID) const;
    bool HasMap(int mapID) const { return mapConfigDic.count(mapID) > 0; }

    // Makes the map's template under the battle manager, starts the map and preloads its
    // monsters, then calls back. Needs the battle manager.
    eng::Task LoadRougelikeMap(int mapID, std::function<void()> callback);
    // Loads every monster template of the row once (map monsters, a frame, then boss and
    // minions) so that later spawns find them in the avatar cache.
    static eng::Task PreloadMapMonter(RLMapConfig config, std::function<void()> callback);

    // The first boss followed by every minion id, wave by wave.
    static std::vector<int> ParseBossMonster(const RLMapConfig& config);
    // "2001+2002-2003" -> {{2001, 2002}, {2003}}; a piece that is no number is logged and skipped.
    static std::vector<std::vector<int>> ParseBossRoomMonster(std::string_view text);

    // The cell parsers; none when a piece is missing or no number.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<std::vector<int>> ParseStringToArray(std::string_view text);
    static std::optional<std::vector<float>> ParseStringToFloatArray(std::string_view text);
    static bool ParseMonsterInfo(std::string_view text, std::vector<int>& ids, std::vector<glm::ivec2>& weights);
    static std::optional<glm::ivec2> ParseIntRangeInfo(std::string_view text);

    // The weighted monster pick of room k of n; r is drawn from the battle's shared random source.
    static int PickRoomMonster(const RLMapConfig& config, int roomIndex);
    // Entry min(k - 1, size - 1) of monsterCountArray; 0 for an empty list.
    static int RoomMonsterCount(const RLMapConfig& config, int roomIndex);

private:
    std::optional<RLMapConfig> ParseLine(const std::vector<std::string_view>& cells) const;
};
