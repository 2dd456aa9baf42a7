/*
 * Turns the JSON of a manifest pack into a map from lower-case pack path to dependency list, then
 * answers lookups from it. fromPack fetches the manifest asset and hands its JSON to fromJson,
 * which builds the map entry by entry; afterwards the object is just read.
 */
#include "engine/resource/PackManifest.h"

#include "engine/base/Log.h"
#include "engine/resource/Pack.h"

#include <algorithm>

namespace eng {

std::shared_ptr<PackManifest> PackManifest::fromPack(Pack& pack) {
    auto asset = pack.loadAsset(PackFormat::manifestName, AssetKind::Manifest);
    if (!asset || !asset->json()) {
        logError("pack {} holds no manifest", pack.name());
        return nullptr;
    }
    return fromJson(*asset->json(), pack.name());
}

std::shared_ptr<PackManifest> PackManifest::fromJson(const nlohmann::json& j, std::string_view nameForLog) {
    auto packs = j.is_object() ? j.find("packs") : j.end();
    if (!j.is_object() || packs == j.end() || !packs->is_object()) {
        logError("manifest {} has no pack list", nameForLog);
        return nullptr;
    }
    auto m = std::make_shared<PackManifest>();
    for (auto& [name, deps] : packs->items()) {
        // Keys are lowered before they are checked and stored, while contains and dependencies
        // search for the path as given, so callers must pass it in lower case.
        std::string key = PackFormat::lower(name);
        if (!PackFormat::safePackPath(key) || !deps.is_array()) {
            logError("manifest {}: bad entry {}", nameForLog, name);
            continue;
        }
        // Creates the entry even when deps is empty, so contains is true for a pack without
        // dependencies. Names that differ just in case share one list.
        auto& out = m->m_deps[key];
        for (auto& d : deps) {
            std::string dep = d.is_string() ? PackFormat::lower(d.get<std::string>()) : std::string();
            if (!PackFormat::safePackPath(dep)) {
                logError("manifest {}: {} has a bad dependency", nameForLog, name);
                continue;
            }
            // The first occurrence wins, which keeps the deepest-first order of the source.
            if (dep != key && std::find(out.begin(), out.end(), dep) == out.end()) out.push_back(std::move(dep));
        }
    }
    return m;
}

bool PackManifest::contains(std::string_view packPath) const { return m_deps.find(packPath) != m_deps.end(); }

const std::vector<std::string>& PackManifest::dependencies(std::string_view packPath) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<std::string> none;
    auto it = m_deps.find(packPath);
    return it == m_deps.end() ? none : it->second;
}

std::vector<std::string> PackManifest::packs() const {
    std::vector<std::string> out;
    for (auto& [k, v] : m_deps) out.push_back(k);
    return out;
}

} // namespace eng
