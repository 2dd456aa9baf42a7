/*
 * Builds pack files in memory and writes them out. Assets gathered by add stay in call order, and
 * bytes lays them out behind a header and a JSON index. manifest expands direct dependencies into
 * full lists and returns a writer holding them as its single asset.
 */
#include "engine/resource/PackWriter.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace eng {
namespace {
// Low byte first: version 1 in 4 bytes becomes 01 00 00 00.
void putLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
} // namespace

void PackWriter::add(std::string name, AssetKind kind, std::string bytes) {
    m_items.push_back({std::move(name), kind, std::move(bytes)});
}

std::string PackWriter::bytes() const {
    std::string data;
    nlohmann::ordered_json assets = nlohmann::ordered_json::array();
    for (auto& it : m_items) {
        // The offset is taken before the append: assets of 120 and 30 bytes get offsets 0 and 120.
        assets.push_back({{"name", it.name}, {"kind", PackFormat::kindName(it.kind)}, {"offset", data.size()},
                          {"size", it.bytes.size()}});
        data += it.bytes;
    }
    // The hash covers the data alone, so it can be stored in the index.
    nlohmann::ordered_json index = {{"hash", PackFormat::hashText(PackFormat::hash(data))}, {"assets", assets}};
    std::string indexText = index.dump();
    // The length is explicit because magic has no terminating zero.
    std::string out(PackFormat::magic, 4);
    putLe(out, PackFormat::version, 4);
    putLe(out, indexText.size(), 8);
    out += indexText;
    out += data;
    return out;
}

bool PackWriter::write(const std::filesystem::path& file) const { return writeFileAtomic(file, bytes()); }

std::optional<PackWriter> PackWriter::manifest(const std::map<std::string, std::vector<std::string>>& direct,
                                               std::string& error) {
    nlohmann::ordered_json packs = nlohmann::ordered_json::object();
    for (auto& [packName, deps] : direct) {
        const std::string& name = packName;  // a lambda cannot name a structured binding (clang 14)
        std::vector<std::string> all;
        std::set<std::string> done, visiting;
        // Depth first, adding a pack after its own dependencies: with a needing b and b needing c,
        // visiting a yields c, b. The root is never added. Lookups in direct use the names exactly
        // as given; lowering happens on output.
        std::function<bool(const std::string&)> visit = [&](const std::string& p) {
            auto it = direct.find(p);
            if (it == direct.end()) {
                error = "unknown pack " + p + " (a dependency of " + name + ")";
                return false;
            }
            // visiting holds the packs on the current path, so meeting one again means a cycle.
            // Finished packs leave it and are skipped through done.
            if (!visiting.insert(p).second) {
                error = "dependency cycle through " + p;
                return false;
            }
            for (auto& d : it->second) {
                if (done.count(d)) continue;
                if (!visit(d)) return false;
                done.insert(d);
                all.push_back(PackFormat::lower(d));
            }
            visiting.erase(p);
            return true;
        };
        if (!visit(name)) return std::nullopt;
        packs[PackFormat::lower(name)] = all;
    }
    PackWriter w;
    w.add(PackFormat::manifestName, AssetKind::Manifest, nlohmann::ordered_json{{"packs", packs}}.dump(1));
    return w;
}

} // namespace eng
