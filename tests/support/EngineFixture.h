#pragma once
#include "engine/app/Engine.h"
#include "engine/base/Time.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// A fresh engine per test, as a new process has it: the engine started (by default without
// sound, drawing or UI), every service reset, an empty scene, time at zero, a private writable
// folder; stopped again after the test. The data folder is the game's assets unless
// useDataFolder() points it at a fixture folder.
class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(eng::EngineParts parts = {.sound = false, .drawing = false, .ui = false}) : parts(parts) {}
    void SetUp() override;
    void TearDown() override;

    // Starts the sound too (a test of what is heard); stopped with the engine after the test.
    static bool startSound() { return eng::Engine::start({.sound = true, .drawing = false, .ui = false}); }

    // Runs n rendered frames of dt seconds each.
    void frames(int n, double dt = 1.0 / 60.0);
    // Runs n fixed steps directly.
    void steps(int n);
    // Runs frames, 5 ms of wall-clock time apart, until done holds (true) or timeout seconds
    // have passed (false): for what runs in wall-clock time, like the mixer.
    bool waitFor(const std::function<bool()>& done, double timeout = 3.0);

    // A new empty data folder for this test (resources go under <dir>/resources).
    std::filesystem::path useDataFolder();
    // Writes a resource file under the current data folder's resources.
    void writeResource(const std::string& relPath, const std::string& content);

    eng::EngineParts parts;
    std::filesystem::path writableDir;
    std::filesystem::path dataDir;
};

} // namespace testing_support
