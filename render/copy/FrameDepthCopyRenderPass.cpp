#include "render/copy/FrameDepthCopyRenderPass.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderGlobals.h"

namespace {
std::unique_ptr<eng::RenderTarget>& depthCopy() {
    static std::unique_ptr<eng::RenderTarget> rt;
    return rt;
}
} // namespace

FrameDepthCopyRenderPass::FrameDepthCopyRenderPass() : RenderPass(eng::PassEvent::AfterSky) {}

eng::RenderTarget* FrameDepthCopyRenderPass::frameDepthTexture() { return depthCopy().get(); }
void FrameDepthCopyRenderPass::Reset() { depthCopy().reset(); }

void FrameDepthCopyRenderPass::setup(eng::RenderContext& ctx) {
    event = eng::PassEvent::AfterSky;
    // The camera's own depth format (32 bits, stencil included), so the copy is a copy of the storage.
    if (!depthCopy()) {
        const eng::RenderTarget* camera = ctx.target();
        const eng::TextureFormat format = camera && camera->depthTexture() ? camera->depthTexture()->format()
                                                                           : eng::TextureFormat::Depth24Stencil8;
        depthCopy() = std::make_unique<eng::RenderTarget>(ctx.width(), ctx.height(), std::nullopt, format,
                                                          "m_FrameDepthTexture");
    }
}

void FrameDepthCopyRenderPass::execute(eng::RenderContext& ctx) {
    eng::RenderTarget* copy = depthCopy().get();
    eng::RenderTarget* camera = ctx.target();
    if (!copy || !camera || !camera->depthTexture() || !m_CopyDepthMat) return;
    for (const char* kw : {"_DEPTH_MSAA_2", "_DEPTH_MSAA_4", "_DEPTH_MSAA_8"}) m_CopyDepthMat->disableKeyword(kw);
    // Our projections are never flipped into a texture.
    eng::ShaderGlobals::setVector("_ScaleBiasRT", glm::vec4(1.f, 0.f, 1.f, 1.f));
    // A copy of the storage when the depth formats agree (nothing is shaded), else the copy
    // material's full-screen draw, which reads the depth by itself ("_MainTex" is only a
    // stand-in source).
    if (!eng::RenderTarget::copyDepth(*camera, *copy)) {
        m_CopyDepthMat->setTexture("_CameraDepthTexture", camera->depthTexture());
        ctx.blit(camera->depthTexture().get(), copy, m_CopyDepthMat.get());
        m_CopyDepthMat->setTexture("_CameraDepthTexture", nullptr);
    }
    eng::ShaderGlobals::setTexture("m_FrameDepthTexture", copy->depthTexture());
    ctx.setTarget(nullptr);
}
