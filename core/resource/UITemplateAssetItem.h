#pragma once
#include "core/resource/NormalAssetItem.h"

namespace Utility {

// A page template: "UIPrefabs/" + folder + name + ".u".
class UITemplateAssetItem : public NormalAssetItem {
public:
    static constexpr const char* UIPrefabsRoot = "UIPrefabs/";

    UITemplateAssetItem(std::string folder, std::string name, bool isHasDependence = false);
    // Named template to keep the engine's Template type apart.
    const std::shared_ptr<eng::PackAsset>& templateAsset() const { return m_obj; }
};

} // namespace Utility
