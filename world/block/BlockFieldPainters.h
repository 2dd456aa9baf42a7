#pragma once
#include "engine/gfx/Image.h"
#include "engine/object/Component.h"
#include "world/block/InstanceBatches.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace eng {
class Material;
class Mesh;
} // namespace eng

// A stepped pit of concentric rectangular block rings, each one block lower and smaller than
// the last; owns the batching helpers. Template fields: "width", "height", "maxLength",
// "blockWidth", "m_mat", "m_mesh".
class GPU_InstancePainter : public eng::Component {
public:
    int width = 10;
    int height = 10;
    int maxLength = 30;
    float blockWidth = 5.f;
    std::shared_ptr<eng::Material> m_mat;
    std::shared_ptr<eng::Mesh> m_mesh;
    MatrixBatches drawListAssemble;
    MatrixList drawList;
    std::array<glm::ivec2, 4> dir{glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(-1, 0), glm::ivec2(0, -1)};

    // Cuts the list in order into batches of at most 1023.
    static void ReAssemble(const MatrixList& list, MatrixBatches& batches);
    // One instanced draw of sub-mesh 0 per non-empty batch; nothing without material, mesh or
    // batches. Draws into the drawer when one is given. The draws made.
    static int SafeDraw(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh,
                        const MatrixBatches& batches, InstanceBatchDrawer* drawer = nullptr);

    // Lays the rings out (on enabling).
    void Paint();
    const InstanceBatchDrawer& drawer() const { return m_drawer; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    InstanceBatchDrawer m_drawer;
};

// Walls a square field with block columns of noise-driven height around a free centre, with up
// to four corridors through the wall. Template fields: "seed", "moveableWidth",
// "moveableHeigh", "maxWidth", "maxHeigh", "blockLength", "maxHeighCount", "m_mat", "m_mesh",
// "seedPic" (a texture name, read on the CPU), "_NoiseInfo", "_NoiseMap_ST", "blockMapState".
class VolumRandomMap : public eng::Component {
public:
    int seed = 0;
    float moveableWidth = 22.f, moveableHeigh = 22.f;
    float maxWidth = 44.f, maxHeigh = 44.f;
    float blockLength = 2.f;
    int maxHeighCount = 3;
    std::shared_ptr<eng::Material> m_mat;
    std::shared_ptr<eng::Mesh> m_mesh;
    std::optional<eng::Image> seedPic;
    glm::vec4 _NoiseInfo{0.5f, 0.5f, 1.f, 1.f};
    glm::vec4 _NoiseMap_ST{0.05f, 0.05f, 1.f, 1.f};
    glm::vec4 blockMapState{1.f, 1.f, 1.f, 1.f};
    int heighCount = 0, widthCount = 0;
    int moveableHeighCount = 0, moveableWidthCount = 0;
    MatrixBatches drawListAssemble;
    MatrixList drawList;

    void RefreshData();
    glm::vec3 AddBlock(const glm::mat4& transformLTW, int x, int y, int z);
    float GetNoisResult(float xPos, float yPos) const;
    static float ShaderSmoothstep(float edge0, float edge1, float value);
    // Whether cell (i, j) lies in the free centre.
    bool IsFree(int i, int j) const;
    const InstanceBatchDrawer& drawer() const { return m_drawer; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    InstanceBatchDrawer m_drawer;
};
