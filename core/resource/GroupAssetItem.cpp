/*
 * Loads a whole pack and keeps its cache entry, from which SpriteAssetItem looks up single
 * textures by name. Load() fills resPackItem at once, LoadAsync() later through the task host, and
 * Destroy() gives the reference back.
 */
#include "core/resource/GroupAssetItem.h"

#include "core/resource/NormalAssetItem.h"
#include "core/resource/ResPackUtility.h"
#include "core/resource/SpriteAssetItem.h"
#include "core/singleton/TaskHostAgent.h"

namespace Utility {

GroupAssetItem::GroupAssetItem(std::string category, std::string folderName)
    : assetCategoryPath(std::move(category)), folder(std::move(folderName)), m_fullPath(assetCategoryPath + folder + ".u") {}

GroupAssetItem::~GroupAssetItem() { *m_alive = false; }

void GroupAssetItem::Load() { resPackItem = ResPackUtility::Load(m_fullPath, "", false); }

void GroupAssetItem::LoadAsync(Callback callback) {
    m_callback = std::move(callback);
    TaskHostAgent* host = TaskHostAgent::instance();
    if (!host) return;
    // The task may finish after this item is gone. The weak pointer expires with the item, and the
    // lambda tests it before touching any member.
    std::weak_ptr<bool> alive = m_alive;
    host->tasks().start(ResPackUtility::LoadAsync(
        m_fullPath, "",
        [this, alive](std::shared_ptr<ResPackItem> entry) {
            if (alive.expired()) return;
            resPackItem = std::move(entry);
            if (m_callback) m_callback(this);
        },
        true));
}

void GroupAssetItem::Destroy() {
    if (resPackItem) ResPackUtility::Delete(m_fullPath);
    // Forgetting the entry keeps a second Destroy() from dropping another reference.
    resPackItem = nullptr;
}

SpriteAssetItem::SpriteAssetItem(std::string folderName) : GroupAssetItem(SpritesRoot, std::move(folderName)) {}

// Gives nothing before a load, for an unknown name or for a texture without a readable size.
// Otherwise the sprite covers the full image: 64 by 32 pixels give (0, 0, 64, 32).
std::optional<Sprite> SpriteAssetItem::GetSprite(const std::string& name) const {
    if (!resPackItem) return std::nullopt;
    auto texture = FindAsset(*resPackItem, name, eng::AssetKind::Texture);
    if (!texture) return std::nullopt;
    auto size = texture->imageSize();
    if (!size) return std::nullopt;
    return Sprite{texture, glm::vec4(0.f, 0.f, float(size->x), float(size->y)), glm::vec2(0.5f, 0.5f)};
}

} // namespace Utility
