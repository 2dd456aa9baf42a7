#pragma once
#include "core/resource/GroupAssetItem.h"
#include "core/resource/Sprite.h"

#include <optional>

namespace Utility {

// A pack of pictures: "Sprites/" + folder + ".u".
class SpriteAssetItem : public GroupAssetItem {
public:
    static constexpr const char* SpritesRoot = "Sprites/";
    static constexpr const char* IconFolder = "Icon";

    explicit SpriteAssetItem(std::string folder);

    // The picture of that name in the pack, covering its whole texture; none when missing.
    std::optional<Sprite> GetSprite(const std::string& name) const;
};

} // namespace Utility
