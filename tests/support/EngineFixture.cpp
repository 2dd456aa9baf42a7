/*
 * Starts the engine before a test and stops it afterwards, around a private writable folder that
 * is deleted again. SetUp pins the default data folder, which TearDown restores after a test that
 * called useDataFolder. writeResource writes under whatever data folder is current, so a test
 * calls useDataFolder before it; otherwise the file stays behind in the default one.
 */
#include "support/EngineFixture.h"

#include "engine/base/Paths.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/settings/Settings.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

namespace {
// The process id keeps suites running side by side apart, and the counter does so for folders of
// one process, as in game-tests-4711/write-Suite.Case-0.
fs::path uniqueDir(const char* kind) {
    static std::atomic<int> n{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterised tests have slashes in their names, which would nest folders.
    for (auto& ch : name)
        if (ch == '/') ch = '_';
    fs::path p = fs::temp_directory_path() /
                 ("game-tests-" + std::to_string(::getpid())) / (std::string(kind) + "-" + name + "-" + std::to_string(n++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
// Read on the first call and kept, so that call must come before a test changes the folder.
fs::path& defaultData() {
    static fs::path p = eng::Paths::dataFolder();
    return p;
}
} // namespace

void EngineFixture::SetUp() {
    defaultData();
    // Whatever a test before this one left: gone before the folders change.
    eng::Engine::reset();
    writableDir = uniqueDir("write");
    eng::Paths::setWritableFolder(writableDir);
    eng::Paths::setDataFolder(defaultData());
    ASSERT_TRUE(eng::Engine::start(parts));
}

void EngineFixture::TearDown() {
    eng::Engine::stop();
    // With an error code a failed delete does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(writableDir, ec);
    if (!dataDir.empty()) fs::remove_all(dataDir, ec);
    eng::Paths::setDataFolder(defaultData());
}

void EngineFixture::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) eng::Engine::frame(dt);
}

void EngineFixture::steps(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::fixedStep();
}

bool EngineFixture::waitFor(const std::function<bool()>& done, double timeout) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // frame even at timeout 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    return true;
}

fs::path EngineFixture::useDataFolder() {
    dataDir = uniqueDir("data");
    fs::create_directories(dataDir / "resources");
    eng::Paths::setDataFolder(dataDir);
    // What was loaded from the former folder could otherwise still answer for the same paths.
    eng::Resources::clearCache();
    eng::Templates::clearCache();
    return dataDir;
}

void EngineFixture::writeResource(const std::string& relPath, const std::string& content) {
    fs::path p = eng::Paths::resourceFolder() / relPath;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

} // namespace testing_support
