/*
 * Wraps the filesystem calls in their error-code forms, so that a failure ends in the log instead
 * of an exception. CopyFiles() walks the source tree and hands each regular file to CopyFile(),
 * which first has CreateDirectory() make the target's folder; one file that fails does not stop
 * the others.
 */
#include "core/resource/FileUtility.h"

#include "core/resource/PathUtility.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Utility {

void FileUtility::CreateDirectory(const std::string& filePath) {
    if (filePath.empty()) return;
    // The last path component counts as a file name: "a/b/c.txt" makes "a/b", and "a/b" makes only
    // "a". A folder needs a trailing slash to be made itself.
    const fs::path folder = fs::path(filePath).parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    if (fs::exists(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec) eng::logError("CreateDirectory failed->{}: {}", folder.string(), ec.message());
}

void FileUtility::CopyFile(const std::string& from, const std::string& to) {
    CreateDirectory(to);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) eng::logError("CopyFile failed->{}->{}: {}", from, to, ec.message());
}

void FileUtility::CopyFiles(const std::string& fromFolderPath, const std::string& toFolderPath, const std::string& except) {
    std::error_code ec;
    const std::string from = PathUtility::FixPath(fromFolderPath);
    fs::recursive_directory_iterator it(from, ec), end;
    if (ec) {
        eng::logError("CopyFiles failed->{}: {}", fromFolderPath, ec.message());
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            eng::logError("CopyFiles failed->{}: {}", fromFolderPath, ec.message());
            return;
        }
        if (!it->is_regular_file(ec)) continue;
        const std::string path = PathUtility::FixPath(it->path().string());
        // Tested against the whole path, source folder included, so an except that occurs in
        // fromFolderPath skips every file.
        if (!except.empty() && path.find(except) != std::string::npos) continue;
        // With from "a/b", the file "a/b/c/d.txt" leaves "/c/d.txt", which goes to "out/c/d.txt"
        // for the target "out".
        CopyFile(path, toFolderPath + path.substr(from.size()));
    }
}

} // namespace Utility
