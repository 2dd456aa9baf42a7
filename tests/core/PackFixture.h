/*
 * Gives tests a small tree of resource packs on disk and points the engine's data folder at it.
 * SetUp fills two maps, packs and dependencies, and writePacks turns them into pack files plus one
 * manifest. A derived test may change the maps and call writePacks again, which rewrites the files
 * from the current contents. The static helpers look into the shared pack cache, so a test can
 * check what a load or release left there.
 */
#pragma once
#include "core/resource/ResPackDebug.h"
#include "core/resource/ResPackUtility.h"
#include "core/resource/ResourcesManager.h"
#include "engine/resource/PackFolders.h"
#include "engine/resource/PackWriter.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A small set of packs in the test's own folders:
//   avatar_root/monsters.u    Goblin.tpl, Slime.tpl, Club.tpl   needs material_root/common.u
//   material_root/common.u    stone.txt                          needs texture_root/shared.u
//   texture_root/shared.u     stone.png
//   effect_root/hits.u        Hit01.tpl
//   scene_root/defaultmap.u   PlayerRoom.tpl
//   commonitem_root/items/chest.u  Chest.tpl
//   uiprefab_root/ui_setting.u     UI_Setting.tpl
//   texture_root/icon/sword.u      Sword.png (64 x 32), Broken.png (not an image)
// Goblin holds a nested template from its own pack ("Club") and one from another pack.
class PackFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The packs folder sits beside the writable folder, not inside it: /tmp/run gives
        // /tmp/run-packs. The base set-up runs first because this path is derived from
        // writableDir.
        packDir = writableDir.parent_path() / (writableDir.filename().string() + "-packs");
        std::filesystem::remove_all(packDir);
        eng::PackFolders::setDataFolder(packDir);
        packs = {
            {"avatar_root/monsters.u",
             {{"Goblin.tpl", eng::AssetKind::Template,
               R"({"name": "Goblin", "children": [{"template": "Club"}, {"template": "effect_root/Hits/Hit01"}]})"},
              {"Slime.tpl", eng::AssetKind::Template, R"({"name": "Slime"})"},
              {"Club.tpl", eng::AssetKind::Template, R"({"name": "Club"})"}}},
            {"material_root/common.u", {{"stone.txt", eng::AssetKind::Text, "stone"}}},
            {"texture_root/shared.u", {{"stone.png", eng::AssetKind::Texture, png(8, 8)}}},
            {"effect_root/hits.u", {{"Hit01.tpl", eng::AssetKind::Template, R"({"name": "Hit01"})"}}},
            {"scene_root/defaultmap.u", {{"PlayerRoom.tpl", eng::AssetKind::Template, R"({"name": "PlayerRoom"})"}}},
            {"commonitem_root/items/chest.u", {{"Chest.tpl", eng::AssetKind::Template, R"({"name": "Chest"})"}}},
            {"uiprefab_root/ui_setting.u", {{"UI_Setting.tpl", eng::AssetKind::Template, R"({"name": "UI_Setting"})"}}},
            {"texture_root/icon/sword.u",
             {{"Sword.png", eng::AssetKind::Texture, png(64, 32)}, {"Broken.png", eng::AssetKind::Texture, "not a picture"}}},
        };
        dependencies = {{"avatar_root/monsters.u", {"material_root/common.u"}},
                        {"material_root/common.u", {"texture_root/shared.u"}}};
        writePacks();
    }
    // Undoes SetUp in reverse: the engine drops the data folder before its files go, and the base
    // fixture closes last. The error_code overload keeps a failed delete from throwing.
    void TearDown() override {
        eng::PackFolders::setDataFolder(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(packDir, ec);
        EngineFixture::TearDown();
    }

    struct Asset {
        std::string name;
        eng::AssetKind kind;
        std::string bytes;
    };
    // Writes every pack and the manifest into a packs folder (the data folder's by default).
    void writePacks(std::filesystem::path folder = {}) {
        if (folder.empty()) folder = packDir;
        std::map<std::string, std::vector<std::string>> direct;
        for (auto& [name, assets] : packs) {
            writePack(folder / name, assets);
            // A pack without dependencies still gets an entry with an empty list, so the manifest
            // input names all the packs; effect_root/hits.u is one such case.
            direct[name] = dependencies.count(name) ? dependencies[name] : std::vector<std::string>{};
        }
        std::string error;
        auto manifest = eng::PackWriter::manifest(direct, error);
        ASSERT_TRUE(manifest) << error;
        ASSERT_TRUE(manifest->write(folder / "PackManifest"));
    }
    static void writePack(const std::filesystem::path& file, const std::vector<Asset>& assets) {
        eng::PackWriter w;
        for (auto& a : assets) w.add(a.name, a.kind, a.bytes);
        ASSERT_TRUE(w.write(file));
    }
    static std::string png(uint32_t w, uint32_t h) {
        // Just the head of a PNG, enough to carry a size; no pixel data follows. The explicit
        // length of 16 keeps the zero bytes, at which a plain C string would end.
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Width, then height, high byte first: 64 becomes 00 00 00 40.
        for (uint32_t v : {w, h})
            for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xff));
        return s + std::string("\x08\x06\0\0\0", 5);
    }
    // Keys are lower-case pack paths, such as avatar_root/monsters.u. The pointer is borrowed from
    // the cache, so do not hold it across a release; null means the pack is not cached.
    static Utility::ResPackItem* cached(const std::string& key) {
        auto& c = Utility::ResPackUtility::cacheResPackItemDic;
        auto it = c.find(key);
        return it == c.end() ? nullptr : it->second.get();
    }
    // A pack that is not cached counts as 0 references.
    static int refs(const std::string& key) {
        auto* e = cached(key);
        return e ? e->refCount : 0;
    }

    std::filesystem::path packDir;
    std::map<std::string, std::vector<Asset>> packs;
    std::map<std::string, std::vector<std::string>> dependencies;
};

} // namespace testing_support
