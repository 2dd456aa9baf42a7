/*
 * Locates the data and writable folders and reads and writes whole files. Each folder is worked
 * out on first request and kept in a static optional that the setters also fill, so later changes
 * to the environment variables have no effect. writeFileAtomic fills and syncs a temporary file
 * before renaming it over the target, so the target's name leads to either the old content or the
 * complete new one.
 */
#include "engine/base/Paths.h"

#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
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
            // The parent of the root is the root itself, so the empty test alone would never end
            // the climb.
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

// The reference points into the static optional, so a caller that keeps it sees the folder change
// after setDataFolder.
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
    // An empty file sets a fail bit on ss, not the bad bit on in, so it gives an empty string
    // rather than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

namespace {
// A new file beside p, named "<name>.tmp-<pid>-<n>", that did not exist before (O_EXCL: never
// a file, folder or link already there); -1 when none can be made.
int createTemp(const fs::path& p, fs::path& tmp) {
    static std::atomic<uint64_t> counter{0};
    static const uint64_t salt = std::random_device{}();
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The counter separates the calls of this process. The random salt, shifted above the low
        // 20 bits, separates processes that happen to share a pid.
        const uint64_t n = counter.fetch_add(1) ^ (salt << 20);
        tmp = p;
        tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try. Other errors return at once, with errno
        // and tmp left for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take only part of the content, so the loop goes on with the rest. A result of
        // 0 counts as failure, or the loop could spin forever.
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Temporary files of earlier writes of p that a killed process left behind.
void removeStaleTemps(const fs::path& p) {
    std::error_code ec;
    const std::string prefix = p.filename().string() + ".tmp-";
    const auto now = fs::file_time_type::clock::now();
    // increment(ec) resets ec, so an error on one entry skips that entry without ending the scan.
    for (fs::directory_iterator it(p.has_parent_path() ? p.parent_path() : fs::path("."), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !it->is_regular_file(ec)) continue;
        // A write of another process may still be under way: only old ones go.
        const auto written = it->last_write_time(ec);
        if (!ec && now - written > std::chrono::minutes(10)) fs::remove(it->path(), ec);
    }
}
} // namespace

bool writeFileAtomic(const fs::path& p, std::string_view content) {
    std::error_code ec;
    // An error here is not checked, because createTemp then fails to open its file and that is
    // logged.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // A unique name: whatever lies at any fixed name beside the target cannot stop the save.
    fs::path tmp;
    const int fd = createTemp(p, tmp);
    if (fd < 0) {
        logError("cannot write {}: {}", tmp.string(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, content);
    // The call stands before "&& ok" so that fsync and close run even after a failed write;
    // otherwise the descriptor would leak. Syncing before the rename keeps a crash from leaving
    // the target's name on unfinished data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        logError("cannot write {}", tmp.string());
        fs::remove(tmp, ec);
        return false;
    }
    // The temporary lies in the target's folder and so on the same file system, which rename needs
    // to replace the target in one step.
    fs::rename(tmp, p, ec);
    if (ec) {
        logError("cannot replace {}: {}", p.string(), ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    removeStaleTemps(p);
    return true;
}

bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace eng
