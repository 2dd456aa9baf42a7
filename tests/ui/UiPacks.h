/*
 * Builds small page and texture packs for a test and points the pack lookup at them. Page and
 * texture helpers each fill a writer and end in the same step, which writes the pack, rewrites the
 * manifest and switches the folder. The destructor undoes the switch and deletes the folder.
 */
#pragma once
#include "core/resource/ResPackUtility.h"
#include "engine/base/Paths.h"
#include "engine/resource/PackFolders.h"
#include "engine/resource/PackFormat.h"
#include "engine/resource/PackWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Page packs of a test ("uiprefab_root/<page>.u" holding "<page>.tpl") in a folder of their
// own, which is the shipped pack folder until the helper goes.
class UiPacks {
public:
    explicit UiPacks(std::filesystem::path folder) : m_folder(std::move(folder)) { Utility::ResPackUtility::Reset(); }
    ~UiPacks() {
        Utility::ResPackUtility::Reset();
        eng::PackFolders::setDataFolder(std::nullopt);
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    // A copy's destructor would delete the folder while the other object still used it.
    UiPacks(const UiPacks&) = delete;
    UiPacks& operator=(const UiPacks&) = delete;

    void page(const std::string& name, const std::string& json) {
        eng::PackWriter w;
        w.add(name + ".tpl", eng::AssetKind::Template, json);
        add("uiprefab_root/" + eng::PackFormat::lower(name) + ".u", w);
    }
    // The game's own picture "<path>.<ext>" from assets/packs/texture_root (path "Icon/Name").
    void shippedTexture(const std::string& path, const std::string& ext) {
        // "Icon/Name" gives "Name"; without a slash, npos + 1 wraps to 0 and the whole path is
        // kept.
        const std::string last = path.substr(path.find_last_of('/') + 1);
        auto bytes = eng::readFile(eng::Paths::dataFolder() / "packs/texture_root" / path / (last + "." + ext));
        ASSERT_TRUE(bytes) << path;
        eng::PackWriter w;
        w.add(last + "." + ext, eng::AssetKind::Texture, *bytes);
        add("texture_root/" + eng::PackFormat::lower(path) + ".u", w);
    }
    void add(const std::string& pack, eng::PackWriter& w) {
        // A failed assertion returns from this function only, so the caller's test body runs on.
        ASSERT_TRUE(w.write(m_folder / pack));
        m_direct[pack] = {};
        std::string error;
        // The manifest is rebuilt from every pack added so far, so earlier ones stay listed.
        auto manifest = eng::PackWriter::manifest(m_direct, error);
        ASSERT_TRUE(manifest) << error;
        ASSERT_TRUE(manifest->write(m_folder / "PackManifest"));
        eng::PackFolders::setDataFolder(m_folder);
        Utility::ResPackUtility::Reset();
    }
    // The game's own page template from assets/packs.
    void shippedPage(const std::string& name) {
        auto text = eng::readFile(eng::Paths::dataFolder() / "packs/uiprefab_root" / name / (name + ".tpl"));
        ASSERT_TRUE(text) << name;
        page(name, *text);
    }

private:
    std::filesystem::path m_folder;
    std::map<std::string, std::vector<std::string>> m_direct;
};
