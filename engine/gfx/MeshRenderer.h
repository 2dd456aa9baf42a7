#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Material;
class Mesh;
class SkinnedMeshRenderer;

// Draws a mesh with one or more materials (each draws the whole mesh) on its object's layer.
// Template fields: "mesh" (a shape or a list of shapes, see MeshBuilder), "material" or
// "materials" (material names), "castShadows", "receiveShadows", "renderQueue".
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> m) { m_mesh = std::move(m); }

    // The materials as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const;
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy of its first material, made on first use; writing it changes no
    // other renderer. Null when the renderer has no material.
    Material* material();
    std::vector<Material*> materials();
    // Replaces the first material (the renderer then uses m itself).
    void setMaterial(std::shared_ptr<Material> m);

    bool castShadows = true;
    bool receiveShadows = true;
    // The entry of RenderSettings::lightmaps it reads its baked light from (-1: none), and
    // where its uv lands in that map (scale xy, offset zw).
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};
    // Overrides the materials' queues when 0 or more.
    int renderQueue = -1;
    int queueOf(const Material& m) const;

    // World-space bounds of the mesh (empty without one); a skinned renderer's follow its pose.
    virtual Bounds worldBounds() const;
    // The renderer as a skinned one, or null (the renderer draws those with their joints).
    virtual SkinnedMeshRenderer* asSkinned() { return nullptr; }
    // The object's world matrix and its inverse, kept while neither the transform, its
    // ancestors nor the parent change (the renderer draws one renderer several times a frame).
    const glm::mat4& worldMatrix() const;
    const glm::mat4& worldInverse() const;

    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& active();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ~MeshRenderer() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_owned;  // entry i is this renderer's own instance
    void refreshWorld() const;
    mutable Bounds m_bounds;
    mutable const Mesh* m_boundsMesh = nullptr;
    mutable uint64_t m_boundsMeshVersion = ~0ull;
    mutable bool m_boundsFresh = false;
    mutable glm::mat4 m_world{1.f}, m_worldInverse{1.f};
    mutable bool m_inverseFresh = false;
    mutable uint64_t m_worldVersion = ~0ull;
    mutable const void* m_worldParent = nullptr;
};

} // namespace eng
