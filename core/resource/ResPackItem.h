#pragma once
#include "engine/resource/Pack.h"

#include <memory>
#include <string>
#include <string_view>

namespace Utility {

// One cached pack: where it was opened from, the asset name it was first asked for, the
// opened pack (none when the file failed to open), its reference count, and whether its
// dependencies were loaded with it. A pack opened from the writable folder also keeps the
// shipped pack of its path, opened the first time the copy misses or refuses an asset.
class ResPackItem {
public:
    std::string pathName;
    std::string fileName;
    std::shared_ptr<eng::Pack> resPack;
    int refCount = 0;
    bool isHasDependence = false;
    bool fromWritableFolder = false;
    std::shared_ptr<eng::Pack> shippedPack;

    // The pack's asset named fileName, or of the given name, of that kind; none without a pack.
    std::shared_ptr<eng::PackAsset> LoadAsset(eng::AssetKind kind) const;
    std::shared_ptr<eng::PackAsset> LoadAsset(std::string_view name, eng::AssetKind kind) const;
};

} // namespace Utility
