/*
 * Turns the picture bytes of a sprite's pack asset into a texture and sets it on UI images. apply
 * asks of for the texture, and of keeps one per asset in a cache shared by the whole program.
 * Sprites cut from the same asset therefore share a texture and differ only in their rectangle.
 */
#include "ui/common/SpriteTexture.h"

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/resource/PackAsset.h"
#include "engine/ui/Image.h"

#include <map>

namespace {
struct Entry {
    // Weak, so the cache does not keep an asset alive; its expiry marks the entry for removal on a
    // later call of SpriteTexture::of.
    std::weak_ptr<eng::PackAsset> asset;
    std::shared_ptr<eng::Texture> texture;
};
std::map<const eng::PackAsset*, Entry>& cache() {
    static std::map<const eng::PackAsset*, Entry> c;
    return c;
}
} // namespace

std::shared_ptr<eng::Texture> SpriteTexture::of(const Sprite& sprite) {
    const eng::PackAsset* key = sprite.texture.get();
    if (!key) return nullptr;
    auto& c = cache();
    // Drop the entries of assets that are gone (their addresses may be reused).
    for (auto it = c.begin(); it != c.end();) it = it->second.asset.expired() ? c.erase(it) : std::next(it);
    if (auto it = c.find(key); it != c.end()) return it->second.texture;
    std::shared_ptr<eng::Texture> texture;
    if (auto bytes = sprite.texture->bytes()) {
        std::string why;
        if (auto img = eng::Image::decode(*bytes, &why)) texture = eng::Texture::fromImage(*img, sprite.texture->name());
        else eng::logError("SpriteTexture: {} does not decode ({})", sprite.texture->name(), why);
    }
    // A failed decode is stored as well, as a null texture, so the same asset is not decoded and
    // logged again on each request.
    c[key] = Entry{sprite.texture, texture};
    return texture;
}

void SpriteTexture::apply(eng::ui::Image& image, const std::optional<Sprite>& sprite) {
    std::shared_ptr<eng::Texture> texture = sprite ? of(*sprite) : nullptr;
    // A texture exists only if the sprite does, so reading its rectangle here needs no further
    // check.
    if (texture) image.setSprite(texture, sprite->rect);
    else image.setSprite(nullptr);
}
