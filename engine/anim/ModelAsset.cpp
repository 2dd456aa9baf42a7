/*
 * Finds, reads, caches and instantiates models. load tries the cache, then a glTF file, then JSON
 * text that parse turns into a tree of parts through PartReader. build turns that tree into
 * objects and hangs the skinned meshes on them by part number, so it depends on buildPart creating
 * the parts in depth-first order. instantiate wraps this in an object with a Model component and,
 * if the model names a controller, an Animator. The comparison of source folders decides whether
 * glTF files from the build tree may stand in for a data folder's own sources.
 */
#include "engine/anim/ModelAsset.h"

#include "engine/app/Services.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Model.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/object/Object.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace eng {
namespace {
// Allocated once and not deleted, so the cache can still be used by code that runs during static
// destruction.
ResourceCache<ModelAsset>& modelAssetCache() {
    static auto& c = *new ResourceCache<ModelAsset>;
    return c;
}


// Reads a JSON part and its subtree into a ModelAsset::Part. model is a reference, so the string
// must outlive the reader; depth counts the ancestors of the part being read.
struct PartReader {
    const std::string& model;
    std::shared_ptr<Material> material;
    int depth = 0;

    // Returns false only for a part without a name, which the caller then drops with its whole
    // subtree. The other faults checked here are logged and the part is kept.
    bool read(const nlohmann::json& j, ModelAsset::Part& p, const std::string& path) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            logError("model {}: a part under {} has no name and is left out", model, path.empty() ? "the root" : path);
            return false;
        }
        p.name = j["name"].get<std::string>();
        const std::string here = path.empty() ? p.name : path + "/" + p.name;
        auto field = [&](const char* key, glm::vec3& out) {
            if (j.contains(key) && !readValue(j[key], out)) logError("model {}: bad {} of part {}", model, key, here);
        };
        field("position", p.position);
        field("rotation", p.rotation);
        field("scale", p.scale);
        const Fields f(j, "model " + model + ": part " + here);
        f.get("castShadows", p.castShadows);
        // The fallback is the model's material, not the parent part's, and it also stays when the
        // named one does not load.
        p.material = material;
        std::string materialName;
        if (f.get("material", materialName))
            if (auto m = Material::load(materialName)) p.material = m;
        const nlohmann::json* shapes = nullptr;
        nlohmann::json single;
        if (j.contains("shapes")) shapes = &j["shapes"];
        else if (j.contains("shape")) {
            // A part with a single shape carries the shape's fields itself, so its own JSON is
            // wrapped as a one-entry list and takes the same path.
            single = nlohmann::json::array({j});
            shapes = &single;
        }
        if (shapes) {
            MeshBuilder b, shadowless;
            if (!shapes->is_array()) logError("model {}: shapes of part {} must be a list", model, here);
            else
                for (size_t i = 0; i < shapes->size(); ++i) {
                    const nlohmann::json& shape = (*shapes)[i];
                    // Only an explicit false moves a shape to the second mesh; a missing field or
                    // another value such as 0 leaves it in the first.
                    const bool casts = !shape.is_object() || !shape.contains("castShadows") || shape["castShadows"] != false;
                    std::string why;
                    if (!(casts ? b : shadowless).addShape(shape, &why))
                        logError("model {}: shape {} of part {} is left out: {}", model, i, here, why);
                }
            if (b.vertexCount()) p.mesh = b.build(model + ":" + here);
            if (shadowless.vertexCount()) p.shadowlessMesh = shadowless.build(model + ":" + here + "/" + ModelAsset::kShadowlessChild);
        }
        if (j.contains("children")) {
            // The root is read at depth 0 and its children at 1. A part at depth 32 still gets its
            // children, at 33, but theirs are left out, which bounds the recursion.
            if (!j["children"].is_array() || depth > 32) {
                logError("model {}: children of part {} are left out", model, here);
            } else {
                ++depth;
                for (auto& cj : j["children"]) {
                    ModelAsset::Part c;
                    if (read(cj, c, here)) p.children.push_back(std::move(c));
                }
                --depth;
            }
        }
        return true;
    }
};

size_t countParts(const ModelAsset::Part& p) {
    size_t n = 1;
    for (auto& c : p.children) n += countParts(c);
    return n;
}

// Appends each part to built before going into its children, which gives the numbers skinned
// meshes use. A root with children A and B, where A has a child A1, yields root 0, A 1, A1 2, B 3.
Object* buildPart(const ModelAsset::Part& p, Object* parent, std::vector<Object*>& built) {
    Object* o = Object::create(p.name, parent);
    built.push_back(o);
    Transform& t = o->transform();
    t.setLocalPosition(p.position);
    if (p.orientation) t.setLocalRotation(*p.orientation);
    else t.setLocalEulerAngles(p.rotation);
    t.setLocalScale(p.scale);
    if (p.mesh) {
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(p.mesh);
        if (p.material) r->setSharedMaterial(p.material);
        r->castShadows = p.castShadows;
    }
    if (p.shadowlessMesh) {
        // Not one of the numbered parts (skinned meshes count on them).
        Object* child = Object::create(ModelAsset::kShadowlessChild, o);
        auto* r = child->addComponent<MeshRenderer>();
        r->setMesh(p.shadowlessMesh);
        if (p.material) r->setSharedMaterial(p.material);
        r->castShadows = false;
    }
    for (auto& c : p.children) buildPart(c, o, built);
    return o;
}
} // namespace

std::shared_ptr<ModelAsset> ModelAsset::parse(std::string name, std::string_view text, std::string* error) {
    nlohmann::json j = parseJsonText(text);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    if (!j.contains("root")) {
        if (error) *error = "no root part";
        return nullptr;
    }
    auto m = std::make_shared<ModelAsset>();
    m->m_name = std::move(name);
    const Fields f(j, "model " + m->m_name);
    f.get("controller", m->m_controller);
    PartReader reader{m->m_name, nullptr};
    std::string material;
    if (f.get("material", material)) reader.material = Material::load(material);
    if (!reader.read(j["root"], m->m_root, "")) {
        if (error) *error = "the root part is broken";
        return nullptr;
    }
    return m;
}

namespace {
// A file the generator reads: its path under <data>/resources/Models, where it is, its size.
struct ModelSource {
    std::string name;
    std::filesystem::path path;
    uintmax_t size = 0;
    // Directory iteration has no fixed order; sorting by name lets two folders be compared index
    // by index.
    bool operator<(const ModelSource& o) const { return name < o.name; }
};

// The model sources of a data folder, by name; ok false when the folder cannot be listed. Nothing
// is read: the sizes come from the folder.
std::vector<ModelSource> modelSources(const std::filesystem::path& data, bool& ok) {
    namespace fs = std::filesystem;
    std::vector<ModelSource> out;
    const fs::path root = data / "resources" / "Models";
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    ok = !ec;
    for (; ok && it != end; it.increment(ec)) {
        if (ec) {
            ok = false;
            break;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".model" && ext != ".clip" && ext != ".controller" && ext != ".mat") continue;
        if (!it->is_regular_file(ec)) continue;
        const uintmax_t size = it->file_size(ec);
        if (ec) {
            ok = false;
            break;
        }
        // The name is relative to the Models folder and uses forward slashes, so the same file
        // gets the same name under either data folder.
        out.push_back({it->path().lexically_relative(root).generic_string(), it->path(), size});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Whether two files of the same size hold the same bytes, read side by side in pieces up to the
// first that differs.
bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b, uint64_t& bytesRead) {
    constexpr std::streamsize kPiece = 64 * 1024;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> pa(static_cast<size_t>(kPiece)), pb(static_cast<size_t>(kPiece));
    while (true) {
        fa.read(pa.data(), kPiece);
        fb.read(pb.data(), kPiece);
        const std::streamsize na = fa.gcount(), nb = fb.gcount();
        bytesRead += static_cast<uint64_t>(na + nb);
        if (na != nb || !std::equal(pa.begin(), pa.begin() + na, pb.begin())) return false;
        // A short piece means the end was reached or the read failed, and bad() tells the two
        // apart. Two equal files of 150000 bytes take pieces of 65536, 65536 and 18928; at exactly
        // 131072 bytes a third read returns 0 and ends the loop.
        if (na < kPiece) return !fa.bad() && !fb.bad();
    }
}

bool compareModelSources(const std::filesystem::path& a, const std::filesystem::path& b, uint64_t& bytesRead,
                         bool& aHasSources) {
    bool okA = false, okB = false;
    const auto sa = modelSources(a, okA);
    const auto sb = modelSources(b, okB);
    aHasSources = !sa.empty();
    // A folder without sources matches nothing, not even another empty one.
    if (!okA || !okB || sa.empty() || sa.size() != sb.size()) return false;
    // Names and sizes first: a file that differs in either is told without reading anything.
    for (size_t i = 0; i < sa.size(); ++i)
        if (sa[i].name != sb[i].name || sa[i].size != sb[i].size) return false;
    for (size_t i = 0; i < sa.size(); ++i)
        if (!sameBytes(sa[i].path, sb[i].path, bytesRead)) return false;
    return true;
}

// Whether the model sources of data folder a are those of b (remembered per pair); the first
// answer no for a folder that has model sources is logged.
bool modelAssetSourcesMatch(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    static std::map<std::pair<std::string, std::string>, bool> known;
    const auto key = std::make_pair(a.string(), b.string());
    if (auto it = known.find(key); it != known.end()) return it->second;
    uint64_t read = 0;
    bool hasSources = false;
    const bool same = compareModelSources(a, b, read, hasSources);
    if (!same && hasSources)
        logInfo("the model sources of {} are not those the built characters were made from: its models are made "
                "from their sources",
                logExcerpt(a.string(), 200));
    // The answer holds for the rest of the run, even if the files change afterwards, and it keeps
    // the message above to once per pair.
    known[key] = same;
    return same;
}
} // namespace

// Compares afresh on every call, without the remembered answers. *bytesRead is overwritten, not
// added to.
bool ModelAsset::sameModelSources(const std::filesystem::path& a, const std::filesystem::path& b, uint64_t* bytesRead) {
    uint64_t read = 0;
    bool hasSources = false;
    const bool same = compareModelSources(a, b, read, hasSources);
    if (bytesRead) *bytesRead = read;
    return same;
}

std::string ModelAsset::generatedFolder() {
    namespace fs = std::filesystem;
    // The variable wins over the other places and is returned without checking that the folder
    // exists; an empty value counts as unset.
    if (const char* env = std::getenv("GAME_MODEL_DIR"); env && *env) return env;
    const fs::path shipped = Paths::dataFolder() / "models";
    if (fs::is_directory(shipped)) return shipped.string();
#if defined(GAME_MODEL_BUILD_DIR) && defined(GAME_MODEL_SOURCE_DIR)
    // The build's files serve any data folder whose sources they were made from, wherever it lies.
    std::error_code ec;
    if (fs::is_directory(GAME_MODEL_BUILD_DIR, ec) && modelAssetSourcesMatch(Paths::dataFolder(), GAME_MODEL_SOURCE_DIR))
        return GAME_MODEL_BUILD_DIR;
#endif
    return {};
}

std::shared_ptr<ModelAsset> ModelAsset::load(std::string_view name) {
    std::string key(name);
    bool failed = false;
    if (auto m = modelAssetCache().find(key, failed)) return m;
    if (!failed) {
        std::optional<std::string> path = Resources::locate(name, {".glb", ".gltf"});
        if (!path) {
            // A file made at build time from a ".model" goes before it; the source stays the fallback.
            const std::string folder = generatedFolder();
            // A name holding ".." is not looked up here, so the joined path cannot climb out of
            // the folder that way. "Player/Player" in folder F gives F/Player/Player.glb.
            if (!folder.empty() && key.find("..") == std::string::npos && fileExists(folder + "/" + key + ".glb"))
                path = folder + "/" + key + ".glb";
        }
        if (path) {
            std::string why;
            if (auto m = fromGltf(key, *path, &why)) {
                modelAssetCache().put(key, m);
                return m;
            }
            logError("model {} could not be loaded from {}: {}", name, *path, why);
        }
    }
    return modelAssetCache().load(name, ".model", "model", [](const std::string& k, const std::string& text, std::string* why) {
        return parse(k, text, why);
    });
}

// Tests each clip in list order against its full name, the text after the last '/' and the text
// after the last '#'. "Walk" thus matches "Hero/Walk" and "Hero.glb#Walk". The first clip that
// passes a test wins, even if a later one has the exact name.
std::shared_ptr<AnimationClip> ModelAsset::clip(std::string_view name) const {
    if (name.empty()) return m_clips.empty() ? nullptr : m_clips.front();
    for (auto& c : m_clips) {
        std::string_view n = c->name();
        if (n == name) return c;
        if (size_t s = n.rfind('/'); s != std::string_view::npos && n.substr(s + 1) == name) return c;
        if (size_t s = n.rfind('#'); s != std::string_view::npos && n.substr(s + 1) == name) return c;
    }
    return nullptr;
}

void ModelAsset::clearCache() { modelAssetCache().clear(); }

size_t ModelAsset::partCount() const { return countParts(m_root); }

Object* ModelAsset::build(Object* parent) const {
    std::vector<Object*> built;
    Object* root = buildPart(m_root, parent, built);
    // Runs after the whole tree exists, because a joint may be numbered higher than the part that
    // holds the mesh. An entry with an unknown part or no mesh is skipped.
    for (const SkinnedMesh& s : m_skinned) {
        if (s.node < 0 || static_cast<size_t>(s.node) >= built.size() || !s.mesh) continue;
        auto* r = built[static_cast<size_t>(s.node)]->addComponent<SkinnedMeshRenderer>();
        r->setMesh(s.mesh);
        if (s.material) r->setSharedMaterial(s.material);
        r->castShadows = s.castShadows;
        std::vector<Object*> bones;
        bones.reserve(s.joints.size());
        // A joint out of range becomes a null bone and is not dropped, so bone i still pairs with
        // inverseBind[i].
        for (int j : s.joints) bones.push_back(j >= 0 && static_cast<size_t>(j) < built.size() ? built[static_cast<size_t>(j)] : nullptr);
        r->setBones(std::move(bones), s.inverseBind);
    }
    return root;
}

std::shared_ptr<AnimatorController> ModelAsset::withOwnClips(const std::shared_ptr<AnimatorController>& c) const {
    if (!c || m_clips.empty()) return c;
    // lock() gives null for a controller that is gone, which cannot equal the non-null c, so a new
    // controller at a reused address is not mistaken for an old one.
    for (auto& [from, to] : m_controllers)
        if (from.lock() == c) return to;
    std::erase_if(m_controllers, [](auto& e) { return e.first.expired(); });
    auto own = c->withClips([&](const std::string& clipName) { return clip(clipName); });
    // The key is weak, so it does not itself keep the source controller alive; a dead entry is
    // erased on a later miss.
    m_controllers.emplace_back(c, own);
    return own;
}

// The asset must already be owned by a shared_ptr, or shared_from_this throws. A model named
// "Models/Player/Player" gives an object "Player".
Object* ModelAsset::instantiate(Object* parent) const {
    std::string_view n = m_name;
    if (size_t s = n.rfind('/'); s != std::string_view::npos) n = n.substr(s + 1);
    Object* o = Object::create(std::string(n), parent);
    // setModel builds the parts here, before the Animator is added. The cast is needed because
    // this method is const while Model takes a non-const asset.
    o->addComponent<Model>()->setModel(std::const_pointer_cast<ModelAsset>(shared_from_this()));
    if (!m_controller.empty()) {
        auto* a = o->addComponent<Animator>();
        a->setController(AnimatorController::load(m_controller));
    }
    return o;
}

ENG_SERVICE_RESET(ModelAsset, ModelAsset::clearCache)

} // namespace eng
