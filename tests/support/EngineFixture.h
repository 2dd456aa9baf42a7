#pragma once
#include "engine/app/Engine.h"
#include "engine/base/Time.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

// A fresh engine per test: empty scene, time at zero, a private writable folder,
// resource and settings caches emptied. The data folder is the game's assets unless
// useDataFolder() points it at a fixture folder.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n rendered frames of dt seconds each.
    void frames(int n, double dt = 1.0 / 60.0);
    // Runs n fixed steps directly.
    void steps(int n);

    // A new empty data folder for this test (resources go under <dir>/resources).
    std::filesystem::path useDataFolder();
    // Writes a resource file under the current data folder's resources.
    void writeResource(const std::string& relPath, const std::string& content);

    std::filesystem::path writableDir;
    std::filesystem::path dataDir;
};

} // namespace testing_support
