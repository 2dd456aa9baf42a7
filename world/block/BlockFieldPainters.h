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

// Blocks drawn as pre-cut batches of one mesh through a drawer of its own ("m_mat", "m_mesh"):
// hidden while the component is disabled, released with it.
class BlockBatchPainter : public eng::Component {
public:
    std::shared_ptr<eng::Material> m_mat;
    std::shared_ptr<eng::Mesh> m_mesh;
    MatrixBatches drawListAssemble;
    MatrixList drawList;

    const InstanceBatchDrawer& drawer() const { return m_drawer; }

protected:
    void onDisable() override { m_drawer.hide(); }
    void onDestroy() override { m_drawer.release(); }

    InstanceBatchDrawer m_drawer;
};

// A stepped pit of concentric rectangular block rings, each one block lower and smaller than
// the last; owns the batching helpers. Template fields: "width", "height", "maxLength",
// "blockWidth", "m_mat", "m_mesh".
class GPU_InstancePainter : public BlockBatchPainter {
public:
    int width = 10;
    int height = 10;
    int maxLength = 30;
    float blockWidth = 5.f;
    std::array<glm::ivec2, 4> dir{glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(-1, 0), glm::ivec2(0, -1)};

    // Cuts the list in order into batches of at most 1023.
    static void ReAssemble(const MatrixList& list, MatrixBatches& batches);
    // One instanced draw of sub-mesh 0 per non-empty batch; nothing without material, mesh or
    // batches. Draws into the drawer when one is given. The draws made.
    static int SafeDraw(const std::shared_ptr<eng::Material>& mat, const std::shared_ptr<eng::Mesh>& mesh,
                        const MatrixBatches& batches, InstanceBatchDrawer* drawer = nullptr);

    // Lays the rings out (on enabling).
    void Paint();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};

// Walls a square field with block columns of noise-driven height around a free centre, with up
// to four corridors through the wall. Template fields: "seed", "moveableWidth",
// "moveableHeigh", "maxWidth", "maxHeigh", "blockLength", "maxHeighCount", "m_mat", "m_mesh",
// "seedPic" (a texture name, read on the CPU), "_NoiseInfo", "_NoiseMap_ST", "blockMapState".
class VolumRandomMap : public BlockBatchPainter {
public:
    int seed = 0;
    float moveableWidth = 22.f, moveableHeigh = 22.f;
    float maxWidth = 44.f, maxHeigh = 44.f;
    float blockLength = 2.f;
    int maxHeighCount = 3;
    std::optional<eng::Image> seedPic;
    glm::vec4 _NoiseInfo{0.5f, 0.5f, 1.f, 1.f};
    glm::vec4 _NoiseMap_ST{0.05f, 0.05f, 1.f, 1.f};
    glm::vec4 blockMapState{1.f, 1.f, 1.f, 1.f};
    int heighCount = 0, widthCount = 0;
    int moveableHeighCount = 0, moveableWidthCount = 0;

    void RefreshData();
    glm::vec3 AddBlock(const glm::mat4& transformLTW, int x, int y, int z);
    float GetNoisResult(float xPos, float yPos) const;
    static float ShaderSmoothstep(float edge0, float edge1, float value);
    // Whether cell (i, j) lies in the free centre.
    bool IsFree(int i, int j) const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};
