/*
 * Works out the pack folders afresh on each call, so a change made through setDataFolder shows in
 * the next dataFolder call.
 */
#include "engine/resource/PackFolders.h"

#include "engine/base/Paths.h"
#include "engine/resource/PackFormat.h"

#include <cstdlib>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path>& override_() {
    static std::optional<fs::path> p;
    return p;
}
} // namespace

fs::path PackFolders::dataFolder() {
    if (override_()) return *override_();
    // An empty variable counts as unset; a set one is taken without looking for the manifest.
    if (const char* env = std::getenv("GAME_PACK_DIR"); env && *env) return fs::path(env);
    fs::path shipped = Paths::dataFolder() / "packs";
    if (fileExists(shipped / PackFormat::manifestName)) return shipped;
#ifdef GAME_PACK_BUILD_DIR
    fs::path built(GAME_PACK_BUILD_DIR);
    if (fileExists(built / PackFormat::manifestName)) return built;
#endif
    // Reached when no manifest was found, so the folder may not exist.
    return shipped;
}

fs::path PackFolders::writableFolder() { return Paths::writableFolder() / "packs"; }

void PackFolders::setDataFolder(std::optional<fs::path> folder) { override_() = std::move(folder); }

} // namespace eng
