#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "render/environment/SceneTerrain.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Camera;
class ComputeShader;
class GpuBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
} // namespace eng

// A box of that centre and size.
inline eng::Bounds BoundsOf(const glm::vec3& centre, const glm::vec3& size) {
    eng::Bounds b;
    b.add(centre - size * 0.5f);
    b.add(centre + size * 0.5f);
    return b;
}

namespace GPURender {

// Frustum helpers over a camera's position, axes, field of view, aspect and clip distances.
class GPURender {
public:
    static glm::vec4 GetPlane(const glm::vec3& normal, const glm::vec3& point);
    static glm::vec4 GetPlane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Far clip corners: bottom-left, bottom-right, top-left, top-right.
    static std::array<glm::vec3, 4> GetCameraFarClipPlanePoint(const eng::Camera& cam);
    // Left, right, bottom, top, near, far; normals point out (inside: dot(n, q) + w <= 0).
    static std::array<glm::vec4, 6> GetFrustumPlane(const eng::Camera& cam);
    // A triangle on y = 0 around the view's footprint: two far points and the camera's foot.
    static std::array<glm::vec4, 3> GetFrustumTriangle(const eng::Camera& cam);
    // The same at the camera's height.
    static std::array<glm::vec3, 3> GetFrustumTriangle3(const eng::Camera& cam);
    // The triangle on the plane y = height (both of the above).
    static std::array<glm::vec3, 3> FrustumTriangleAt(const eng::Camera& cam, float height);
};

} // namespace GPURender

// One terrain node as the kernels see it (std430, 88 bytes: float3 members as scalars).
struct Node_CS {
    glm::mat4 localToWorld{1.f};
    float max[3] = {0.f, 0.f, 0.f};
    float min[3] = {0.f, 0.f, 0.f};
};
static_assert(sizeof(Node_CS) == 88);

// A node of the terrain's quadtree.
struct Node_Terrain {
    int level = 0;
    glm::vec3 max{0.f}, min{0.f}, center{0.f};
    glm::mat4 localToWorld{1.f};
    std::vector<std::unique_ptr<Node_Terrain>> childNote;
    Node_Terrain* parent = nullptr;

    Node_Terrain(const glm::vec3& centre, float size, Node_Terrain* parentNode, int nodeLevel);
    float width() const { return max.x - min.x; }
    Node_CS TransToCS() const;
};

// One scattered instance: its position and its matrix.
struct GPUObjectInfo {
    glm::vec3 posWS{0.f};
    glm::mat4 objectToWorldMatrix{1.f};
};

// A square terrain culled on the GPU level by level ("CSMain" over ping-pong append buffers of
// Node_CS) and drawn with one indirect instanced draw of one tile mesh. Template fields:
// "gizmosOffset", "maxLevelShow", "meshScale", "m_material" (a material name), "BlockWidthPow",
// "_worldScaleFactor", "_RidgeFactor", "m_TerrainNodeCullCS" (a compute shader name). The tile
// mesh is the MeshCreater's of the same object unless set in code.
class GPUTerrain : public SceneTerrain {
public:
    float gizmosOffset = 1.f;
    int maxLevelShow = 1;
    float meshScale = 1.f;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> m_material;
    int BlockWidthPow = 2;
    float _worldScaleFactor = 1.f;
    float _RidgeFactor = 1.f;
    std::unique_ptr<Node_Terrain> rootNode;
    int treeLevel = 0;
    std::shared_ptr<eng::ComputeShader> m_TerrainNodeCullCS;
    std::shared_ptr<eng::GpuBuffer> frameInputBufferA, frameInputBufferB, frameBufferAppend, frameBufferIndirect;
    int kernalIndex = -1;
    int tileCount = 0;
    std::vector<Node_CS> testMatrix;
    eng::Bounds m_bounds = BoundsOf(glm::vec3(0.f), glm::vec3(9999.9f));
    std::shared_ptr<eng::MaterialPropertyBlock> m_MaterialPropertyBlock;

    int terrain_BlockWidth() const { return 1 << BlockWidthPow; }
    float oneBlockWidth() const { return meshScale * 5.f; }
    static int getNodeCountInLevel(int level) { return 1 << (2 * level); }
    // The number of culling passes for a block width (the integer part of its double's root).
    static int TreeLevelFor(int blockWidth);

    Node_Terrain* BuildTerrainNoteTree();
    void BuildTerrainSubNoteTree(Node_Terrain* parentNode, int level);
    void DrawNode(const Node_Terrain& node) const;
    static void ForeachTree(Node_Terrain& node, const std::function<void(Node_Terrain&)>& action);
    void SafeDraw(const std::vector<glm::mat4>& list);
    void CullDispatch() {}
    // The buffer the frame draws from (the one the last pass read).
    const std::shared_ptr<eng::GpuBuffer>& drawnBuffer() const;

    eng::Material* TerrainMaterial() const override { return m_material.get(); }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// Culls a list of object matrices on the GPU ("ViewPortCulling") and draws the visible ones
// with one indirect draw of one sub-mesh. Template fields: "instanceMaterial", "instanceMesh"
// (a model name: one sub-mesh per part), "compute", "allObjectList" (a list of [x, y, z]
// positions or of 16-number matrices), "ifEditorMode", "subMeshIndex", "objectSize".
class GPUObject : public eng::Component {
public:
    int instanceCount = 0;
    std::shared_ptr<eng::Material> instanceMaterial;
    std::shared_ptr<eng::Mesh> instanceMesh;
    float objectSize = 1.f;
    std::shared_ptr<eng::ComputeShader> compute;
    std::vector<glm::mat4> allObjectList;
    eng::Bounds m_bound = BoundsOf(glm::vec3(0.f), glm::vec3(1.f));
    bool ifEditorMode = false;
    std::shared_ptr<eng::GpuBuffer> localToWorldMatrixBuffer, cullResult;
    // The camera it culls for, found again when that one is gone (a scene change).
    eng::Ref<eng::Camera> mainCamera;
    int kernel = -1;
    int subMeshIndex = 0;
    std::array<uint32_t, 5> args{};
    std::shared_ptr<eng::GpuBuffer> argsBuffer;

    static int GroupsFor(int count) { return count / 640 + 1; }
    // The sub-mesh the draw takes (sub-mesh 0, logged, when the index is not there).
    eng::SubMesh drawnSubMesh() const;
    void UpdateBuffers();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;
};
