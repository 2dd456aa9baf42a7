/*
 * Writes template packs into a private folder and makes that folder the engine's data folder. A
 * write packs one group, rewrites the manifest, switches the folder and then drops the cached
 * packs and templates, so the next load reads the new files. Destruction drops the caches again,
 * unsets the folder and deletes it.
 */
#pragma once
#include "core/resource/ResPackUtility.h"
#include "core/resource/ResourcesManager.h"
#include "engine/resource/PackFolders.h"
#include "engine/resource/PackFormat.h"
#include "engine/resource/PackWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Avatar model packs of a test: written into a folder of their own, which becomes the shipped
// pack folder until the helper goes.
class AvatarPacks {
public:
    using Templates = std::vector<std::pair<std::string, std::string>>; // name, JSON

    explicit AvatarPacks(std::filesystem::path folder) : m_folder(std::move(folder)) { forget(); }
    ~AvatarPacks() {
        forget();
        eng::PackFolders::setDataFolder(std::nullopt);
        // Taking an error code keeps a failed delete from throwing a filesystem error out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    AvatarPacks(const AvatarPacks&) = delete;
    AvatarPacks& operator=(const AvatarPacks&) = delete;

    // The pack "avatar_root/<group>.u", whose templates load as "<group>/<name>".
    void write(const std::string& group, const Templates& templates) {
        eng::PackWriter w;
        for (const auto& [name, json] : templates) w.add(name + ".tpl", eng::AssetKind::Template, json);
        std::string pack = "avatar_root/" + eng::PackFormat::lower(group) + ".u";
        ASSERT_TRUE(w.write(m_folder / pack));
        // Packs accumulate here, so the manifest of a second write still lists the first pack.
        m_direct[pack] = {};
        std::string error;
        auto manifest = eng::PackWriter::manifest(m_direct, error);
        ASSERT_TRUE(manifest) << error;
        ASSERT_TRUE(manifest->write(m_folder / "PackManifest"));
        eng::PackFolders::setDataFolder(m_folder);
        forget();
    }

private:
    static void forget() {
        Utility::ResPackUtility::Reset();
        ResourcesManager::instance().avatarTemplatePoolDic.clear();
    }
    std::filesystem::path m_folder;
    std::map<std::string, std::vector<std::string>> m_direct;
};
