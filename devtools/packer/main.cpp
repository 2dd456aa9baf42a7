// Packs assets/packs/ into ".u" files and the manifest pack "PackManifest".
//   pack_assets <source folder> <output folder>
// Every folder below a root that holds files is one pack, named by its path and lower-cased:
// assets/packs/avatar_root/Goblins/ -> <out>/avatar_root/goblins.u. Its files are its assets
// (kind by extension). <source>/dependencies.json maps a pack to the packs it needs directly.
#include "engine/resource/PackFormat.h"
#include "engine/resource/PackWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using eng::AssetKind;
using eng::PackFormat;
using eng::PackWriter;

namespace {
bool hidden(const fs::path& p) { return p.filename().string().starts_with("."); }

// Binary mode keeps the bytes as they are on disk; str() on the moved stream hands its buffer over
// instead of copying it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}

int fail(const std::string& why) {
    std::fprintf(stderr, "pack_assets: %s\n", why.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: pack_assets <source folder> <output folder>");
    fs::path src = argv[1], out = argv[2];
    if (!fs::is_directory(src)) return fail("no source folder " + src.string());

    // pack path ("avatar_root/goblins.u") -> files, sorted by name
    std::map<std::string, std::vector<fs::path>> packs;
    std::vector<fs::path> roots;
    for (auto& e : fs::directory_iterator(src))
        if (e.is_directory() && !hidden(e.path())) roots.push_back(e.path());
    for (auto& root : roots) {
        // The iterator is held by hand because disable_recursion_pending() must be called on it.
        // Skipping a hidden folder's own entry would not be enough: the walk would still go down
        // into it.
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            if (hidden(it->path())) {
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file()) continue;
            // The pack is named by the file's own folder, so nesting does not merge:
            // avatar_root/Goblins/Big/x.png belongs to "avatar_root/Goblins/Big", a separate pack
            // from "avatar_root/Goblins".
            std::string rel = fs::relative(it->path().parent_path(), src).generic_string();
            if (rel == root.filename().string()) continue; // files directly in a root are not a pack
            // Folders whose paths differ only in case fall into one pack here, and the duplicate
            // check further down then compares their files together.
            packs[PackFormat::lower(rel) + ".u"].push_back(it->path());
        }
    }

    std::map<std::string, std::vector<std::string>> direct;
    // Gives each pack an entry, empty at first, so the lookup below can tell unknown names and
    // packs without dependencies still reach the manifest.
    for (auto& [name, files] : packs) direct[name];
    if (fs::path depFile = src / "dependencies.json"; fs::exists(depFile)) {
        // The last argument turns exceptions off: malformed text comes back as a discarded value,
        // tested on the next line.
        auto j = nlohmann::json::parse(readAll(depFile), nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail(depFile.string() + " is not a JSON object");
        for (auto& [name, deps] : j.items()) {
            std::string key = PackFormat::lower(name);
            if (!direct.count(key)) return fail(depFile.string() + ": no pack " + name);
            if (!deps.is_array()) return fail(depFile.string() + ": " + name + " needs a list");
            for (auto& d : deps) {
                if (!d.is_string()) return fail(depFile.string() + ": " + name + " has a dependency that is not a name");
                direct[key].push_back(PackFormat::lower(d.get<std::string>()));
            }
        }
    }

    std::set<fs::path> written;
    for (auto& [name, files] : packs) {
        if (!PackFormat::safePackPath(name)) return fail("bad pack name " + name);
        // Directory order is unspecified; sorting gives the same asset order on every run.
        std::sort(files.begin(), files.end());
        PackWriter w;
        std::set<std::string> seen;
        for (auto& f : files) {
            std::string asset = f.filename().string();
            auto kind = PackFormat::kindFromFileName(asset);
            if (!kind) return fail(f.string() + ": unknown kind of asset (extension)");
            if (!PackFormat::safeAssetName(asset)) return fail(f.string() + ": bad asset name");
            // Names must be unique within a pack whatever their case: after Rock.png, rock.png
            // fails to insert and stops the run.
            if (!seen.insert(PackFormat::lower(asset)).second) return fail(f.string() + ": name differs only in case");
            std::string bytes = readAll(f);
            // Templates are parsed only to reject broken ones at this point; the pack receives the
            // file's original bytes, not the parsed form.
            if (*kind == AssetKind::Template) {
                auto j = nlohmann::json::parse(bytes, nullptr, false);
                if (j.is_discarded() || !j.is_object()) return fail(f.string() + ": not a JSON object");
            }
            w.add(asset, *kind, std::move(bytes));
        }
        fs::path target = out / name;
        if (!w.write(target)) return fail("cannot write " + target.string());
        // The removal at the end spares the paths collected here, so a pack that is written but
        // not recorded would be deleted again.
        written.insert(target);
    }

    std::string error;
    // Comes after the packs, so a failure above leaves before the manifest is touched.
    auto manifest = PackWriter::manifest(direct, error);
    if (!manifest) return fail(error);
    fs::path manifestFile = out / PackFormat::manifestName;
    if (!manifest->write(manifestFile)) return fail("cannot write " + manifestFile.string());

    // Packs whose sources are gone.
    for (auto& e : fs::recursive_directory_iterator(out))
        if (e.is_regular_file() && e.path().extension() == ".u" && !written.count(e.path())) fs::remove(e.path());

    std::printf("pack_assets: %zu packs and the manifest in %s\n", packs.size(), out.string().c_str());
    return 0;
}
