#include "support/FuzzSupport.h"

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace fuzz {
namespace {
fs::path& scratch() {
    static fs::path p;
    return p;
}
} // namespace

void setUp() {
    const char* env = std::getenv("GAME_DATA_DIR");
    const fs::path shipped = env && *env ? fs::path(env) : fs::path(GAME_SOURCE_DIR) / "assets";
    char pattern[] = "/tmp/game-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) std::abort();
    scratch() = dir;
    // Links are removed, never what they point to.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(scratch(), ec);
    });
    const fs::path data = scratch() / "data", resources = data / "resources";
    fs::create_directories(resources / "Fuzz");
    fs::create_directories(scratch() / "write");
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "resources") fs::create_directory_symlink(e.path(), data / e.path().filename());
    // The text tables' folder is a real one (its files linked), so that a harness replaces a
    // table's link by its input and never writes through to the shipped file.
    for (const auto& e : fs::directory_iterator(shipped / "resources")) {
        const fs::path to = resources / e.path().filename();
        if (e.path().filename() == "GlobalConfig") {
            fs::create_directory(to);
            for (const auto& t : fs::directory_iterator(e.path())) fs::create_symlink(t.path(), to / t.path().filename());
        } else if (e.is_directory()) {
            fs::create_directory_symlink(e.path(), to);
        } else {
            fs::create_symlink(e.path(), to);
        }
    }
    eng::Paths::setDataFolder(data);
    eng::Paths::setWritableFolder(scratch() / "write");
    eng::Log::setConsole(std::getenv("FUZZ_LOG") != nullptr);
    eng::Engine::start({.sound = false, .drawing = false, .ui = false});
}

void writeResource(const std::string& relPath, std::string_view bytes) {
    const fs::path p = scratch() / "data" / "resources" / relPath;
    fs::create_directories(p.parent_path());
    // Only into folders of the scratch tree itself; a link (to a shipped file) is replaced.
    if (fs::is_symlink(p.parent_path())) std::abort();
    fs::remove(p);
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeWritable(const std::string& name, std::string_view bytes) {
    std::ofstream(scratch() / "write" / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fuzz
