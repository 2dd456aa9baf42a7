/*
 * Turns asset paths into engine objects: a path and a root give a pack and an asset name,
 * loadFromPack fetches the asset through ResPackUtility, and Instantiate builds the object, asking
 * packResolver for the templates nested in it. The synchronous avatar loader goes through
 * avatarTemplatePoolDic instead, where an inactive copy and the descriptions it was made from
 * serve later requests. When a writable folder's asset is missing or refused, the shipped pack's
 * asset takes its place, both at loading and at building. Failures come back as null or an empty
 * optional.
 */
#include "core/resource/ResourcesManager.h"

#include "core/battle/BattleContext.h"
#include "core/resource/ResPackDebug.h"
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/ResPackUtility.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/resource/Pack.h"

#include <filesystem>

using Utility::ResPackPathConfig;
using Utility::ResPackUtility;

namespace {
// Returns at least one element, so front() and back() are valid for the callers: an empty path
// gives one empty segment, and "goblins/archer" gives "goblins" and "archer".
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

// Names arrive with or without the extension; cutting it first lets callers append it without
// doubling it.
std::string withoutExtension(const std::string& name) {
    std::string ext = ResourcesManager::templateExtension;
    return name.ends_with(ext) ? name.substr(0, name.size() - ext.size()) : name;
}

// Packs under these roots are named by the first path segment (groupNames), those under the roots
// of isNormalRoot by the whole path (normalNames). packResolver picks the loader by these two
// tests.
bool isGroupRoot(std::string_view root) {
    return root == ResPackPathConfig::path_AB_AvatarRoot || root == ResPackPathConfig::path_AB_EffectRoot ||
           root == ResPackPathConfig::path_AB_SceneRoot;
}
bool isNormalRoot(std::string_view root) {
    return root == ResPackPathConfig::path_AB_CommonItemRoot || root == ResPackPathConfig::path_AB_UITemplateRoot;
}
} // namespace

EffectPathDatabase& ResourcesManager::m_EffectPathDatabase() {
    if (!_EffectPathDatabase) {
        _EffectPathDatabase = std::make_unique<EffectPathDatabase>();
        _EffectPathDatabase->RefreshDatabase();
    }
    return *_EffectPathDatabase;
}

const ResPackPathConfig& ResourcesManager::m_ResPackPathConfig() {
    if (!_ResPackPathConfig) {
        _ResPackPathConfig = eng::Resources::load<ResPackPathConfig>("ResPackPathConfig");
        if (!_ResPackPathConfig) {
            eng::Log::error("ResPackPathConfig is missing; the pack roots stand without their source folders");
            // An empty configuration stands in, so the caller gets a valid reference and the next
            // call neither searches nor logs again.
            _ResPackPathConfig = std::make_shared<ResPackPathConfig>();
        }
    }
    return *_ResPackPathConfig;
}

std::shared_ptr<eng::ConfigAsset> ResourcesManager::Resources_Load_Asset(std::string_view path) {
    return eng::Resources::loadConfig(path);
}

// Path "goblins/archer" under "avatar_root" gives pack "avatar_root/goblins.u", file "archer" and
// asset "archer" plus templateExtension. Segments between the first and the last play no part, and
// a single segment names both pack and file.
ResourcesManager::PackNames ResourcesManager::groupNames(const std::string& path, const std::string& root) {
    auto parts = segments(path);
    return {root + "/" + parts.front() + ".u", parts.back(), parts.back() + templateExtension};
}

// The whole path names the pack: "weapons/sword" under "commonItem_root" gives
// "commonItem_root/weapons/sword.u" and file "sword". ext is appended as given, with no dot added.
ResourcesManager::PackNames ResourcesManager::normalNames(const std::string& path, const std::string& root,
                                                          const std::string& ext) {
    auto parts = segments(path);
    return {root + "/" + path + ".u", parts.back(), parts.back() + ext};
}

// Loads the pack with its dependencies, which adds a reference on each call, even when the asset
// is then not found; the count is not lowered here.
std::shared_ptr<eng::PackAsset> ResourcesManager::loadFromPack(const PackNames& n, eng::AssetKind kind) {
    auto entry = ResPackUtility::Load(n.pack, n.file, true);
    if (!entry || !entry->resPack) {
        ResPackDebug::instance().LogError("load ab fail->" + n.pack);
        return nullptr;
    }
    // When the writable copy gives nothing, find tells two reasons apart for the log: the name is
    // in the pack but did not load, or the pack does not have it.
    auto asset = entry->LoadAsset(n.asset, kind);
    // A copy in the writable folder that lacks or refuses the asset gives way to the shipped pack.
    if (!asset && entry->fromWritableFolder)
        asset = ResPackUtility::LoadShippedAsset(n.pack, n.asset,
                                                 kind, entry->resPack->find(n.asset) ? "was refused" : "is missing");
    if (!asset) {
        ResPackDebug::instance().LogError("load asset fail->abPath->fileName->assetName:" + n.pack + "->" + n.file +
                                          "->" + n.asset);
        return nullptr;
    }
    return asset;
}

std::shared_ptr<eng::PackAsset> ResourcesManager::LoadAssetGroupSynchronous(const std::string& path,
                                                                            const std::string& abRootPath) {
    return loadFromPack(groupNames(path, abRootPath), eng::AssetKind::Template);
}

std::shared_ptr<eng::PackAsset> ResourcesManager::LoadAssetNormalSynchronous(const std::string& path,
                                                                             const std::string& abRootPath) {
    return loadFromPack(normalNames(path, abRootPath, templateExtension), eng::AssetKind::Template);
}

std::shared_ptr<eng::PackAsset> ResourcesManager::LoadTextureSynchronous(const std::string& path,
                                                                         const std::string& abRootPath,
                                                                         const std::string& endStr) {
    return loadFromPack(normalNames(path, abRootPath, endStr), eng::AssetKind::Texture);
}

eng::Task ResourcesManager::LoadAssetGroupASynchronous(std::string path, std::string abRootPath,
                                                       TemplateCallback callback) {
    PackNames names = groupNames(path, abRootPath);
    // LoadAsync delivers through a callback, so the entry is passed in a shared holder that both
    // the callback and this coroutine own.
    auto entry = std::make_shared<std::shared_ptr<Utility::ResPackItem>>();
    // Tasks and awaiters are named locals: GCC 12 mishandles temporaries that live across a suspension.
    ResPackUtility::Callback delivered = [entry](std::shared_ptr<Utility::ResPackItem> e) { *entry = std::move(e); };
    eng::Task pack = ResPackUtility::LoadAsync(names.pack, names.file, std::move(delivered), true);
    co_await pack;
    if (!*entry || !(*entry)->resPack) {
        if (callback) callback(nullptr);
        co_return;
    }
    auto request = (*entry)->resPack->loadAssetInBackground(names.asset, eng::AssetKind::Template);
    auto loaded = request->wait();
    co_await loaded;
    auto tpl = request->result();
    // Unlike the steps before it, this fallback opens and reads the shipped pack synchronously.
    // The callback receives null if that fails too.
    if (!tpl && (*entry)->fromWritableFolder)
        tpl = ResPackUtility::LoadShippedAsset(names.pack, names.asset, eng::AssetKind::Template,
                                               (*entry)->resPack && (*entry)->resPack->find(names.asset) ? "was refused" : "is missing");
    if (callback) callback(std::move(tpl));
}

// A name without a slash is looked up in the template's own pack while that is open; other names
// go to the loader of their root. Each description found is noted in record under the name as
// asked, the key LoadAvatarTemplateSynchronous searches later. Both record and this manager must
// outlive the resolver.
eng::TemplateResolver ResourcesManager::packResolver(
    std::shared_ptr<eng::Pack> pack, std::map<std::string, std::shared_ptr<const nlohmann::json>>* record) {
    return [this, pack = std::move(pack), record](std::string_view name) -> std::shared_ptr<const nlohmann::json> {
        std::string n(name);
        std::shared_ptr<eng::PackAsset> asset;
        if (pack && pack->isOpen() && n.find('/') == std::string::npos)
            asset = pack->loadAsset(withoutExtension(n) + templateExtension, eng::AssetKind::Template);
        if (!asset) {
            auto slash = n.find('/');
            // For "avatar_root/goblins/archer" root is "avatar_root" and rest is "goblins/archer",
            // which the group loader takes. A name without a slash leaves rest empty, so no loader
            // is tried and the result is null.
            std::string root = n.substr(0, slash), rest = slash == std::string::npos ? "" : n.substr(slash + 1);
            if (!rest.empty() && isGroupRoot(root)) asset = LoadAssetGroupSynchronous(withoutExtension(rest), root);
            else if (!rest.empty() && isNormalRoot(root)) asset = LoadAssetNormalSynchronous(withoutExtension(rest), root);
        }
        auto j = asset ? asset->json() : nullptr;
        if (j && record) (*record)[n] = j;
        return j;
    };
}

eng::Object* ResourcesManager::instantiateNode(const nlohmann::json& node, const std::string& name,
                                               const eng::TemplateResolver& resolver, bool active) {
    eng::Object* o = eng::Templates::instantiateNode(node, nullptr, active, name, resolver);
    // A template without a name of its own is named after its asset.
    if (o && !node.contains("name")) o->setName(withoutExtension(std::filesystem::path(name).filename().string()));
    return o;
}

// Accepts null, so the loaders below can hand over a failed load unchecked and return null
// themselves. The parent is set only once the object is built.
eng::Object* ResourcesManager::Instantiate(const std::shared_ptr<eng::PackAsset>& tpl, eng::Object* parent,
                                           bool active) {
    if (!tpl || !tpl->json()) return nullptr;
    eng::Object* o = instantiateNode(*tpl->json(), tpl->name(), packResolver(tpl->pack(), nullptr), active);
    // A template of the writable folder refused as it is built gives way to the shipped one.
    if (!o)
        if (auto shipped = ResPackUtility::ShippedTwin(*tpl, "was refused"); shipped && shipped->json())
            o = instantiateNode(*shipped->json(), shipped->name(), packResolver(shipped->pack(), nullptr), active);
    if (o && parent) o->setParent(parent, false);
    return o;
}

// Keeps one inactive copy per path in the pool and builds each returned object from the
// descriptions recorded with it. On failure it returns null and, when why is given, writes the
// reason of the last attempt there.
eng::Object* ResourcesManager::LoadAvatarTemplateSynchronous(const std::string& path, const AvatarCheck& check,
                                                             std::string* why) {
    auto refuse = [&](std::string reason) -> eng::Object* {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    auto it = avatarTemplatePoolDic.find(path);
    // An entry whose copy is gone can neither be checked nor supply the name for an instance, so
    // it is dropped and the template is loaded afresh.
    if (it != avatarTemplatePoolDic.end() && !it->second.copy) {
        avatarTemplatePoolDic.erase(it);
        it = avatarTemplatePoolDic.end();
    }
    if (it == avatarTemplatePoolDic.end()) {
        auto tpl = LoadAssetGroupSynchronous(path, ResPackPathConfig::path_AB_AvatarRoot);
        if (!tpl || !tpl->json()) return refuse("its template " + path + " cannot be read");
        std::string refused;
        if (!CacheAvatarTemplate(path, tpl, check, refused)) {
            // The writable folder's template gives way to the shipped one.
            auto shipped = ResPackUtility::ShippedTwin(*tpl, "was refused");
            if (!shipped || !shipped->json() || !CacheAvatarTemplate(path, shipped, check, refused))
                return refuse(refused);
        }
        it = avatarTemplatePoolDic.find(path);
    } else if (check && !it->second.checked) {
        // Cached without this check (a preload): checked now, and given way if refused.
        std::string refused = check(*it->second.copy);
        // Marked whether or not the copy passes: the check runs once per cached copy, and a later
        // call that brings a different check does not run it.
        it->second.checked = true;
        if (!refused.empty()) {
            // Fetched before the entry is erased, since the shipped twin is found through the
            // entry's asset.
            auto shipped = it->second.asset ? ResPackUtility::ShippedTwin(*it->second.asset, "was refused") : nullptr;
            eng::logError("the avatar template {} was refused: {}", path, refused);
            if (eng::Object* old = it->second.copy.get()) eng::Object::destroy(old);
            // The erase invalidates the iterator, so the entry made for the shipped template has
            // to be looked up again.
            avatarTemplatePoolDic.erase(it);
            if (!shipped || !shipped->json() || !CacheAvatarTemplate(path, shipped, check, refused))
                return refuse(refused);
            it = avatarTemplatePoolDic.find(path);
        }
    }
    // An instance of the cached copy: made from the descriptions the copy was made from.
    const AvatarTemplate& cached = it->second;
    eng::TemplateResolver fromCache = [&cached](std::string_view name) -> std::shared_ptr<const nlohmann::json> {
        auto n = cached.nested.find(std::string(name));
        // A name that was not recorded when the copy was made is not searched for in the packs, so
        // no template is read from a pack again for an instance.
        return n == cached.nested.end() ? nullptr : n->second;
    };
    eng::Object* o = instantiateNode(*cached.node, cached.copy->name(), fromCache, true);
    return o ? o : refuse("its template " + path + " cannot be made");
}

// Builds and checks the copy first and touches the pool only on success, so a refusal leaves the
// pool as it was, with the reason in refused.
bool ResourcesManager::CacheAvatarTemplate(const std::string& path, const std::shared_ptr<eng::PackAsset>& tpl,
                                           const AvatarCheck& check, std::string& refused) {
    AvatarTemplate entry;
    entry.node = tpl->json();
    entry.asset = tpl;
    // Made inactive: the copy never runs its creation calls.
    eng::Object* copy = instantiateNode(*entry.node, tpl->name(), packResolver(tpl->pack(), &entry.nested), false);
    if (!copy) {
        refused = "its template " + path + " was refused";
        return false;
    }
    if (check) {
        refused = check(*copy);
        entry.checked = true;
        if (!refused.empty()) {
            eng::logError("the avatar template {} ({}) was refused: {}", path, tpl->packName(), refused);
            // The copy is not in the pool yet, so it has to be destroyed here.
            eng::Object::destroy(copy);
            return false;
        }
    }
    entry.copy = copy;
    avatarTemplatePoolDic[path] = std::move(entry);
    return true;
}

// Bypasses the avatar pool and takes no check. The pack and the main template load in the
// background, while the object and the templates nested in it are made synchronously by
// Instantiate.
eng::Task ResourcesManager::LoadAvatarTemplateASynchronous(std::string path, InstanceCallback callback) {
    auto tpl = std::make_shared<std::shared_ptr<eng::PackAsset>>();
    TemplateCallback delivered = [tpl](std::shared_ptr<eng::PackAsset> t) { *tpl = std::move(t); };
    eng::Task load = LoadAssetGroupASynchronous(path, ResPackPathConfig::path_AB_AvatarRoot, std::move(delivered));
    co_await load;
    eng::Object* o = *tpl ? Instantiate(*tpl) : nullptr;
    if (callback) callback(o);
}

eng::Object* ResourcesManager::LoadEffectTemplateSynchronous(const std::string& path) {
    std::string subPath;
    // An installed lookup replaces the database altogether: when it finds nothing, the database is
    // not asked.
    bool found = m_EffectPathLookup ? m_EffectPathLookup(path, subPath) : m_EffectPathDatabase().TryGetValue(path, subPath);
    if (!found) {
        eng::Log::info("未找到特效对应的路径->" + path);
        return nullptr;
    }
    return Instantiate(LoadAssetGroupSynchronous(subPath, ResPackPathConfig::path_AB_EffectRoot));
}

eng::Object* ResourcesManager::LoadSceneTemplateSynchronous(const std::string& path) {
    return Instantiate(LoadAssetGroupSynchronous(path, ResPackPathConfig::path_AB_SceneRoot));
}

eng::Object* ResourcesManager::LoadCommonItemTemplateSynchronous(const std::string& path) {
    return Instantiate(LoadAssetNormalSynchronous(path, ResPackPathConfig::path_AB_CommonItemRoot));
}

eng::Object* ResourcesManager::LoadUITemplateSynchronous(const std::string& path) {
    return Instantiate(LoadAssetNormalSynchronous(path, ResPackPathConfig::path_AB_UITemplateRoot));
}

std::shared_ptr<eng::PackAsset> ResourcesManager::LoadTexture2DSynchronous(const std::string& path,
                                                                           const std::string& endStr) {
    return LoadTextureSynchronous(path, ResPackPathConfig::path_AB_TexturesRoot, endStr);
}

// The sprite covers the whole image: one of 64 by 32 pixels gets the rectangle 0, 0, 64, 32. A
// texture whose image size cannot be read yields an empty result.
std::optional<Sprite> ResourcesManager::LoadSpriteSynchronous(const std::string& path, const std::string& endStr) {
    auto texture = LoadTexture2DSynchronous(path, endStr);
    if (!texture) return std::nullopt;
    auto size = texture->imageSize();
    if (!size) {
        ResPackDebug::instance().LogError("load sprite fail, not a PNG or JPEG image->" + path + endStr);
        return std::nullopt;
    }
    return Sprite{texture, glm::vec4(0.f, 0.f, float(size->x), float(size->y)), glm::vec2(0.5f, 0.5f)};
}

void ResourcesManager::ReplaceRenderMaterialShader(eng::MeshRenderer* renderer) {
    if (!renderer) return;
    eng::logInfo("ReplaceRenderMaterialShader->{}", renderer->object() ? renderer->object()->name() : std::string{});
    for (const auto& material : renderer->sharedMaterials()) {
        if (!material || !material->shader()) continue;
        // Saved before the shader is set and written back afterwards, so the swap leaves the queue
        // as it was. When no shader of that name is found, the material keeps the one it has.
        const int queue = material->renderQueue();
        if (auto shader = eng::Shader::find(material->shader()->name())) material->setShader(std::move(shader));
        material->setRenderQueue(queue);
    }
}

// Destroys the pooled objects before dropping the entries that lead to them, skipping those
// already gone. The next synchronous load of an avatar path then goes back to its pack.
void ResourcesManager::ClearAvatarPool() {
    for (auto& [path, entry] : avatarTemplatePoolDic)
        if (eng::Object* copy = entry.copy.get()) BattleContext::DestroyEngineObject(copy);
    avatarTemplatePoolDic.clear();
}
