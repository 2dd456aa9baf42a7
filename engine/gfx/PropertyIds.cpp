/*
 * Hands out integers for strings: a new name gets the next number from 0, a known one its old
 * number. Nothing is removed, so ids have no gaps and index the name list directly.
 */
#include "engine/gfx/PropertyIds.h"

#include <deque>
#include <unordered_map>

namespace eng {
namespace {
struct Table {
    std::unordered_map<std::string, int> ids;
    // A deque, since push_back leaves references returned by name() valid.
    std::deque<std::string> names;
};
Table& table() {
    static Table& t = *new Table;
    return t;
}
} // namespace

int PropertyIds::id(std::string_view name) {
    auto& t = table();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& PropertyIds::name(int id) {
    static const std::string none;
    auto& t = table();
    if (id < 0 || id >= static_cast<int>(t.names.size())) return none;
    return t.names[static_cast<size_t>(id)];
}

int PropertyIds::count() { return static_cast<int>(table().names.size()); }

} // namespace eng
