/*
 * Reads a text table into a hash map and answers lookups from it. RefreshDatabase does the
 * filling, so it has to run before TryGetValue can find a table entry.
 */
#include "core/table/EffectPathDatabase.h"

#include "core/table/TextTable.h"

namespace {
constexpr const char* kEffectPathDatabaseTable = "GlobalConfig/EffectPathConfig";
}

void EffectPathDatabase::RefreshDatabase() {
    // Emptied before the load, so a missing table leaves an empty map, not stale entries.
    runtimeDatabase.clear();
    auto text = TextTable::load(kEffectPathDatabaseTable);
    if (!text) return;
    auto name = TextTable::tableName(kEffectPathDatabaseTable);
    for (const auto& line : TextTable::lines(*text, name)) {
        if (line.cells.size() < 3) {
            TextTable::reportBadLine(name, line.index);
            continue;
        }
        // A repeated name keeps its first line.
        runtimeDatabase.emplace(std::string(line.cells[1]), std::string(line.cells[2]));
    }
}

bool EffectPathDatabase::TryGetValue(std::string_view key, std::string& subPath) const {
    auto it = runtimeDatabase.find(std::string(key));
    if (it == runtimeDatabase.end()) {
        subPath.clear();
        return false;
    }
    subPath = it->second;
    return true;
}
