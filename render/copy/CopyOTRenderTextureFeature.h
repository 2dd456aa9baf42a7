#pragma once
#include "engine/gfx/RenderFeature.h"
#include "render/pipeline/RenderFeatureConfig.h"

#include <memory>

class CopyOTRenderTexturePass;

// Queues the colour copy pass for every camera (render feature "CopyOTRenderTextureFeature").
class CopyOTRenderTextureFeature : public eng::RenderFeature {
public:
    // The scale handed to the capture hook.
    float rt_scale = 1.f;

    CopyOTRenderTextureFeature();
    ~CopyOTRenderTextureFeature() override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<CopyOTRenderTexturePass> m_pass;
};

// Its entry in the renderer asset: {"type": "CopyOTRenderTextureFeature", "rt_scale": 1}.
class CopyOTRenderTextureFeatureConfig : public RenderFeatureConfig {
public:
    float rt_scale = 1.f;
    void read(const eng::Fields& f) override;
    std::unique_ptr<eng::RenderFeature> CreateFeature() const override;
};
