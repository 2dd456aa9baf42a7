#pragma once
#include "engine/gfx/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec4 color{1.f};
    glm::vec2 uv{0.f};
    // The normal averaged over the faces that meet at this corner (outlines extrude along it,
    // so a flat-shaded hull stays closed at its edges).
    glm::vec3 smoothNormal{0.f, 1.f, 0.f};
    // The second uv channel (shaders read it as a_UV1): per-vertex data of a mesh's own, such as
    // a block face's neighbour flags or lightmap coordinates.
    glm::vec2 uv1{0.f};
};

// Up to four joints that move a vertex of a skinned mesh, and their weights (summing to 1).
struct SkinWeights {
    glm::u16vec4 joints{0};
    glm::vec4 weights{1.f, 0.f, 0.f, 0.f};
};

// A range of a mesh's indices drawn on its own (one part of a model).
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    int32_t baseVertex = 0;
};

// Triangles with position, normal, colour and two uv channels, kept on the CPU and uploaded on first draw
// (and again after a change). Front faces wind clockwise seen from outside.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    // Replaces the data; bounds follow. Indices out of range are dropped with their triangle.
    // The new data has no second uv channel until setHasUV1 says so.
    void set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Whether the vertices' uv1 holds data of the mesh's own (a model's second uv channel, a
    // block face's flags, made lightmap uvs); a lightmap is read through it (see LightmapUV.h).
    bool hasUV1() const { return m_hasUV1; }
    void setHasUV1(bool on) { m_hasUV1 = on; }
    void clear();
    // Joints and weights per vertex (skinned meshes); set after the vertices. A list of another
    // length than the vertices is refused (false) and the mesh stays rigid.
    bool setSkin(std::vector<SkinWeights> skin);
    const std::vector<SkinWeights>& skin() const { return m_skin; }
    // True when every vertex of the skin follows its first joint alone.
    bool skinOneJoint() const { return m_skinOneJoint; }
    // Rebuilt every frame (trails): the buffer is made for frequent updates.
    void setDynamic(bool on) { m_dynamic = on; }

    // The index ranges drawn apart; a mesh without any is one sub-mesh of all its indices.
    // Ranges past the indices are cut to them.
    void setSubMeshes(std::vector<SubMesh> parts);
    size_t subMeshCount() const { return m_subMeshes.empty() ? 1 : m_subMeshes.size(); }
    // Sub-mesh i, or none (count 0) past the last.
    SubMesh subMesh(size_t i) const;

    const Bounds& bounds() const { return m_bounds; }
    // Changes whenever the data is replaced (cached world bounds follow it).
    uint64_t version() const { return m_version; }
    size_t triangleCount() const { return m_indices.size() / 3; }

    // Binds the vertex array (uploading when needed) and draws; false without a context or data.
    bool draw();
    // The same, count instances at once (gl_InstanceID 0..count-1); false for none.
    bool drawInstanced(int count);
    // The same, with index count, instances, first index, base vertex and first instance read
    // from the GL buffer at the byte offset (a 5-uint indirect record).
    bool drawIndirect(unsigned argsBuffer, size_t offset);

private:
    void upload();
    void release();
    std::string m_name;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<SkinWeights> m_skin;
    std::vector<SubMesh> m_subMeshes;
    bool m_skinOneJoint = false;
    bool m_hasUV1 = false;
    Bounds m_bounds;
    uint64_t m_version = 0;
    bool m_dynamic = false;
    bool m_dirty = true;
    uint64_t m_gen = 0;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0, m_skinVbo = 0;
    size_t m_vboCapacity = 0, m_iboCapacity = 0;
};

} // namespace eng
