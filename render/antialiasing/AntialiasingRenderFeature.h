#pragma once
#include "engine/gfx/RenderFeature.h"
#include "render/antialiasing/AntialiasingRenderPass.h"

#include <memory>

// The anti-aliasing feature of the renderer asset ("AntialiasingRenderFeature", field
// "aa_quality" 0..4). The graphics settings set its preset through instance; the pass takes
// it every frame.
class AntialiasingRenderFeature : public eng::RenderFeature {
public:
    // The feature last created or used for a camera.
    static AntialiasingRenderFeature* instance;

    Quality aa_quality = Quality::Default;
    std::unique_ptr<AntialiasingRenderPass> m_pass;

    ~AntialiasingRenderFeature() override;
    void load(const nlohmann::json& fields) override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;
};
