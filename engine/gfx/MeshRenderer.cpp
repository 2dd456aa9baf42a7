/*
 * Ties a mesh and its materials to an object in the scene and caches the world matrix, its inverse
 * and the world bounds. Enabling and disabling keep the list behind active up to date. m_owned
 * runs parallel to m_materials and marks the slots this renderer may change without affecting
 * others, so both are resized together. The world getters first call refreshWorld, which marks the
 * derived values stale when the transform has changed. load fills all this from a template's JSON.
 */
#include "engine/gfx/MeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/object/ActiveList.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

namespace {
ActiveList<MeshRenderer>& meshRendererRegistry() {
    // Allocated and never freed, so renderers destroyed while the program exits can still take
    // themselves off the list.
    static auto& r = *new ActiveList<MeshRenderer>;
    return r;
}
// sharedMaterial returns a reference, so the empty case needs a pointer that outlives the call.
const std::shared_ptr<Material> kNoMaterial;
} // namespace

MeshRenderer::~MeshRenderer() {
    // A renderer destroyed while still enabled must not leave its pointer in the list.
    meshRendererRegistry().remove(this);
}

void MeshRenderer::onEnable() {
    meshRendererRegistry().add(this);
}

void MeshRenderer::onDisable() {
    meshRendererRegistry().remove(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::active() { return meshRendererRegistry().items(); }

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    return m_materials.empty() ? kNoMaterial : m_materials.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Makes slot 0 if there is none; the other slots keep their materials.
    if (m_materials.empty()) m_materials.emplace_back();
    m_owned.resize(m_materials.size(), false);
    m_materials[0] = std::move(m);
    m_owned[0] = false;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    m_materials = std::move(m);
    m_owned.assign(m_materials.size(), false);
}

Material* MeshRenderer::material() {
    if (m_materials.empty() || !m_materials[0]) return nullptr;
    m_owned.resize(m_materials.size(), false);
    // The first call swaps the shared material for a private copy, so changes through the returned
    // pointer do not reach other renderers. Later calls return that same copy.
    if (!m_owned[0]) {
        auto copy = std::make_shared<Material>(*m_materials[0]);
        copy->setName(m_materials[0]->name() + " (Instance)");
        m_materials[0] = std::move(copy);
        m_owned[0] = true;
    }
    return m_materials[0].get();
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    m_owned.resize(m_materials.size(), false);
    for (size_t i = 0; i < m_materials.size(); ++i) {
        // Empty slots are skipped, so positions in the result can differ from slot numbers: slots
        // A, empty, B give two pointers, with B second.
        if (!m_materials[i]) continue;
        if (!m_owned[i]) {
            auto copy = std::make_shared<Material>(*m_materials[i]);
            copy->setName(m_materials[i]->name() + " (Instance)");
            m_materials[i] = std::move(copy);
            m_owned[i] = true;
        }
        out.push_back(m_materials[i].get());
    }
    return out;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    setSharedMaterial(std::move(m));
    // Counts as this renderer's own, so material() hands it out without copying. Slot 0 exists
    // because setSharedMaterial has just made sure of it.
    m_owned[0] = true;
}

// A negative renderQueue on the renderer means the material decides; 0 already overrides it.
int MeshRenderer::queueOf(const Material& m) const { return renderQueue >= 0 ? renderQueue : m.renderQueue(); }

void MeshRenderer::refreshWorld() const {
    const Transform& t = transform();
    const uint64_t v = t.version();
    const void* parent = object()->parent();
    // The parent is compared too, so a changed parent refreshes the matrix even at an equal
    // version.
    if (v == m_worldVersion && parent == m_worldParent) return;
    m_world = t.localToWorld();
    m_worldVersion = v;
    m_worldParent = parent;
    m_inverseFresh = false;
    m_boundsFresh = false;
}

const glm::mat4& MeshRenderer::worldMatrix() const {
    // Without an object the last matrix is returned as it stands.
    if (object()) refreshWorld();
    return m_world;
}

const glm::mat4& MeshRenderer::worldInverse() const {
    if (object()) refreshWorld();
    // Inverted on first request after a change, so renderers that are not asked for it skip the
    // cost.
    if (!m_inverseFresh) {
        m_worldInverse = glm::inverse(m_world);
        m_inverseFresh = true;
    }
    return m_worldInverse;
}

Bounds MeshRenderer::worldBounds() const {
    if (!m_mesh || !object()) return {};
    refreshWorld();
    // The mesh can change while the transform rests: another mesh shows in the pointer, new data
    // in the same mesh in its version.
    if (!m_boundsFresh || m_boundsMesh != m_mesh.get() || m_boundsMeshVersion != m_mesh->version()) {
        m_bounds = m_mesh->bounds().transformed(m_world);
        m_boundsMesh = m_mesh.get();
        m_boundsMeshVersion = m_mesh->version();
        m_boundsFresh = true;
    }
    return m_bounds;
}

void MeshRenderer::load(const nlohmann::json& f, TemplateContext& ctx) {
    if (auto it = f.find("mesh"); it != f.end()) {
        // A bad shape is logged and left out; the others still make the mesh.
        MeshBuilder b;
        // A single shape is wrapped in a list, so both forms take the same path.
        const nlohmann::json list = it->is_array() ? *it : nlohmann::json::array({*it});
        for (size_t i = 0; i < list.size(); ++i) {
            std::string why;
            if (!b.addShape(list[i], &why))
                logError("template {}: shape {} of the mesh on {} is left out: {}", ctx.name, i, object()->name(), why);
        }
        // If no shape yielded a vertex, the present mesh stays.
        if (b.vertexCount()) m_mesh = b.build(object()->name());
    }
    std::vector<std::shared_ptr<Material>> mats;
    auto addMat = [&](const nlohmann::json& n) {
        if (!n.is_string()) return;
        if (auto m = Material::load(n.get<std::string>())) mats.push_back(std::move(m));
    };
    // The single material comes first and takes slot 0, with the list after it. Entries that are
    // not text or fail to load take no slot, so later ones move up.
    if (auto it = f.find("material"); it != f.end()) addMat(*it);
    if (auto it = f.find("materials"); it != f.end() && it->is_array())
        for (auto& n : *it) addMat(n);
    if (!mats.empty()) setSharedMaterials(std::move(mats));
    const Fields fields(f, ctx.name);
    fields.get("castShadows", castShadows);
    fields.get("receiveShadows", receiveShadows);
    fields.get("renderQueue", renderQueue);
}

} // namespace eng
