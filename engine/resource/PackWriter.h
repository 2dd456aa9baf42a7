#pragma once
#include "engine/resource/PackFormat.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Writes ".u" packs (the build's packer and test fixtures).
class PackWriter {
public:
    void add(std::string name, AssetKind kind, std::string bytes);
    // The whole file.
    std::string bytes() const;
    bool write(const std::filesystem::path& file) const;

    // The manifest pack from each pack's direct dependencies: every pack with all of its
    // dependencies, deepest first. None, with the reason in error, on a cycle or an unknown pack.
    static std::optional<PackWriter> manifest(const std::map<std::string, std::vector<std::string>>& direct,
                                              std::string& error);

private:
    struct Item {
        std::string name;
        AssetKind kind;
        std::string bytes;
    };
    std::vector<Item> m_items;
};

} // namespace eng
