#pragma once
#include "engine/object/Object.h"
#include "render/cluster/WorldSpaceClusterManager.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class ComputeShader;
class GpuBuffer;
} // namespace eng

namespace ClusterRender {

// One light record of "pointLightBuffer": 36 bytes, scalar floats (std430 has no packed float3).
struct CPointLightInfo {
    float range = 0.f;
    float intensity = 0.f;
    glm::vec3 pos{0.f};
    glm::vec4 color{0.f};
    CPointLightInfo() = default;
    CPointLightInfo(float r, float i, const glm::vec3& p, const glm::vec4& c) : range(r), intensity(i), pos(p), color(c) {}
};
static_assert(sizeof(CPointLightInfo) == 36);

// A grid of width x height square cells of clusterWidth over the XZ plane from the object's
// position plus centerOffset; once per frame its kernel "CSMain" fills one float4 per cell.
// Template fields: "m_cs" (compute shader name), "ifGrawGizmos", "centerOffset", "width",
// "height", "clusterWidth", "ifUpdateCustomBufferEveryframe".
class WorldSpaceClusterArea : public eng::Component {
public:
    std::shared_ptr<eng::ComputeShader> m_cs;
    bool ifGrawGizmos = false;
    glm::vec3 centerOffset{0.f};
    int width = 16;
    int height = 16;
    float clusterWidth = 1.f;
    bool ifUpdateCustomBufferEveryframe = false;
    std::shared_ptr<eng::GpuBuffer> clusterBuffer;
    int kernalIndex = -1;

    float clusterRange() const { return clusterWidth * 0.7071f; }
    glm::vec3 gridOrigin() const;

    // True when not ready: the frame is skipped.
    virtual void Dispatch(int /*kernel*/) {}
    virtual bool RefreshComputeBufferInformation(int kernel, eng::ComputeShader& cs);
    virtual bool SetCsInformation(eng::ComputeShader& /*cs*/) { return false; }
    virtual void ReleaseBuffer() {}
    virtual void DrawGizmosFunc();
    virtual void CSDispatchCallBack() {}
    virtual void TransformAgentInfoToCSArg() {}

    void RebuildClusterInfo();
    void RefreshClusterInfo();
    void ResetClusterBuffer();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The debug colour of a read-back cell.
    virtual glm::vec4 cellColor(const glm::vec4& /*cell*/, const glm::vec4& previous) const { return previous; }
    std::vector<glm::vec4> m_debugCells;
};

// Sorts the point lights into the cells (kernel groups width x height).
class PointLightClusterArea : public WorldSpaceClusterArea {
public:
    std::shared_ptr<eng::GpuBuffer> pointLightInfoBuffer;
    std::vector<glm::vec4> clusterArray;
    std::vector<CPointLightInfo> tempArray;

    void Dispatch(int kernel) override;
    bool RefreshComputeBufferInformation(int kernel, eng::ComputeShader& cs) override;
    bool SetCsInformation(eng::ComputeShader& cs) override;
    void ReleaseBuffer() override;
    void CSDispatchCallBack() override;
    void TransformAgentInfoToCSArg() override;

protected:
    void onEnable() override;
    void onDisable() override;
    glm::vec4 cellColor(const glm::vec4& cell, const glm::vec4& previous) const override;
};

// On a grid that follows the main point light, where the obstructers block it (kernel groups
// (width / 16 + 1) x (height / 16 + 1)). Template field: "pointLightShadowAtten".
class PointLightObstructClusterArea : public WorldSpaceClusterArea {
public:
    float pointLightShadowAtten = 0.25f;
    std::shared_ptr<eng::GpuBuffer> objectInfoBuffer, aabbInfoBuffer;
    std::vector<glm::vec4> clusterArray, obstructCallbackArray, circleObstructsArray, aabbObstructsArray;
    int circleObstructsCount = 0;
    int aabbObstructsCount = 0;

    void Dispatch(int kernel) override;
    bool RefreshComputeBufferInformation(int kernel, eng::ComputeShader& cs) override;
    bool SetCsInformation(eng::ComputeShader& cs) override;
    void ReleaseBuffer() override;
    void DrawGizmosFunc() override;
    void CSDispatchCallBack() override;
    void TransformAgentInfoToCSArg() override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    glm::vec4 cellColor(const glm::vec4& cell, const glm::vec4& previous) const override;
};

} // namespace ClusterRender
