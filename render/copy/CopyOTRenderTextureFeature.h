#pragma once
#include "engine/gfx/RenderFeature.h"

#include <memory>

class CopyOTRenderTexturePass;

// Queues the colour copy pass for every camera (render feature "CopyOTRenderTextureFeature";
// renderer asset field "rt_scale", 1 by default: the scale handed to the capture hook).
class CopyOTRenderTextureFeature : public eng::RenderFeature {
public:
    float rt_scale = 1.f;

    CopyOTRenderTextureFeature();
    ~CopyOTRenderTextureFeature() override;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<CopyOTRenderTexturePass> m_pass;
};
