#pragma once
#include <string>

namespace Utility {

// Paths with '/' separators, between the data folder and paths relative to it.
class PathUtility {
public:
    // Every backslash becomes '/'; an empty path stays as it came.
    static std::string FixPath(const std::string& path);
    // The data folder followed by a path relative to it.
    static std::string GetFullPath(const std::string& assetPath);
    // The part of a full path after the data folder; a path outside it comes back fixed only.
    static std::string GetAssetPath(const std::string& fullPath);
};

} // namespace Utility
