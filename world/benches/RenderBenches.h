#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class MeshRenderer;
class Object;
} // namespace eng

namespace GPURender {

// A square node on the ground for the cull bench (16 bytes).
struct GPU_Node {
    float centerPos[3] = {0.f, 0.f, 0.f};
    float size = 0.f;
};
static_assert(sizeof(GPU_Node) == 16);

// The GPU quadtree cull-and-draw loop over ping-pong append buffers. Template fields:
// "_worldScaleFactor", "_RidgeFactor", "_RidgeOffset", "m_mesh" (a model name), "m_material",
// "mapSize", "tileSize", "circleRange", "cullRange", "m_TerrainNodeCullCS".
class GPU_BufferTest : public eng::Component {
public:
    float _worldScaleFactor = 0.01f;
    float _RidgeFactor = 1.f;
    float _RidgeOffset = 0.13f;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> m_material;
    int mapSize = 4;
    float tileSize = 5.f;
    float circleRange = 1000.f;
    float cullRange = 20.f;
    std::shared_ptr<eng::ComputeShader> m_TerrainNodeCullCS;
    std::shared_ptr<eng::GpuBuffer> frameInputBufferA, frameInputBufferB, frameBufferIndirect, frameBufferAppend;
    int kernalIndex = -1;
    GPU_Node root_Node;
    std::array<uint32_t, 5> args{};
    std::shared_ptr<eng::MaterialPropertyBlock> m_MaterialPropertyBlock;

    int mapWidthCount() const { return 1 << mapSize; }
    int maxBlockCount() const { return mapWidthCount() * mapWidthCount(); }
    // The view-clip switch of a level: 1 when 2 < level < levels - 1, else -1.
    static int IfViewClip(int level, int lastLevel) { return (2 < level && level < lastLevel - 1) ? 1 : -1; }
    void DrawGizmos() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// CPU tests of a square node against the camera's ground triangle.
class GizmosTrangleAndBox : public eng::Component {
public:
    float boxSize = 3.f;
    bool CheckInView2D(const GPU_Node& node) const;
    static bool CheckPointInBox(const glm::vec3& p, const std::array<glm::vec3, 4>& box);
    static bool CheckPointInTriangle(const glm::vec3& p, const std::array<glm::vec3, 3>& t);
    static bool CheckLineInTriangle(const glm::vec3& a, const glm::vec3& b, const std::array<glm::vec3, 3>& t);
    static bool CheckLineInLine(const glm::vec3& a1, const glm::vec3& a2, const glm::vec3& b1, const glm::vec3& b2);
    void DrawGizmos() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};

} // namespace GPURender

// One instance of the indirect demo (80 bytes).
struct MeshProperties {
    glm::mat4 mat{1.f};
    glm::vec4 color{1.f};
    static constexpr int Size() { return 80; }
};
static_assert(sizeof(MeshProperties) == 80);

// A plain indirect instanced draw whose instances a kernel pushes away from a pusher. Template
// fields: "population", "range", "material", "compute", "mesh" (a model name), "seed",
// "pusher" (an object of the template).
class DrawMeshInstancedIndirectDemo : public eng::Component {
public:
    int population = 0;
    float range = 1.f;
    std::shared_ptr<eng::Material> material;
    std::shared_ptr<eng::GpuBuffer> meshPropertiesBuffer, argsBuffer;
    std::shared_ptr<eng::ComputeShader> compute;
    eng::Ref<eng::Object> pusher;
    std::shared_ptr<eng::Mesh> mesh;
    eng::Bounds bounds;
    std::vector<MeshProperties> properties;
    uint64_t seed = 1;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// An instanced grass load test. Template fields: "scaleFactor", "bounds", "grassCount",
// "m_mesh" (a model name), "mat1", "mat2", "IfLit".
class GrassProfileTest : public eng::Component {
public:
    float scaleFactor = 1.f;
    eng::Bounds bounds;
    std::vector<glm::mat4> grassArray;
    int grassCount = 100;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> mat1, mat2;
    // The slider's value in 0..1.
    float slider = 0.f;
    bool IfLit = false;
    uint64_t seed = 1;

    const std::shared_ptr<eng::Material>& curMat() const { return IfLit ? mat2 : mat1; }
    void OnClick();
    void Fill();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
};

// A clip plane fed to a renderer's shared material ("DO_DIR_CLIP", "dirClipFunc",
// "dirClipDistance"), in the local space of a root. Template fields: "clipRange", "rootTrans"
// (an object of the template), "render" (a mesh renderer of the template; the bench's own
// when not given).
class DirClipTest : public eng::Component {
public:
    eng::Ref<eng::Object> rootTrans;
    eng::Ref<eng::MeshRenderer> render;
    std::shared_ptr<eng::Material> targetMat;
    float clipRange = 0.f;
    glm::vec4 GetPanelFuc() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

// The clip manager: kept across scene loads.
class CDirClipManager : public eng::Component {
public:
    struct DirClipInfo {};
    static CDirClipManager* Instance();
    std::map<eng::Object*, DirClipInfo> dcDic;
    float _dirClipDistance = 0.f;
    void AddDirClipProcess(eng::Object*, eng::Object*) {}
    static glm::vec4 GetPanelFuc(const eng::Object& t, const glm::vec3& normal);

private:
    static inline eng::Ref<CDirClipManager> s_instance;
};

// Publishes its position as "focusPos".
class ShaderValueMon : public eng::Component {
public:
    struct ShaderValueVector {
        std::string key;
        glm::vec4 value{0.f};
    };
    void update() override;
};

// Holds a probe bake's inputs and switches; nothing at run time.
class SphericalHarmonicsDemo : public eng::Component {
public:
    std::shared_ptr<eng::ComputeShader> compute;
    bool clearSH = false, bakeWithEngine = false, calToIrradiacnemapToSH = false, calToSH = false;
};
