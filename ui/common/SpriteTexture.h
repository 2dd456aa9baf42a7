#pragma once
#include "core/resource/Sprite.h"

#include <memory>
#include <optional>

namespace eng {
class Texture;
namespace ui {
class Image;
}
} // namespace eng

// Pictures from the texture packs as the UI draws them: one texture per pack asset, decoded
// on first use and kept while the asset lives.
class SpriteTexture {
public:
    // None when the sprite has no picture or its bytes do not decode (logged once).
    static std::shared_ptr<eng::Texture> of(const Sprite& sprite);
    // Sets the image's picture to the sprite's rectangle; none clears it.
    static void apply(eng::ui::Image& image, const std::optional<Sprite>& sprite);
};
