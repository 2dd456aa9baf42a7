#pragma once
#include "engine/gfx/RenderPass.h"

#include <memory>

namespace eng {
class Material;
class RenderTarget;
} // namespace eng

// After the sky, copies the camera's depth into one depth texture kept for the process
// ("m_FrameDepthTexture", also the global of that name). It is made at the size of the first
// camera that runs the pass and never resized: later cameras are drawn scaled into it.
class FrameDepthCopyRenderPass : public eng::RenderPass {
public:
    static constexpr const char* m_ProfilerTag = "FrameDepthCopyRenderPass";
    FrameDepthCopyRenderPass();

    std::shared_ptr<eng::Material> m_CopyDepthMat;
    void Setup(std::shared_ptr<eng::Material> material) { m_CopyDepthMat = std::move(material); }

    // The process's depth copy, or none before the first camera ran the pass.
    static eng::RenderTarget* frameDepthTexture();
    // Tests: forget it.
    static void Reset();

    void setup(eng::RenderContext& ctx) override;
    void execute(eng::RenderContext& ctx) override;
};
