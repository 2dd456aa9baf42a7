#pragma once
#include "engine/gfx/RenderFeature.h"

#include <memory>

class CopyDepthToColorTexturePass;

// Queues the depth-to-colour pass for every camera (render feature "CopyDepthToColorTextureFeature").
class CopyDepthToColorTextureFeature : public eng::RenderFeature {
public:
    CopyDepthToColorTextureFeature();
    ~CopyDepthToColorTextureFeature() override;
    void create() override;
    void addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) override;

private:
    std::unique_ptr<CopyDepthToColorTexturePass> m_pass;
};
