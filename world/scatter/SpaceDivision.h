#pragma once
#include "engine/resource/ConfigAsset.h"
#include "world/terrain/GPURender.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Camera;
}

// One stored instance matrix, element mRC in field mRC (fields in the stored order).
struct CMatrix4x4 {
    float m00 = 1, m33 = 1, m23 = 0, m13 = 0, m03 = 0, m32 = 0, m22 = 1, m02 = 0, m12 = 0, m21 = 0, m11 = 1, m01 = 0,
          m30 = 0, m20 = 0, m10 = 0, m31 = 0;
    CMatrix4x4() = default;
    explicit CMatrix4x4(const glm::mat4& m);
    glm::mat4 matrix() const;
};

enum class NodeRelationship { totalOut = 0, totalIn = 1, partIn = 2 };

struct NodeSD {
    NodeSD* parentNode = nullptr;
    std::vector<GPUObjectInfo> allMyObject;
    std::vector<std::unique_ptr<NodeSD>> subNode;
    virtual ~NodeSD() = default;
};

struct QuadtreeNode : NodeSD {
    glm::vec2 maxPos{0.f}, minPos{0.f};  // x and z
    glm::vec2 leftTop() const { return {minPos.x, maxPos.y}; }
    glm::vec2 rightBottom() const { return {maxPos.x, minPos.y}; }
};

// Stored instance matrices ("matrixArray": a list of 16 numbers per instance, column-major)
// with a visibility query. Asset fields: "matrixArray", "unitRange", "maxVisibleDistance".
class SpaceDivisionBase : public eng::ConfigAsset {
public:
    std::vector<CMatrix4x4> matrixArray;
    std::vector<glm::mat4> matrixVisible;
    float unitRange = 1.f;
    float maxVisibleDistance = 1000.f;
    std::vector<glm::mat4> originMatrixData;

    const std::vector<glm::mat4>& OriginData();
    void Clear();
    static std::array<glm::vec3, 4> GetCameraFarClipPlanePoint(const eng::Camera& cam);
    static std::array<glm::vec4, 3> GetFrustumTriangle(const eng::Camera& cam);

    virtual void BuildSpaceDivisionData(const std::vector<CMatrix4x4>& list) { (void)list; }
    virtual std::vector<glm::mat4>* GetVisibleMatrix(const eng::Camera& cam) {
        (void)cam;
        return nullptr;
    }
    virtual NodeRelationship CheckTreeNoteVisible(const NodeSD& node) {
        (void)node;
        return NodeRelationship::totalOut;
    }
    void read(const eng::Fields& f) override;
};

// The quadtree over the x-z plane. Asset fields as the base's, and "maxCountInMinBlock".
class QuadtreeDivision : public SpaceDivisionBase {
public:
    static constexpr int kMaxDepth = 16;  // co-located instances stop splitting here
    std::unique_ptr<QuadtreeNode> rootNote;
    int ObjectCount = 10;
    int maxCountInMinBlock = 5;
    std::array<glm::vec4, 3> cameraPlanes{};
    glm::vec3 cameraPos{0.f}, cameraRight{0.f}, cameraLeft{0.f}, cameraForward{0.f};

    void BuildSpaceDivisionData(const std::vector<CMatrix4x4>& list) override;
    std::vector<glm::mat4>* GetVisibleMatrix(const eng::Camera& cam) override;
    NodeRelationship CheckTreeNoteVisible(const NodeSD& node) override;
    // The query with the camera's values already set (benches and tests set them directly).
    std::vector<glm::mat4>& QueryVisible();
    void SetCamera(const std::array<glm::vec4, 3>& triangle, const glm::vec3& pos, const glm::vec3& forward);

    void BuildQuadtree(QuadtreeNode& node, int depth = 0);
    void QuadtreeDraw(const QuadtreeNode& node);
    int CheckPointInTriangle(glm::vec2 point) const;
    bool CheckUnitObjInTriangle(const glm::vec3& pos) const;
    bool PointInAABB(const glm::vec3& pos, const QuadtreeNode& node) const;
    static glm::vec3 LineToRay2D(const glm::vec3& a, const glm::vec3& b);
    static float PointToRayDistance(const glm::vec3& point, const glm::vec3& line);
    bool CheckPointInAngle(const glm::vec3& pos) const;
    static glm::vec3 GetLineNormal2D(const glm::vec3& a, const glm::vec3& b);
    void read(const eng::Fields& f) override;
    void afterLoad() override;
};
