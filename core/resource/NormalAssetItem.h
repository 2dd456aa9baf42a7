#pragma once
#include "core/resource/ResPackItem.h"

#include <functional>
#include <memory>
#include <string>

namespace Utility {

// One asset in a pack of its own, loaded and released through the pack cache.
class NormalAssetItem {
public:
    using Callback = std::function<void(NormalAssetItem*)>;

    NormalAssetItem(std::string assetCategoryPath, std::string folder, std::string name, bool isHasDependence,
                    eng::AssetKind kind);
    virtual ~NormalAssetItem();
    NormalAssetItem(const NormalAssetItem&) = delete;
    NormalAssetItem& operator=(const NormalAssetItem&) = delete;

    std::string assetCategoryPath;
    std::string folder;
    std::string name;
    std::shared_ptr<eng::PackAsset> m_obj;
    Callback m_callback;
    std::string m_fullPath;

    // The pack, then m_obj: its asset named by the entry's file name.
    virtual void Load();
    // The same on the task host, then the callback.
    virtual void LoadAsync(Callback callback);
    // When m_obj is set: forgets it and drops the cache's reference.
    void Destroy();

private:
    void Take(const std::shared_ptr<ResPackItem>& entry);
    bool m_isHasDependence;
    eng::AssetKind m_kind;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The entry's asset of that kind by its name, with or without its file's extension.
std::shared_ptr<eng::PackAsset> FindAsset(const ResPackItem& entry, const std::string& name, eng::AssetKind kind);

} // namespace Utility
