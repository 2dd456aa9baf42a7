/*
 * Reads a list of id and text pairs and answers lookups from a map built out of it. Both single-id
 * lookups build the map when they find it empty; the whole-map form reads the list directly and
 * leaves the cached map alone. Once the map has entries, a changed list reaches the lookups only
 * through RefreshDatabase.
 */
#include "core/config/GloableWordsConfig.h"

#include "engine/base/Log.h"

ENG_REGISTER_CONFIG(GloableWordsConfig, "GloableWordsConfig");

void GloableWordsConfig::read(const eng::Fields& f) {
    const auto& j = f.json();
    if (!j.contains("configValuePairList")) return;
    const auto& list = j["configValuePairList"];
    if (!list.is_array()) {
        eng::logWarning("{}: field configValuePairList has the wrong kind", f.owner());
        return;
    }
    // Cleared only once the field is known to be an array, so an absent or wrong field keeps the
    // pairs already held.
    configValuePairList.clear();
    for (const auto& e : list) {
        ConfigValuePair p;
        eng::Fields pf(e, f.owner());
        pf.get("configID", p.configID);
        pf.get("wordsInfo", p.wordsInfo);
        configValuePairList.push_back(std::move(p));
    }
}

void GloableWordsConfig::RefreshDatabase() {
    runtimeDatabase.clear();
    for (const auto& p : configValuePairList) {
        // emplace never overwrites: with pairs (5, A) and (5, B), A stays under 5 and the second
        // pair is logged.
        if (!runtimeDatabase.emplace(p.configID, p.wordsInfo).second)
            eng::logError("{}: id {} is used twice; the first text is kept", name(), p.configID);
    }
}

std::string GloableWordsConfig::GetRuntimeData(int index) {
    if (runtimeDatabase.empty()) RefreshDatabase();
    auto it = runtimeDatabase.find(index);
    return it == runtimeDatabase.end() ? std::string("???") : it->second;
}

bool GloableWordsConfig::GetRuntimeData(int index, std::string& text) {
    if (runtimeDatabase.empty()) RefreshDatabase();
    auto it = runtimeDatabase.find(index);
    if (it == runtimeDatabase.end()) {
        text.clear();
        return false;
    }
    text = it->second;
    return true;
}

bool GloableWordsConfig::GetRuntimeData(std::map<int, std::string>& map) const {
    map.clear();
    for (const auto& p : configValuePairList)
        if (!map.emplace(p.configID, p.wordsInfo).second) return false;
    return true;
}
