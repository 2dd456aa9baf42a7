#pragma once
#include "engine/gfx/RenderFeature.h"

#include <memory>
#include <string>

namespace eng {
class Material;
}
class FrameDepthCopyRenderPass;

// Queues the depth copy for every camera (render feature "FrameDepthCopyRenderFeature";
// renderer asset field "copyDepthPS": the depth-copy shader). Its material is made from the
// shader on the first frame and kept.
class FrameDepthCopyRenderFeature : public eng::RenderFeature {
public:
    std::string copyDepthPS = "Hidden/CopyDepth";
    std::shared_ptr<eng::Material> m_CopyDepthMaterial;

    FrameDepthCopyRenderFeature();
    ~FrameDepthCopyRenderFeature() override;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<FrameDepthCopyRenderPass> m_pass;
};
