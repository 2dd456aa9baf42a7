/*
 * Fixes the root folder and the texture kind for picture items; texture() is null until a load has
 * found the image.
 */
#pragma once
#include "core/resource/NormalAssetItem.h"

namespace Utility {

// A picture: "Images/" + folder + name + ".u".
class ImageAssetItem : public NormalAssetItem {
public:
    static constexpr const char* ImagesRoot = "Images/";
    // Folders carry their own slash because the path is plain concatenation: "Icon/" and "sword"
    // give "Images/Icon/sword.u".
    static constexpr const char* IconFolder = "Icon/";
    static constexpr const char* BackgroundFolder = "Background/";

    ImageAssetItem(std::string folder, std::string name, bool isHasDependence = false);
    const std::shared_ptr<eng::PackAsset>& texture() const { return m_obj; }
};

} // namespace Utility
