#pragma once
#include "engine/gfx/RenderFeature.h"
#include "render/pipeline/RenderFeatureConfig.h"

#include <memory>
#include <string>

namespace eng {
class Material;
}
class FrameDepthCopyRenderPass;

// Queues the depth copy for every camera (render feature "FrameDepthCopyRenderFeature"); its
// material is made from the depth-copy shader on the first frame and kept.
class FrameDepthCopyRenderFeature : public eng::RenderFeature {
public:
    std::string copyDepthPS = "Hidden/CopyDepth";
    std::shared_ptr<eng::Material> m_CopyDepthMaterial;

    FrameDepthCopyRenderFeature();
    ~FrameDepthCopyRenderFeature() override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<FrameDepthCopyRenderPass> m_pass;
};

// Its entry in the renderer asset: {"type": "FrameDepthCopyRenderFeature", "copyDepthPS": shader}.
class FrameDepthCopyRenderFeatureConfig : public RenderFeatureConfig {
public:
    std::string copyDepthPS = "Hidden/CopyDepth";
    void read(const eng::Fields& f) override;
    std::unique_ptr<eng::RenderFeature> CreateFeature() const override;
};
