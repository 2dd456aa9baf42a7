#pragma once
#include "core/resource/ResPackItem.h"
#include "core/resource/ResPackItemRequestItem.h"
#include "engine/resource/PackManifest.h"
#include "engine/task/Task.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Utility {

// The pack cache: opens packs with their dependencies, counts references, merges background
// requests for one pack and releases every pack at once. Keys are lower-case pack paths
// ("avatar_root/goblins.u").
class ResPackUtility {
public:
    using Callback = ResPackItemRequestItem::Callback;
    static constexpr const char* manifestPackFileName = "PackManifest";

    static std::filesystem::path dataFolderPath();
    static std::filesystem::path sandboxPath();

    // The writable folder's copy of a pack when there is one, else the data folder's. Empty
    // (logged) for a path that would leave the packs folders.
    static std::filesystem::path GetAssetPath(const std::string& path);
    // Read once from the data folder; none (logged) while it cannot be read.
    static std::shared_ptr<eng::PackManifest> mainfest();

    // The pack's entry, opened at once (with its dependencies first when asked); none
    // without a manifest. A file that fails to open still gets an entry, without a pack.
    static std::shared_ptr<ResPackItem> Load(std::string path, std::string fileName, bool isHasDependence);
    // The same in the background, for a task on the caller's component. A cached pack is
    // answered at once without a new reference; requests for a pack in flight share its load.
    // Without a manifest the callback gets nothing at once.
    static eng::Task LoadAsync(std::string path, std::string fileName, Callback callback, bool isHasDependence);
    // True when a load of the pack is in flight (the request joins it); false when the caller must load it.
    static bool OnEnqueueABRequest(const std::string& path, const std::shared_ptr<ResPackItemRequestItem>& requestItem);
    // Drops one reference (and one of each dependency loaded with it); at 0 the pack closes with its assets.
    static void Delete(std::string path);
    // Closes every pack, keeping what was loaded from them, and forgets the cache; the assets,
    // images and sound clips nothing holds go too (at home and at every map entry).
    static void ReleaseAllAB();

    // The asset of that name from the shipped pack at path when the cached pack at path is the
    // writable folder's copy (its shipped pack opened once and kept with the entry); none for
    // a shipped pack, or when the shipped pack lacks it too. Logged as the fallback it is ("the
    // writable folder's <path>: <asset> <why>; the shipped one is used").
    static std::shared_ptr<eng::PackAsset> LoadShippedAsset(const std::string& path, std::string_view assetName,
                                                            eng::AssetKind kind, std::string_view why);
    // The shipped asset of the same pack path and name as an asset of the writable folder's
    // copy; none for an asset of a shipped pack.
    static std::shared_ptr<eng::PackAsset> ShippedTwin(const eng::PackAsset& asset, std::string_view why);

    // Forgets the manifest, the cache and the waiting requests and stops loads in flight
    // (tests; a fresh start of the same process).
    static void Reset();

    static inline std::shared_ptr<eng::PackManifest> m_mainfest;
    static inline std::map<std::string, std::shared_ptr<ResPackItem>> cacheResPackItemDic;
    static inline std::map<std::string, std::vector<std::shared_ptr<ResPackItemRequestItem>>> requestDic;

private:
    static eng::Task RunLoad(std::string path, std::string fileName, bool isHasDependence);
    static std::shared_ptr<ResPackItem> cache(const std::string& path, const std::string& fileName,
                                              const std::filesystem::path& file, std::shared_ptr<eng::Pack> pack,
                                              bool isHasDependence);
};

} // namespace Utility
