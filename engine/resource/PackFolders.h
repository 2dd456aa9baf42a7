#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// Where asset packs are found. Pack paths ("avatar_root/goblin.u") are relative to these.
class PackFolders {
public:
    // The shipped packs, in order: the override (tests), GAME_PACK_DIR, "<data>/packs" when it
    // holds the manifest pack, the build tree's packs (development builds), "<data>/packs".
    static std::filesystem::path dataFolder();
    // Packs that replace shipped ones: "<writable>/packs".
    static std::filesystem::path writableFolder();
    // None goes back to the default.
    static void setDataFolder(std::optional<std::filesystem::path> folder);
};

} // namespace eng
