#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace eng {
class Camera;
class Material;
class RendererAsset;
class Texture;
} // namespace eng

// Captures a box-shaped area once from straight above, when enabled, with an orthographic
// camera into a texture (runtimeAreaBuffer). The capture camera uses its own renderer
// configuration, added to the pipeline's renderer list for the capture and removed afterwards.
// Template fields: "mbounds" ({"center", "size"} in the object's space), "renderLayer" (mask or
// layer list), "resolution", "topDownRenderData" (a renderer asset name), "mat_renderArea" (a
// material name, given "areaMaxHeigh").
class GPU_ClusterUnitDriver : public eng::Component {
public:
    struct Box {
        glm::vec3 center{0.f};
        glm::vec3 size{1.f};
        glm::vec3 extents() const { return size * 0.5f; }
        glm::vec3 min() const { return center - extents(); }
    };
    static constexpr float CLIP_PADDING = 1.0f;
    static constexpr const char* renderDataListFieldName = "m_RendererDataList";

    Box mbounds;
    uint32_t renderLayer = 0xffffffffu;
    int resolution = 1024;
    std::shared_ptr<const eng::RendererAsset> topDownRenderData;
    std::shared_ptr<eng::Material> mat_renderArea;
    std::shared_ptr<eng::Texture> runtimeAreaBuffer;
    eng::Ref<eng::Camera> topDownCamera;

    void BuildAreaBuffer();
    void SetupRenderer();
    void RenderToAreaBuffer();
    glm::vec3 GetWorldPos(const glm::vec3& local) const;

    static void AddRendererToPipeline(const std::shared_ptr<const eng::RendererAsset>& data);
    static void RemoveRendererFromPipeline(const std::shared_ptr<const eng::RendererAsset>& data);
    // (x and z of the box minimum in world space, 1 / box size x, 0).
    static glm::vec4 BoundsToUV(const Box& box, const eng::Transform& transform);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override { BuildAreaBuffer(); }
};
