#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Application folders. The data folder is read-only (assets); the writable folder holds
// settings and downloaded packs. Both can be overridden (tests, GAME_DATA_DIR, GAME_WRITE_DIR).
class Paths {
public:
    static const std::filesystem::path& dataFolder();
    static const std::filesystem::path& writableFolder();
    // The built-in resource folder: <data>/resources.
    static std::filesystem::path resourceFolder() { return dataFolder() / "resources"; }
    static void setDataFolder(std::filesystem::path p);
    static void setWritableFolder(std::filesystem::path p);
};

// Whole-file helpers. Reads are byte-exact.
std::optional<std::string> readFile(const std::filesystem::path& p);
// Writes to a new temporary file beside the target ("<name>.tmp-<pid>-<n>", made with O_EXCL,
// so nothing already there is followed or needed free), syncs it and renames it over the
// target; on failure nothing of it is left. Temporaries that killed writes left behind are
// removed once they are old.
bool writeFileAtomic(const std::filesystem::path& p, std::string_view content);
bool fileExists(const std::filesystem::path& p);

} // namespace eng
