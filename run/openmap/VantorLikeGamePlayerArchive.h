#pragma once
#include "core/singleton/SingleClass.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The open map's record of the player's place, kept in the stored setting "VL_MapData" as JSON.
struct VL_MapData {
    std::vector<int> unlockedItemList;
    // The scene template of the current map.
    std::string curMapName;
    glm::vec3 curPlayerPos{0.f};

    // None when the text is not such a record.
    static std::optional<VL_MapData> Parse(const std::string& text);
};

// The open map's archive, made on first use from the stored setting.
class VantorLikeGamePlayerArchive : public Utility::SingleClass<VantorLikeGamePlayerArchive> {
public:
    static constexpr const char* SettingKey = "VL_MapData";

    static VantorLikeGamePlayerArchive& Instance() { return instance(); }
    // The stored setting of a key, empty when there is none.
    static std::string ReadSetting(const std::string& key);

    VL_MapData m_VL_MapData;

    // The archive's map when it names one.
    bool GetCurrentMapPath(std::string& mapPath) const;

private:
    friend class Utility::SingleClass<VantorLikeGamePlayerArchive>;
    // Runs once the instance answers (SingleClass).
    void OnMade();
};
