#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The game's folders by layer. combat, behaviour and effects are one battle layer (see
// combat/README.md); a folder may include its own layer, lower layers and engine/.
const std::map<std::string, int>& layers() {
    static const std::map<std::string, int> m = {
        {"core", 1},        {"combat", 2}, {"behaviour", 2}, {"effects", 2}, {"progression", 5},
        {"run", 6},         {"ui", 7},     {"render", 8},    {"world", 9},   {"tools", 10},
    };
    return m;
}

// Upward includes still allowed, one "file -> included header" per line. Entries only ever go:
// lower this ceiling with every entry removed, and never raise it.
constexpr size_t kAllowedAtMost = 0;

struct Include {
    std::string file;   // relative to the tree, as "core/input/ExternalInput.cpp"
    std::string header; // as written, as "ui/page/UIManager.h"
    int line = 0;
    std::string key() const { return file + " -> " + header; }
};

std::string firstSegment(const std::string& path) { return path.substr(0, path.find('/')); }

std::vector<Include> includesUnder(const fs::path& root, const std::string& folder) {
    static const std::regex directive(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<Include> out;
    const fs::path dir = root / folder;
    if (!fs::exists(dir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, directive))
                out.push_back({fs::relative(entry.path(), root).generic_string(), m[1].str(), n});
        }
    }
    return out;
}

// Each include that points from a game folder to a higher one, or from engine/ into the game.
std::vector<Include> upwardIncludes(const fs::path& root) {
    std::vector<Include> up;
    for (const auto& [folder, layer] : layers())
        for (const Include& inc : includesUnder(root, folder)) {
            const std::string target = firstSegment(inc.header);
            if (target == "app") up.push_back(inc);
            else if (auto it = layers().find(target); it != layers().end() && it->second > layer) up.push_back(inc);
        }
    for (const Include& inc : includesUnder(root, "engine"))
        if (layers().count(firstSegment(inc.header)) || firstSegment(inc.header) == "app") up.push_back(inc);
    return up;
}

std::vector<std::string> allowList(const fs::path& file) {
    std::vector<std::string> entries;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') entries.push_back(line);
    }
    return entries;
}

const fs::path kRoot = GAME_SOURCE_DIR;
const fs::path kAllowList = kRoot / "tests/tools/UpwardIncludes.txt";
} // namespace

// Every include points to its own layer or a lower one; a higher folder is reached through a
// narrow interface that lives below the caller (core/singleton/InstalledService.h).
TEST(IncludeDirection, NoIncludePointsUpUnlessAllowed) {
    ASSERT_TRUE(fs::exists(kRoot / "core")) << kRoot;
    const std::vector<std::string> allowed = allowList(kAllowList);
    const std::set<std::string> allowedSet(allowed.begin(), allowed.end());
    for (const Include& inc : upwardIncludes(kRoot))
        EXPECT_TRUE(allowedSet.count(inc.key()))
            << inc.file << ":" << inc.line << " includes " << inc.header
            << ", a higher folder: reach it through an interface below the caller";
}

// The allow-list names only includes that still exist, once each, and does not grow.
TEST(IncludeDirection, TheAllowListOnlyShrinks) {
    const std::vector<std::string> allowed = allowList(kAllowList);
    std::set<std::string> present;
    for (const Include& inc : upwardIncludes(kRoot)) present.insert(inc.key());
    std::set<std::string> seen;
    for (const std::string& entry : allowed) {
        EXPECT_TRUE(seen.insert(entry).second) << "listed twice: " << entry;
        EXPECT_TRUE(present.count(entry)) << "gone from the tree, remove it from the list: " << entry;
    }
    EXPECT_LE(allowed.size(), kAllowedAtMost) << "the allow-list grew; reach the higher folder through an interface";
}

// The scan sees what it must: a fixture tree with one include of each kind.
TEST(IncludeDirection, TheScanFindsUpwardIncludesOfEveryKind) {
    const fs::path root = fs::temp_directory_path() / ("include_direction_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("core/a/A.h", "#pragma once\n#include \"core/b/B.h\"\n#include \"engine/x/X.h\"\n#include <vector>\n");
    write("core/a/A.cpp", "#include \"core/a/A.h\"\n  #  include \"ui/page/P.h\"\n");
    write("combat/c/C.cpp", "#include \"effects/e/E.h\"\n#include \"behaviour/b/B.h\"\n#include <progression/p/P.h>\n");
    write("effects/e/E.h", "#include \"combat/c/C.h\"\n// #include \"run/r/R.h\" is only mentioned\n");
    write("engine/x/X.cpp", "#include \"combat/c/C.h\"\n");
    write("run/r/R.cpp", "#include \"app/Main.h\"\n");
    std::vector<std::string> keys;
    for (const Include& inc : upwardIncludes(root)) keys.push_back(inc.key());
    std::sort(keys.begin(), keys.end());
    fs::remove_all(root);
    const std::vector<std::string> expected = {
        "combat/c/C.cpp -> progression/p/P.h",
        "core/a/A.cpp -> ui/page/P.h",
        "engine/x/X.cpp -> combat/c/C.h",
        "run/r/R.cpp -> app/Main.h",
    };
    EXPECT_EQ(keys, expected);
}
