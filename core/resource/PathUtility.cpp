/*
 * Converts between full paths in the data folder and paths relative to it, using '/' throughout.
 * Both directions take the root from dataFolder(), which strips trailing slashes, so one slash
 * joins root and remainder.
 */
#include "core/resource/PathUtility.h"

#include "engine/base/Paths.h"

#include <algorithm>

namespace Utility {

namespace {
std::string dataFolder() {
    std::string root = PathUtility::FixPath(eng::Paths::dataFolder().string());
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}
} // namespace

std::string PathUtility::FixPath(const std::string& path) {
    std::string fixed = path;
    std::replace(fixed.begin(), fixed.end(), '\\', '/');
    return fixed;
}

std::string PathUtility::GetFullPath(const std::string& assetPath) {
    std::string relative = FixPath(assetPath);
    while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
    return dataFolder() + "/" + relative;
}

std::string PathUtility::GetAssetPath(const std::string& fullPath) {
    const std::string fixed = FixPath(fullPath);
    const std::string root = dataFolder() + "/";
    // The root is compared together with its slash, so with root /data a file in /data2 does not
    // match.
    if (fixed.compare(0, root.size(), root) == 0) return fixed.substr(root.size());
    return fixed;
}

} // namespace Utility
