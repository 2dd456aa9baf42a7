/*
 * Render features that draw a layer at reduced size and blend it back, plus two that copy the
 * camera colour and blit it back through a material. The draw and blend features meet only in the
 * LowResolutionPPTool singleton: the draw side fills its descriptor, target and lastDrawn, and the
 * blend side supplies the scan shader and reads the target and the count. The draw must therefore
 * run before the blend, which the default events AfterOpaques and AfterOpaques + 1 arrange. Each
 * frame addPasses refreshes the pass's borrowed pointers and queues it; the feature keeps
 * ownership.
 */
#include "render/lowres/LowResolutionFeatures.h"

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/resource/Fields.h"
#include "render/lowres/LowResolutionPPTool.h"
#include "render/objects/FeatureFields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

ENG_REGISTER_RENDER_FEATURE(LowResolutionRenderFeature, "LowResolutionRenderFeature");
ENG_REGISTER_RENDER_FEATURE(CopyLowResolutionRTFeature, "CopyLowResolutionRTFeature");
ENG_REGISTER_RENDER_FEATURE(AfterOpaqueLowResolutionFeature, "AfterOpaqueLowResolutionFeature");
ENG_REGISTER_RENDER_FEATURE(ApplyTextureToLowResolutionFeature, "ApplyTextureToLowResolutionFeature");

namespace {
bool sceneView(const eng::RenderContext& ctx) { return FeatureFields::sceneView(ctx.camera()); }

// The camera's target as the tool keeps it.
LowResolutionDescriptor cameraDescriptor(const eng::RenderContext& ctx) {
    // The default colour format stays when the context has no target or the target has no colour.
    LowResolutionDescriptor d;
    d.width = ctx.width();
    d.height = ctx.height();
    // A depth above 0 marks the descriptor as filled; SetTemporaryRT does nothing without it.
    d.volumeDepth = 1;
    if (eng::RenderTarget* t = ctx.target())
        if (auto f = t->colorFormat()) d.colorFormat = *f;
    return d;
}
} // namespace

// ---- draw into the low-resolution target

void LowResolutionRenderPass::setup(eng::RenderContext& ctx) {
    // The target is asked for here, so the scan (every few requests) reads earlier frames.
    m_target = LowResolutionPPTool::Instance().GetRT();
    (void)ctx;
}

void LowResolutionRenderPass::execute(eng::RenderContext& ctx) {
    if (!m_target) return;
    ctx.setTarget(m_target);
    ctx.clear(true, true, glm::vec4(0.f, 0.f, 0.f, 1.f));
    eng::DrawFilter filter;
    filter.lightModes = {"LowResolution"};
    filter.layerMask = layerMask;
    // The blend pass reads this count and skips its work when it is 0.
    LowResolutionPPTool::Instance().lastDrawn = ctx.drawRenderers(filter, eng::DrawSort::Opaque);
    ctx.setTarget(nullptr);
}

void LowResolutionRenderFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "LowResolutionRenderFeature");
    fields.get("mFrameCount", mFrameCount);
    fields.get("downSampleFactor", downSampleFactor);
    fields.get("lengthRT", lengthRT);
    fields.get("m_RenderPassEvent", m_RenderPassEvent);
    fields.get("m_RenderPassEventOffset", m_RenderPassEventOffset);
    FeatureFields::layerMask(f, "m_LayerMask", m_LayerMask);
}

// The event sum and the mask reach the pass only here, so a later change to those fields needs
// another create().
void LowResolutionRenderFeature::create() {
    m_pass = std::make_unique<LowResolutionRenderPass>(m_RenderPassEvent + m_RenderPassEventOffset, m_LayerMask);
}

void LowResolutionRenderFeature::OnValidate() {
    create();
    LowResolutionPPTool& tool = LowResolutionPPTool::Instance();
    tool.mFrameCount = mFrameCount;
    tool.SetTemporaryRT(downSampleFactor, lengthRT);
}

void LowResolutionRenderFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (sceneView(ctx)) return;
    if (!m_pass) create();
    LowResolutionPPTool& tool = LowResolutionPPTool::Instance();
    // Stored before SetTemporaryRT, which divides this size in place and so needs the full camera
    // size first.
    tool.descriptor = cameraDescriptor(ctx);
    // Only a missing target is made here; an existing one is kept with its size.
    if (tool.RTNull()) tool.SetTemporaryRT(downSampleFactor, lengthRT);
    // A camera that sees nothing of the layer leaves the target and the scan alone.
    if (!FeatureFields::anyVisiblePass(ctx, "LowResolution")) {
        // The count of an earlier draw would otherwise remain, and the blend would lay an old
        // picture over this frame.
        tool.lastDrawn = 0;
        return;
    }
    m_pass->source = ctx.target();
    queue.push_back(m_pass.get());
}

// ---- blend it over the camera colour

void CopyLowResolutionRTPass::execute(eng::RenderContext& ctx) {
    if (!blendLowAndHighMat) return;
    LowResolutionPPTool& tool = LowResolutionPPTool::Instance();
    eng::RenderTarget* low = tool.m_currentRT();
    // An empty layer adds nothing: the blend is skipped.
    if (!low || tool.lastDrawn == 0) return;
    tool.SetMaterialInfo(*blendLowAndHighMat);
    // The blend hides the layer where the full-size scene is nearer.
    eng::RenderTarget* cam = source ? source : ctx.target();
    // Both depths are needed for the comparison: the camera's at full size and the layer's own.
    blendLowAndHighMat->setTexture("_CameraDepthTexture", cam ? cam->depthTexture() : nullptr);
    blendLowAndHighMat->setTexture("_LowResolutionDepth", low->depthTexture());
    // The layer is black, and so covers nothing, but where its objects are: the blend is drawn
    // only over them, widened by what the smaller layer's filtering spreads.
    std::vector<eng::Bounds> boxes;
    const auto& visible = ctx.visible();
    // visible() and visibleBounds() run in parallel, so one index gives an object and its box.
    for (size_t i = 0; i < visible.size(); ++i)
        if (FeatureFields::hasPass(*visible[i], "LowResolution")) boxes.push_back(ctx.visibleBounds()[i]);
    // The size ratio, rounded up: 1920 over 640 gives 2559 / 640 = 3, and 1000 over 333 gives 1332
    // / 333 = 4. Without a usable width it is 1.
    const int scale = cam && cam->width() > 0 && low->width() > 0 ? (cam->width() + low->width() - 1) / low->width() : 1;
    // The margin is two pixels plus two per step of the ratio, so a ratio of 3 widens the boxes by
    // 8.
    const eng::PixelRect over = ctx.boundsRect(boxes, 2 + 2 * std::max(scale, 1));
    if (!over.empty()) ctx.blit(low->colorTexture().get(), source, blendLowAndHighMat.get(), 0, over);
    // Both depth textures are taken off again so that the material does not carry them beyond this
    // pass.
    blendLowAndHighMat->setTexture("_CameraDepthTexture", nullptr);
    blendLowAndHighMat->setTexture("_LowResolutionDepth", nullptr);
}

void CopyLowResolutionRTFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "CopyLowResolutionRTFeature");
    fields.get("m_RenderPassEvent", m_RenderPassEvent);
    blendLowAndHighMat = FeatureFields::material(f, "blendLowAndHighMat");
    // A missing or non-string entry leaves the scan shader as it was.
    if (auto it = f.find("m_blendCS"); it != f.end() && it->is_string()) m_blendCS = eng::ComputeShader::load(it->get<std::string>());
}

void CopyLowResolutionRTFeature::create() { m_pass = std::make_unique<CopyLowResolutionRTPass>(m_RenderPassEvent); }

void CopyLowResolutionRTFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (sceneView(ctx)) return;
    if (!m_pass) create();
    // Until the tool has this shader, BlendAllRT returns at once and no scan happens.
    LowResolutionPPTool::Instance().m_cs = m_blendCS;
    m_pass->blendLowAndHighMat = blendLowAndHighMat;
    m_pass->source = ctx.target();
    queue.push_back(m_pass.get());
}

// ---- copy aside and blend back

void AfterOpaqueLowResolutionPass::setup(eng::RenderContext& ctx) {
    // A temporary of the camera's frame: it goes back to the pool when the frame ends.
    m_lowRT = ctx.getTemporary(ctx.width(), ctx.height(), false,
                               ctx.target() && ctx.target()->colorFormat() ? *ctx.target()->colorFormat()
                                                                            : eng::TextureFormat::RGBA8);
}

void AfterOpaqueLowResolutionPass::execute(eng::RenderContext& ctx) {
    if (!m_lowRT || !source || !source->colorTexture()) return;
    // The blend below writes to source, so it has to read from a copy: a texture cannot reliably
    // be sampled while it is being drawn into.
    ctx.blit(source->colorTexture().get(), m_lowRT);
    // Pass 0 goes with a material, -1 with none.
    ctx.blit(m_lowRT->colorTexture().get(), source, blendLowAndHighMat.get(), blendLowAndHighMat ? 0 : -1);
}

void AfterOpaqueLowResolutionFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "AfterOpaqueLowResolutionFeature");
    fields.get("m_RenderPassEventOffset", m_RenderPassEventOffset);
    blendLowAndHighMat = FeatureFields::material(f, "blendLowAndHighMat");
}

void AfterOpaqueLowResolutionFeature::create() {
    // baseEvent() is virtual, so the derived feature shares this code: the defaults give 300 + 1 =
    // 301 here and 250 + 0 = 250 there.
    m_pass = std::make_unique<AfterOpaqueLowResolutionPass>(baseEvent() + m_RenderPassEventOffset);
}

void AfterOpaqueLowResolutionFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (sceneView(ctx)) return;
    if (!m_pass) create();
    // Set again each frame, since the pass only borrows the target and the context may bring
    // another one.
    m_pass->source = ctx.target();
    m_pass->blendLowAndHighMat = blendLowAndHighMat;
    queue.push_back(m_pass.get());
}
