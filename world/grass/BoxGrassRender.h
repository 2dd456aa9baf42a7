#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Image.h"
#include "world/scatter/AreaInstanceRender.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class ComputeShader;
class GpuBuffer;
} // namespace eng

// Grass tufts on a maxWidthCount x maxWidthCount grid over a box, kept where the noise picture
// is bright enough, each with a fixed turn; agents of the cluster registry's plain kind push it
// through a cell grid that the kernel "CSMain" updates each frame. Template fields as the
// instanced area's, and "m_Bounds" ({"center", "size"}), "maxWidthCount", "grassThreshold",
// "_NoiseInfo", "_NoiseMap_ST", "seedPic" (a picture name, read on the CPU),
// "enableGrassInteractive", "m_cs" (a compute shader name), "clusterWidth", "valueRange",
// "fadeSpeed".
class BoxGrassRender : public AreaInstanceRender {
public:
    eng::Bounds m_Bounds = BoundsOf(glm::vec3(0.f), glm::vec3(1.f));
    int maxWidthCount = 42;
    float grassThreshold = 0.5f;
    glm::vec4 _NoiseInfo{0.5f, 0.5f, 1.f, 0.f};
    glm::vec4 _NoiseMap_ST{1.f, 1.f, 0.f, 0.f};
    std::optional<eng::Image> seedPic;
    bool enableGrassInteractive = false;
    std::shared_ptr<eng::ComputeShader> m_cs;
    float clusterWidth = 1.f;
    bool ifGrawClusterGizmos = false;
    float valueRange = 1.f;
    float fadeSpeed = 0.5f;
    std::shared_ptr<eng::GpuBuffer> clusterBuffer, objectsBuffer;
    int kernalIndex = -1;
    int height = 0, width = 0;
    glm::vec4 GizmosColor{0.f, 1.f, 0.f, 0.3f};
    float grassYPos = 0.f;
    std::vector<glm::mat4> posList;
    std::vector<glm::vec4> frameObjectsBuffer;
    // The seed each candidate's turn was drawn with, in placement order (tests read it).
    std::vector<uint64_t> seeds;

    glm::vec3 boundsCenterPos() const;
    void ComputeObjectPos();
    void RebuildClusterInfo();
    void RefreshComputeBufferInformation();
    float GetNoisResult(float xPos, float yPos, int pixelX = 0, int pixelY = 0) const;
    static float ShaderSmoothstep(float edge0, float edge1, float value);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;
};
