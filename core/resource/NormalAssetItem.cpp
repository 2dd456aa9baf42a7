/*
 * Loads a pack for the one asset in it. Load() and LoadAsync() both end in Take(), which finds the
 * asset through FindAsset() and keeps it in m_obj; Destroy() releases it and the pack's cache
 * reference. The picture and UI template items differ only in root folder and asset kind.
 */
#include "core/resource/NormalAssetItem.h"

#include "core/resource/ImageAssetItem.h"
#include "core/resource/ResPackUtility.h"
#include "core/resource/UITemplateAssetItem.h"
#include "core/singleton/TaskHostAgent.h"

namespace Utility {

// The path is built from the members, since the parameters have been moved from by then; this
// relies on the members being declared before m_fullPath.
NormalAssetItem::NormalAssetItem(std::string category, std::string folderName, std::string assetName, bool isHasDependence,
                                 eng::AssetKind kind)
    : assetCategoryPath(std::move(category)), folder(std::move(folderName)), name(std::move(assetName)),
      m_fullPath(assetCategoryPath + folder + name + ".u"), m_isHasDependence(isHasDependence), m_kind(kind) {}

NormalAssetItem::~NormalAssetItem() { *m_alive = false; }

void NormalAssetItem::Take(const std::shared_ptr<ResPackItem>& entry) {
    // Looks for the entry's own file name, not for name. A missing entry or asset clears m_obj.
    m_obj = entry ? FindAsset(*entry, entry->fileName, m_kind) : nullptr;
}

std::shared_ptr<eng::PackAsset> FindAsset(const ResPackItem& entry, const std::string& name, eng::AssetKind kind) {
    if (auto asset = entry.LoadAsset(name, kind)) return asset;
    // Packs keep their files' extensions; an asset is asked for by its bare name.
    static const std::vector<std::string> templates{".tpl"}, textures{".png", ".jpg", ".jpeg"}, none{};
    const auto& endings = kind == eng::AssetKind::Template ? templates : kind == eng::AssetKind::Texture ? textures : none;
    // The bare name was tried first, then the endings in list order, and the first hit wins: a
    // texture "sword" is tried as "sword", "sword.png", "sword.jpg" and "sword.jpeg". Other kinds
    // have no endings to try.
    for (const auto& ending : endings)
        if (auto asset = entry.LoadAsset(name + ending, kind)) return asset;
    return nullptr;
}

void NormalAssetItem::Load() { Take(ResPackUtility::Load(m_fullPath, name, m_isHasDependence)); }

void NormalAssetItem::LoadAsync(Callback callback) {
    m_callback = std::move(callback);
    TaskHostAgent* host = TaskHostAgent::instance();
    // Without a task host nothing is started and the callback is not called.
    if (!host) return;
    std::weak_ptr<bool> alive = m_alive;
    host->tasks().start(ResPackUtility::LoadAsync(
        m_fullPath, name,
        [this, alive](std::shared_ptr<ResPackItem> entry) {
            // The item may have been destroyed while the pack loaded; its members must not be
            // touched then.
            if (alive.expired()) return;
            Take(entry);
            // Called also when the asset was not found, so the receiver must check for a null
            // asset.
            if (m_callback) m_callback(this);
        },
        m_isHasDependence));
}

void NormalAssetItem::Destroy() {
    // Makes repeated calls harmless to the cache's count: the reference is dropped only while an
    // asset is held.
    if (!m_obj) return;
    m_obj = nullptr;
    ResPackUtility::Delete(m_fullPath);
}

ImageAssetItem::ImageAssetItem(std::string folderName, std::string assetName, bool isHasDependence)
    : NormalAssetItem(ImagesRoot, std::move(folderName), std::move(assetName), isHasDependence, eng::AssetKind::Texture) {}

UITemplateAssetItem::UITemplateAssetItem(std::string folderName, std::string assetName, bool isHasDependence)
    : NormalAssetItem(UIPrefabsRoot, std::move(folderName), std::move(assetName), isHasDependence,
                      eng::AssetKind::Template) {}

} // namespace Utility
