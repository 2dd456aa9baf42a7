#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Pack;

// Every pack's dependencies, direct and indirect, deepest first. Kept in the manifest pack
// ("PackManifest") as one asset of kind manifest: {"packs": {"avatar_root/a.u": ["texture_root/t.u"]}}.
// Pack paths are lower-case.
class PackManifest {
public:
    // None (logged) when the pack holds no readable manifest.
    static std::shared_ptr<PackManifest> fromPack(Pack& pack);
    // Bad entries are logged and skipped.
    static std::shared_ptr<PackManifest> fromJson(const nlohmann::json& j, std::string_view nameForLog);

    bool contains(std::string_view packPath) const;
    // Empty for a pack it does not list. Never lists the pack itself.
    const std::vector<std::string>& dependencies(std::string_view packPath) const;
    std::vector<std::string> packs() const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> m_deps;
};

} // namespace eng
