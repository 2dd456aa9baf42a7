#pragma once

// The graphics levels kept in the profile, by index into PlayerInfo::graphicSetting.
enum class GraphicSettingItem : int {
    Resolution = 0,
    AntiAliasing = 1,
    Bloom = 2,
    Dof = 3,
};

inline const char* GraphicSettingItemName(GraphicSettingItem item) {
    switch (item) {
    case GraphicSettingItem::Resolution: return "Resolution";
    case GraphicSettingItem::AntiAliasing: return "AntiAliasing";
    case GraphicSettingItem::Bloom: return "Bloom";
    case GraphicSettingItem::Dof: return "Dof";
    }
    return "GraphicSettingItem";
}
