#include "engine/base/Paths.h"

#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path>& dataOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<fs::path>& writeOverride() {
    static std::optional<fs::path> p;
    return p;
}

fs::path findDataFolder() {
    if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) return fs::path(env);
    // Next to the executable (installed), then the source tree's assets (development builds).
    if (char* base = SDL_GetBasePath()) {
        fs::path b(base);
        SDL_free(base);
        for (fs::path p = b; !p.empty(); p = p.parent_path()) {
            if (fs::exists(p / "assets" / "resources")) return p / "assets";
            if (p == p.parent_path()) break;
        }
    }
#ifdef GAME_SOURCE_ASSETS
    return fs::path(GAME_SOURCE_ASSETS);
#else
    return fs::current_path() / "assets";
#endif
}

fs::path findWritableFolder() {
    if (const char* env = std::getenv("GAME_WRITE_DIR"); env && *env) return fs::path(env);
    if (char* pref = SDL_GetPrefPath("Kerno", "Roguelike")) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    return fs::temp_directory_path() / "roguelike";
}
} // namespace

const fs::path& Paths::dataFolder() {
    if (!dataOverride()) dataOverride() = findDataFolder();
    return *dataOverride();
}

const fs::path& Paths::writableFolder() {
    if (!writeOverride()) {
        writeOverride() = findWritableFolder();
        std::error_code ec;
        fs::create_directories(*writeOverride(), ec);
    }
    return *writeOverride();
}

void Paths::setDataFolder(fs::path p) { dataOverride() = std::move(p); }
void Paths::setWritableFolder(fs::path p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    writeOverride() = std::move(p);
}

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool writeFileAtomic(const fs::path& p, std::string_view content) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) {
            logError("cannot write {}", tmp.string());
            return false;
        }
        bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            logError("cannot write {}", tmp.string());
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, p, ec);
    if (ec) {
        logError("cannot replace {}: {}", p.string(), ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace eng
