#pragma once
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/Sprite.h"
#include "core/singleton/SingleClass.h"
#include "core/table/EffectPathDatabase.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/resource/PackAsset.h"
#include "engine/resource/Resources.h"
#include "engine/task/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class MeshRenderer;
}

// Templates and pictures from the asset packs (through the pack cache), configuration assets
// from the built-in resources, and one inactive copy of each avatar template.
//
// Pack groups (a path "A/B/C"):
//   avatars, effects, scenes: "<root>/A.u", template "C.tpl" (a pack per first segment)
//   common items, pages:      "<root>/A/B/C.u", template "C.tpl" (a pack per template)
//   textures:                 "<root>/A/B/C.u", asset "C" + extension
// Inside a pack template, a nested {"template": name} is taken from the same pack, then
// ("<root>/<path>") from the packs by the rules above, then from the resource folder.
class ResourcesManager : public Utility::SingleClass<ResourcesManager> {
public:
    using TemplateCallback = std::function<void(std::shared_ptr<eng::PackAsset>)>;
    using InstanceCallback = std::function<void(eng::Object*)>;
    // Effect name -> sub path below "effect_root"; false for a name it does not know.
    using EffectPathLookup = std::function<bool(const std::string& name, std::string& subPath)>;

    // One cached avatar: the inactive copy, and the descriptions its instances are made from
    // (its template and the nested templates it took from packs), so that no pack is needed again.
    struct AvatarTemplate {
        eng::Ref<eng::Object> copy;
        std::shared_ptr<const nlohmann::json> node;
        std::map<std::string, std::shared_ptr<const nlohmann::json>> nested;
        // The template asset it was made from, and whether a caller's check passed it.
        std::shared_ptr<eng::PackAsset> asset;
        bool checked = false;
    };
    // What keeps a made avatar model from being used (empty: nothing).
    using AvatarCheck = std::function<std::string(eng::Object& model)>;

    static constexpr const char* templateExtension = ".tpl";

    // The effect-path table, read once on first use.
    EffectPathDatabase& m_EffectPathDatabase();
    // The pack-path asset "ResPackPathConfig" of the built-in resources, loaded on first use
    // (a missing one is logged and the class defaults stand in).
    const Utility::ResPackPathConfig& m_ResPackPathConfig();

    // Written by the launcher; every template load goes through the packs whatever it says.
    bool _useResPack = false;
    bool UseResPack() const { return true; }
    std::map<std::string, AvatarTemplate> avatarTemplatePoolDic;

    // Replaces the effect-path table's look-up (tests); none goes back to the table.
    void SetEffectPathLookup(EffectPathLookup lookup) { m_EffectPathLookup = std::move(lookup); }

    // Built-in resources, no pack.
    std::shared_ptr<eng::ConfigAsset> Resources_Load_Asset(std::string_view path);
    template <typename T>
    std::shared_ptr<T> Resources_Load_Asset(std::string_view path) {
        return eng::Resources::load<T>(path);
    }

    // The template itself (no instance), or none (logged through ResPackDebug).
    std::shared_ptr<eng::PackAsset> LoadAssetGroupSynchronous(const std::string& path, const std::string& abRootPath);
    std::shared_ptr<eng::PackAsset> LoadAssetNormalSynchronous(const std::string& path, const std::string& abRootPath);
    std::shared_ptr<eng::PackAsset> LoadTextureSynchronous(const std::string& path, const std::string& abRootPath,
                                                           const std::string& endStr);
    // In the background, on a task of the caller's component; callback gets the template or nothing.
    eng::Task LoadAssetGroupASynchronous(std::string path, std::string abRootPath, TemplateCallback callback);

    // New instances, or none. A template of the writable folder's pack that is missing, refused
    // as it is built, or refused by check gives way to the shipped pack's; with none left, why
    // (when given) says what failed. The copy is checked once, when check is given.
    eng::Object* LoadAvatarTemplateSynchronous(const std::string& path, const AvatarCheck& check = {},
                                               std::string* why = nullptr);
    // Does not use or fill the avatar cache.
    eng::Task LoadAvatarTemplateASynchronous(std::string path, InstanceCallback callback);
    eng::Object* LoadEffectTemplateSynchronous(const std::string& path);
    eng::Object* LoadSceneTemplateSynchronous(const std::string& path);
    eng::Object* LoadCommonItemTemplateSynchronous(const std::string& path);
    eng::Object* LoadUITemplateSynchronous(const std::string& path);

    std::shared_ptr<eng::PackAsset> LoadTexture2DSynchronous(const std::string& path, const std::string& endStr);
    // The whole texture with its pivot in the middle; none when the texture cannot be loaded.
    std::optional<Sprite> LoadSpriteSynchronous(const std::string& path, const std::string& endStr);

    // Destroys every cached avatar copy through the battle manager and empties the cache.
    void ClearAvatarPool();

    // Gives each shared material of the renderer the shader found by that shader's own name,
    // keeping the material's render queue.
    static void ReplaceRenderMaterialShader(eng::MeshRenderer* renderer);
    static void ReplaceObjectMaterialShader(eng::Object* object) { (void)object; }

    // A new instance of a pack template (nested templates as described above); a template of
    // the writable folder's pack refused as it is built gives way to the shipped pack's.
    eng::Object* Instantiate(const std::shared_ptr<eng::PackAsset>& tpl, eng::Object* parent = nullptr,
                             bool active = true);

private:
    struct PackNames {
        std::string pack, file, asset;
    };
    static PackNames groupNames(const std::string& path, const std::string& root);
    static PackNames normalNames(const std::string& path, const std::string& root, const std::string& ext);
    std::shared_ptr<eng::PackAsset> loadFromPack(const PackNames& names, eng::AssetKind kind);
    // Nested templates: from the template's pack, then by pack root; each one found is recorded when asked.
    eng::TemplateResolver packResolver(std::shared_ptr<eng::Pack> pack,
                                       std::map<std::string, std::shared_ptr<const nlohmann::json>>* record);
    eng::Object* instantiateNode(const nlohmann::json& node, const std::string& name, const eng::TemplateResolver& r,
                                 bool active);
    // Makes and caches the inactive copy of an avatar template; false (with refused) when it is
    // refused as it is built or by check.
    bool CacheAvatarTemplate(const std::string& path, const std::shared_ptr<eng::PackAsset>& tpl,
                             const AvatarCheck& check, std::string& refused);

    EffectPathLookup m_EffectPathLookup;
    std::unique_ptr<EffectPathDatabase> _EffectPathDatabase;
    std::shared_ptr<Utility::ResPackPathConfig> _ResPackPathConfig;
};
