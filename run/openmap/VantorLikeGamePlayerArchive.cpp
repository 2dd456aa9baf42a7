/*
 * Reads the player's open map record from a stored JSON setting when the archive is made, and
 * answers from that copy afterwards. Missing text quietly leaves the default record, while text
 * that does not parse to an object is logged and leaves the default too.
 */
#include "run/openmap/VantorLikeGamePlayerArchive.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/resource/Fields.h"
#include "engine/settings/Settings.h"

#include <nlohmann/json.hpp>

std::optional<VL_MapData> VL_MapData::Parse(const std::string& text) {
    nlohmann::json j = eng::parseJsonText(text);
    // Valid JSON that is not an object, such as a list or a number, is refused as well.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    VL_MapData data;
    eng::Fields f(j, VantorLikeGamePlayerArchive::SettingKey);
    f.get("unlockedItemList", data.unlockedItemList);
    f.get("curMapName", data.curMapName);
    f.get("curPlayerPos", data.curPlayerPos);
    return data;
}

std::string VantorLikeGamePlayerArchive::ReadSetting(const std::string& key) { return eng::Settings::getString(key); }

void VantorLikeGamePlayerArchive::OnMade() {
    const std::string text = ReadSetting(SettingKey);
    if (text.empty()) return;
    if (auto data = VL_MapData::Parse(text)) m_VL_MapData = std::move(*data);
    else eng::logError("VantorLikeGamePlayerArchive: the stored \"{}\" is not a map record; an empty one is used", SettingKey);
}

bool VantorLikeGamePlayerArchive::GetCurrentMapPath(std::string& mapPath) const {
    // The argument is overwritten even when the answer is false, and is then empty.
    mapPath = m_VL_MapData.curMapName;
    return !mapPath.empty();
}
