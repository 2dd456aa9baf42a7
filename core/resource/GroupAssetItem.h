#pragma once
#include "core/resource/ResPackItem.h"

#include <functional>
#include <memory>
#include <string>

namespace Utility {

// One group pack of a fixed folder, loaded and released through the pack cache.
class GroupAssetItem {
public:
    using Callback = std::function<void(GroupAssetItem*)>;

    GroupAssetItem(std::string assetCategoryPath, std::string folder);
    virtual ~GroupAssetItem();
    GroupAssetItem(const GroupAssetItem&) = delete;
    GroupAssetItem& operator=(const GroupAssetItem&) = delete;

    std::string assetCategoryPath;
    std::string folder;
    Callback m_callback;
    std::string m_fullPath;
    std::shared_ptr<ResPackItem> resPackItem;

    virtual void Load();
    // On the task host: the pack with its dependencies, then the callback.
    virtual void LoadAsync(Callback callback);
    // Drops the cache's reference when loaded and forgets the entry.
    void Destroy();

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Utility
