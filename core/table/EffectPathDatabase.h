#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// Effect names to the sub paths of their templates, from the table "GlobalConfig/EffectPathConfig"
// (columns: 0 ignored, 1 effect name, 2 sub path).
class EffectPathDatabase {
public:
    // Empties the map and reads the table into it.
    void RefreshDatabase();
    // True and the sub path when the name is present; false and "" otherwise.
    bool TryGetValue(std::string_view key, std::string& subPath) const;
    size_t size() const { return runtimeDatabase.size(); }

    std::unordered_map<std::string, std::string> runtimeDatabase;
};
