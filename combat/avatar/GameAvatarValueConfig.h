#pragma once
#include "combat/avatar/AvatarPropertyConfig.h"
#include "core/singleton/SingleClass.h"
#include "engine/task/Task.h"

#include <functional>
#include <map>
#include <string_view>

// The avatar-value table "GlobalConfig/GameAvatarValueConfig": one row of 21 columns per avatar id.
class GameAvatarValueConfig : public Utility::SingleClass<GameAvatarValueConfig> {
public:
    static constexpr const char* tableName = "GlobalConfig/GameAvatarValueConfig";
    static constexpr size_t columnCount = 21;

    std::map<int32_t, AvatarPropertyConfig> avatarPropertyConfigDic;

    // Loads and parses the table, calls back, waits one frame and ends. A missing table is
    // logged and leaves no rows; the callback runs in every case.
    eng::Task InitGameAvatarValueConfig(std::function<void()> callback);
    // The loading step alone. False when the table is missing.
    bool LoadTable();
    // Replaces the rows with those of a table's text; a line with a repeated id, too few cells
    // or a cell that does not parse is logged and skipped.
    void ParseTable(std::string_view text);

    // False (row none) when the id has no row.
    bool TryGetAvatarPropertyConfig(int32_t id, const AvatarPropertyConfig*& row) const;
    // The row's baseHp, 0 without a row.
    int32_t GatBaseHp(int32_t id) const;
};
