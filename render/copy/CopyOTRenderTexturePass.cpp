#include "render/copy/CopyOTRenderTexturePass.h"

#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/ShaderGlobals.h"

#include <memory>

CopyOTRenderTexturePass::CopyOTRenderTexturePass(float rtScale) : RenderPass(kEvent), rt_scale(rtScale) {}

void CopyOTRenderTexturePass::setup(eng::RenderContext& ctx) {
    eng::RenderTarget* target = ctx.target();
    m_RTDescriptor.width = target->width();
    m_RTDescriptor.height = target->height();
    m_RTDescriptor.colorFormat = target->colorFormat().value_or(eng::TextureFormat::RGBA8);
    m_RTDescriptor.depth = target->hasDepth();
}

void CopyOTRenderTexturePass::execute(eng::RenderContext& ctx) {
    eng::RenderTarget* camera = ctx.target();
    if (!camera || !camera->colorTexture()) return;
    // The frame's copy, colour only: the camera's depth stays where it is.
    m_otRT = ctx.getTemporary(m_RTDescriptor.width, m_RTDescriptor.height, false, m_RTDescriptor.colorFormat);
    ctx.setTarget(m_otRT);
    ctx.clear(true, false, glm::vec4(0.f, 0.f, 0.f, 1.f));
    ctx.blit(camera->colorTexture().get(), m_otRT);
    eng::ShaderGlobals::setTexture("_OpaqueTransparentRT", m_otRT->colorTexture());
    if (action_capturing) {
        // Copied first: the callback clears the slot itself, which destroys what it runs.
        ScreenCaptureHook::Action hook = action_capturing;
        hook(ctx, ctx.camera(), *camera, m_RTDescriptor, rt_scale);
    }
    ctx.setTarget(nullptr);
}

void CopyOTRenderTexturePass::frameCleanup(eng::RenderContext&) {
    // The temporary goes back to the pool with the camera's frame.
    if (m_otRT) eng::ShaderGlobals::setTexture("_OpaqueTransparentRT", nullptr);
    m_otRT = nullptr;
}
