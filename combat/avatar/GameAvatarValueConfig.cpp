/*
 * Reads the avatar-value table into a map from id to row and answers lookups from it. Loading goes
 * from InitGameAvatarValueConfig through LoadTable to ParseTable, which checks the id of each line
 * and lets fillRow convert the remaining cells. A row enters the map only after all its cells have
 * parsed, so lookups never meet a half-filled one. Each load empties the map first, which ends the
 * life of row pointers handed out earlier.
 */
#include "combat/avatar/GameAvatarValueConfig.h"

#include "core/table/TextTable.h"
#include "engine/base/Log.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole cell as a number, or nothing.
template <typename T>
std::optional<T> number(std::string_view cell) {
    cell = trim(cell);
    // std::from_chars does not accept a leading plus sign, so one is removed here.
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    T v{};
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // The number must use up the whole cell: "12a" fails, and so does "12.5" when read as an
    // integer. A value too large for the type fails through ec.
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return v;
}

// Reads the 20 cells after the id; false when one does not parse.
bool fillRow(const std::vector<std::string_view>& c, AvatarPropertyConfig& row) {
    // Indexes up to c[20] unchecked, so the caller must have tested the cell count. A bad cell
    // leaves its field at the default and the reading goes on; the false result makes the caller
    // drop the row.
    bool ok = true;
    auto integer = [&](size_t i, int32_t& out) {
        if (auto v = number<int32_t>(c[i])) out = *v;
        else ok = false;
    };
    // For float fields whose column must hold a whole number: "50" is accepted, "50.5" rejects the
    // line.
    auto integerAsFloat = [&](size_t i, float& out) {
        if (auto v = number<int32_t>(c[i])) out = static_cast<float>(*v);
        else ok = false;
    };
    auto decimal = [&](size_t i, float& out) {
        if (auto v = number<float>(c[i])) out = *v;
        else ok = false;
    };
    row.avaName = std::string(c[1]);
    row.modelPath = std::string(c[2]);
    integer(3, row.baseHp);
    integer(4, row.baseAttack);
    integer(5, row.constanceToughness);
    integer(6, row.armor);
    integer(7, row.armorPenetration);
    integer(8, row.magicResistance);
    integer(9, row.magicPenetration);
    integerAsFloat(10, row.Mass);
    decimal(11, row.PhysicalStrength);
    decimal(12, row.PhysicalStrengthRecoverSpeed);
    integerAsFloat(13, row.MoveSpeed);
    decimal(14, row.MoveAnimationSpeed);
    decimal(15, row.CommonBehaviorFadeTime);
    decimal(16, row.avatarCViewRange);
    decimal(17, row.avatarhostileBalanceDistance);
    decimal(18, row.avatarhostileUpSpeed);
    decimal(19, row.avatarhostileDownSpeed);
    decimal(20, row.minAttackInterval);
    return ok;
}
} // namespace

eng::Task GameAvatarValueConfig::InitGameAvatarValueConfig(std::function<void()> callback) {
    LoadTable();
    // Called back with or without rows, so that a missing table cannot hold the game start.
    if (callback) callback();
    co_await eng::nextFrame();
}

bool GameAvatarValueConfig::LoadTable() {
    auto text = TextTable::load(tableName);
    if (!text) {
        // Rows of an earlier load are dropped as well, so a failed load leaves the table empty
        // rather than stale.
        avatarPropertyConfigDic.clear();
        return false;
    }
    ParseTable(*text);
    return true;
}

void GameAvatarValueConfig::ParseTable(std::string_view text) {
    avatarPropertyConfigDic.clear();
    auto name = TextTable::tableName(tableName);
    for (const auto& line : TextTable::lines(text, name)) {
        auto id = number<int32_t>(line.cells[0]);
        if (!id) {
            TextTable::reportBadLine(name, line.index);
            continue;
        }
        // The first valid line with an id wins. A line rejected further down never enters the map,
        // so a later line may still use its id.
        if (avatarPropertyConfigDic.count(*id)) {
            eng::logError("GameAvatarValueConfig have same item->{}", *id);
            continue;
        }
        AvatarPropertyConfig row;
        row.id = *id;
        // The count is tested first because fillRow relies on it; cells beyond the 21st are
        // ignored.
        if (line.cells.size() < columnCount || !fillRow(line.cells, row)) {
            TextTable::reportBadLine(name, line.index);
            continue;
        }
        avatarPropertyConfigDic.emplace(*id, std::move(row));
    }
}

bool GameAvatarValueConfig::TryGetAvatarPropertyConfig(int32_t id, const AvatarPropertyConfig*& row) const {
    auto it = avatarPropertyConfigDic.find(id);
    // Points into the map, so it holds only until the rows are next cleared or replaced.
    row = it == avatarPropertyConfigDic.end() ? nullptr : &it->second;
    return row != nullptr;
}

int32_t GameAvatarValueConfig::GatBaseHp(int32_t id) const {
    auto it = avatarPropertyConfigDic.find(id);
    // The table's own figure, without the difficulty scaling SetInfo applies to non-player camps.
    return it == avatarPropertyConfigDic.end() ? 0 : it->second.baseHp;
}
