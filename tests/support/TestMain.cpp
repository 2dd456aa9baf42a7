// The suites' main. The tests see none of the game's GAME_ variables that the caller's shell
// may hold (a data, writable, pack or model folder of a game run from a build folder): the data
// folder is the source tree's assets, the others are the game's own defaults, which the
// fixtures override. So a suite gives one result whatever the shell holds. The variables that
// steer the tests themselves are kept: kept pictures (GAME_SHOTS_DIR, GAME_SHOTS_LANGUAGE),
// shown windows (GAME_SHOW_WINDOW) and the end-to-end run's seed (GAME_TEST_SEED).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {
constexpr std::string_view kTestVariables[] = {"GAME_SHOTS_DIR", "GAME_SHOTS_LANGUAGE", "GAME_SHOW_WINDOW", "GAME_TEST_SEED"};

void clearGameEnvironment() {
    std::vector<std::string> names;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (!name.starts_with("GAME_")) continue;
        bool keep = false;
        for (std::string_view v : kTestVariables) keep = keep || name == v;
        if (!keep) names.emplace_back(name);
    }
    for (const std::string& name : names) ::unsetenv(name.c_str());
    ::setenv("GAME_DATA_DIR", GAME_TEST_ASSETS, 1);
}
} // namespace

int main(int argc, char** argv) {
    clearGameEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
