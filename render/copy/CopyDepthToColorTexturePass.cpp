#include "render/copy/CopyDepthToColorTexturePass.h"

#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderTarget.h"

void CopyDepthToColorTexturePass::execute(eng::RenderContext& ctx) {
    eng::RenderTarget* camera = ctx.target();
    if (!camera || !camera->depthTexture() || !camera->colorTexture()) return;
    // Through a colour copy: the depth cannot be read while it is attached to the target drawn to.
    eng::RenderTarget* copy = ctx.getTemporary(camera->width(), camera->height(), false);
    ctx.blit(camera->depthTexture().get(), copy);
    ctx.setTarget(nullptr);
    ctx.clear(true, false, glm::vec4(0.f, 0.f, 0.f, 1.f));
    ctx.blit(copy->colorTexture().get(), nullptr);
}
