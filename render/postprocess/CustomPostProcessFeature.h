#pragma once
#include "engine/gfx/RenderFeature.h"
#include "render/postprocess/CustomPostProcessPass.h"

#include <memory>

namespace eng {
class Material;
}

// A full-screen material effect before post-processing, listed in the renderer asset as
// "CustomPostProcessFeature" with its "name" and "targetMat" (a material name). Its pass runs
// only while CustomPostProcessPass::cPostProcessStateDic switches the name on.
class CustomPostProcessFeature : public eng::RenderFeature {
public:
    std::shared_ptr<eng::Material> targetMat;
    std::unique_ptr<CustomPostProcessPass> m_CustomPostProcessPass;

    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
};
