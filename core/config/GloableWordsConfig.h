#pragma once
#include "core/config/ConfigValuePair.h"
#include "engine/resource/ConfigAsset.h"

#include <map>
#include <string>
#include <vector>

// Texts by id, built on first lookup.
class GloableWordsConfig : public eng::ConfigAsset {
public:
    std::vector<ConfigValuePair> configValuePairList;
    std::map<int, std::string> runtimeDatabase;

    void read(const eng::Fields& f) override;

    // Rebuilds the lookup from the pair list; a repeated id is logged and its first text kept.
    void RefreshDatabase();
    // The text of the id, or "???".
    std::string GetRuntimeData(int index);
    // The text of the id (or the empty text) and whether it exists.
    bool GetRuntimeData(int index, std::string& text);
    // A fresh map of all pairs; false at the first repeated id, the map then holding the pairs before it.
    bool GetRuntimeData(std::map<int, std::string>& map) const;
};
