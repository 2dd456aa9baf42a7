#pragma once
#include "engine/base/Random.h"
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Material;
class Mesh;
} // namespace eng

struct ObjectInfo {
    glm::vec3 pos{0.f};
    glm::mat4 objectMatrix{1.f};
};

// A node of the scenery's own quadtree (x is world x, y is world z).
struct Quadtree {
    Quadtree* parentTree = nullptr;
    std::vector<ObjectInfo> allObjects;
    std::vector<std::unique_ptr<Quadtree>> subQuadtree;
    glm::vec2 maxPos{0.f}, minPos{0.f};
    glm::vec2 rightBottom() const { return {maxPos.x, minPos.y}; }
    glm::vec2 leftTop() const { return {minPos.x, maxPos.y}; }
};

// Random copies of one mesh over a square on the ground from the origin, drawn every frame
// instanced, all of them or those in the main camera's horizontal view wedge. Template fields:
// "quadtreeEnable", "objectRange", "YOffset", "maxCountInMinBlock", "m_mat" (a material name),
// "m_mesh" (a model name), "ObjectCount", "seed" (of its own random source; a fixed seed gives
// the same scenery every time).
class RandomObjectManager : public eng::Component {
public:
    static constexpr int kMaxDepth = 16;  // copies at one place stop splitting here
    bool quadtreeEnable = true;
    float objectRange = 100.f;
    float YOffset = 0.1f;
    int maxCountInMinBlock = 10;
    std::shared_ptr<eng::Material> m_mat;
    std::shared_ptr<eng::Mesh> m_mesh;
    int ObjectCount = 10;
    std::unique_ptr<Quadtree> rootNote;
    std::vector<glm::mat4> matrixArray;
    std::vector<glm::mat4> matrixForDraw;
    glm::vec3 cameraPos{0.f}, cameraRight{0.f}, cameraLeft{0.f}, cameraForward{0.f};
    eng::Random random;

    void BuildQuadtree(Quadtree* node, int depth = 0);
    void ForeachTree(const Quadtree& node, float yOffset) const;
    bool PointInAABB(const glm::vec3& p, const Quadtree& node) const;
    int CheckTreeNoteInAngle(const Quadtree& node) const;
    int CheckPointInAngle(glm::vec2 q) const;
    bool CheckPointInAngle(const glm::vec3& p) const;
    void QuadtreeDraw(const Quadtree& node);
    static glm::mat4 TransformPosToMatrix(const glm::vec3& pos);
    void SafeDraw(const std::vector<glm::mat4>& list);
    // The camera values of a frame (the per-frame step sets them from the main camera).
    void SetCamera(const glm::vec3& pos, const glm::vec3& forward, const glm::vec3& right, float fovDegrees, float aspect);
    void Scatter();
    void DrawGizmos() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
};
