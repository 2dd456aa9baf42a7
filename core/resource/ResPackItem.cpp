/*
 * Loads assets from the entry's pack; an entry whose pack did not open gives null.
 */
#include "core/resource/ResPackItem.h"

namespace Utility {

std::shared_ptr<eng::PackAsset> ResPackItem::LoadAsset(eng::AssetKind kind) const { return LoadAsset(fileName, kind); }

std::shared_ptr<eng::PackAsset> ResPackItem::LoadAsset(std::string_view name, eng::AssetKind kind) const {
    if (!resPack) return nullptr;
    return resPack->loadAsset(name, kind);
}

} // namespace Utility
