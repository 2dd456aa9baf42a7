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
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    UiPacks(const UiPacks&) = delete;
    UiPacks& operator=(const UiPacks&) = delete;

    void page(const std::string& name, const std::string& json) {
        eng::PackWriter w;
        w.add(name + ".tpl", eng::AssetKind::Template, json);
        const std::string pack = "uiprefab_root/" + eng::PackFormat::lower(name) + ".u";
        ASSERT_TRUE(w.write(m_folder / pack));
        m_direct[pack] = {};
        std::string error;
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
