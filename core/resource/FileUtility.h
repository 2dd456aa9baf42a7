#pragma once
#include <string>

namespace Utility {

// Folder and file copies with overwrite. Failures are logged and leave what was there.
class FileUtility {
public:
    // Makes the folder part of filePath when it is missing; an empty path is ignored.
    static void CreateDirectory(const std::string& filePath);
    // Makes the target's folder and copies over any file there.
    static void CopyFile(const std::string& from, const std::string& to);
    // Copies every file below fromFolderPath (all sub-folders) whose path does not contain
    // except (when given) to toFolderPath followed by its path after fromFolderPath.
    static void CopyFiles(const std::string& fromFolderPath, const std::string& toFolderPath, const std::string& except = {});
};

} // namespace Utility
