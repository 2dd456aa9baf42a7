/*
 * Holds four render features that either draw extra objects chosen by light mode or rework the
 * camera's image. Each feature follows one path: load reads its settings, create builds the pass
 * from them, and addPasses creates the pass if needed and queues a raw pointer to it, so the
 * feature must outlive the queue's use of that pointer. Numbers handed to a pass constructor stay
 * as they were at creation, while targets and sizes are taken again from the context for each
 * camera. The passes that need a camera target keep it from Setup and return early in execute when
 * there is none.
 */
#include "render/objects/ObjectPasses.h"

#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/objects/FeatureFields.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_RENDER_FEATURE(RenderAddObjectFeature, "RenderAddObjectFeature");
ENG_REGISTER_RENDER_FEATURE(RenderOutlineFeature, "RenderOutlineFeature");
ENG_REGISTER_RENDER_FEATURE(CustomRenderObjectFeature, "CustomRenderObjectFeature");
ENG_REGISTER_RENDER_FEATURE(AdditionOutlineRenderFeature, "AdditionOutlineRenderFeature");
ENG_REGISTER_COMPONENT(OutlineVolume, "OutlineVolume");

// ---- additive objects

void RenderAddObjectPass::Setup(eng::RenderContext& ctx) {
    // The casts drop the fraction: 1285 pixels at a scale of 0.5 give 642.5, so 642.
    m_RTDescriptor = glm::ivec2(static_cast<int>(static_cast<float>(ctx.width()) * rt_scale),
                                static_cast<int>(static_cast<float>(ctx.height()) * rt_scale));
    source = ctx.target();
    m_ShaderTagIdList = {"AddLightMode"};
    m_FilteringSettings = eng::DrawFilter{};
    m_FilteringSettings.lightModes = m_ShaderTagIdList;
    // Starting one past the last opaque queue leaves opaque objects out, even those that have an
    // "AddLightMode" pass.
    m_FilteringSettings.queueMin = eng::DrawFilter::kOpaqueMax + 1;
    m_FilteringSettings.queueMax = 5000;
    // While the shader isn't found, the lookup is tried again at the next Setup; until then
    // execute draws the objects but skips the blend.
    if (!mat_add)
        if (auto shader = eng::Shader::find("Veyl/AddBlender")) mat_add = std::make_shared<eng::Material>(shader, "AddBlender");
}

void RenderAddObjectPass::execute(eng::RenderContext& ctx) {
    if (FeatureFields::sceneView(ctx.camera()) || !source) return;
    // Nothing to add: the copy and the blend would leave the image as it is.
    if (!FeatureFields::anyVisiblePass(ctx, "AddLightMode")) return;
    addModeObjectsRT = ctx.getTemporary(m_RTDescriptor.x, m_RTDescriptor.y, true);
    // Our targets own their depth: the scene's depth is copied in, then kept.
    if (!m_copyDepth)
        if (auto m = eng::Material::load("Material/CopyDepthForAddObjects")) m_copyDepth = std::make_shared<eng::Material>(*m);
    // The clear has to come before the depth copy, because clearing later would wipe the copied
    // depth and hidden objects would show through the scene.
    ctx.setTarget(addModeObjectsRT);
    ctx.clear(true, true, glm::vec4(0.f, 0.f, 0.f, 1.f));
    // At a scale of 1 the two depths can match and take the direct copy; at 0.5 a 1920-pixel-wide
    // scene meets a 960-pixel-wide target and needs the material.
    const auto& from = source->depthTexture();
    const auto& into = addModeObjectsRT->depthTexture();
    if (from && into && from->width() == into->width() && from->height() == into->height() &&
        from->format() == into->format()) {
        // One size and format: the storage is copied, nothing shaded.
        eng::Texture::copyPixels(*from, *into, 0, 0);
    } else if (m_copyDepth && from) {
        // The material reads the scene's depth as a texture, which copes with a different size or
        // format. With neither a match nor a material, the target keeps its cleared depth.
        m_copyDepth->setTexture("_CameraDepthTexture", source->depthTexture());
        m_copyDepth->setVector("_ScaleBiasRT", glm::vec4(1.f, 0.f, 1.f, 1.f));
        ctx.blit(source->depthTexture().get(), addModeObjectsRT, m_copyDepth.get());
        // Drops the reference, so that the pass's own material doesn't hold the scene's depth
        // between frames.
        m_copyDepth->setTexture("_CameraDepthTexture", nullptr);
    }
    // Bound again so that the draw doesn't depend on which target the depth step left bound.
    ctx.setTarget(addModeObjectsRT);
    ctx.drawRenderers(m_FilteringSettings, eng::DrawSort::Transparent);
    // The target is black but where the objects are, and black adds nothing: the sum is drawn
    // only over them (widened by what the scaled target's filtering spreads).
    std::vector<eng::Bounds> boxes;
    // The visible renderers and their bounds are parallel lists: index i means the same object in
    // both.
    const auto& visible = ctx.visible();
    for (size_t i = 0; i < visible.size(); ++i)
        if (FeatureFields::hasPass(*visible[i], "AddLightMode")) boxes.push_back(ctx.visibleBounds()[i]);
    // A smaller scale spreads each texel over more screen pixels, so the margin grows: 4 pixels at
    // a scale of 1, 6 at 0.5 and 10 at 0.25. The floor of 0.01 prevents a division by zero and
    // limits the margin to 202.
    const int margin = 2 + static_cast<int>(std::ceil(2.f / std::max(rt_scale, 0.01f)));
    const eng::PixelRect over = ctx.boundsRect(boxes, margin);
    if (mat_add && !over.empty()) ctx.blit(addModeObjectsRT->colorTexture().get(), source, mat_add.get(), -1, over);
    // Hands the camera's target back, so that later passes don't draw into the temporary one.
    ctx.setTarget(source);
}

void RenderAddObjectPass::frameCleanup(eng::RenderContext&) {
    // The context gives its temporaries back when the camera is done.
}

void RenderAddObjectFeature::load(const nlohmann::json& f) { eng::Fields(f, "RenderAddObjectFeature").get("rt_scale", rt_scale); }
// The scale is copied here, so load must come first; changing the feature's value later doesn't
// reach an existing pass.
void RenderAddObjectFeature::create() { m_pass = std::make_unique<RenderAddObjectPass>(rt_scale); }
void RenderAddObjectFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    m_pass->Setup(ctx);
    queue.push_back(m_pass.get());
}

// ---- outlines

void RenderOutlineFeature::RenderOutlinePass::execute(eng::RenderContext& ctx) {
    // Only the light mode is narrowed; the filter's other limits keep their defaults.
    eng::DrawFilter f;
    f.lightModes = {tag};
    ctx.drawRenderers(f, eng::DrawSort::Opaque);
}

void RenderOutlineFeature::load(const nlohmann::json& f) {
    eng::Fields(f, "RenderOutlineFeature").get("renderPassEvent", featureSetting.renderPassEvent);
}
void RenderOutlineFeature::create() { m_pass = std::make_unique<RenderOutlinePass>(featureSetting.renderPassEvent); }
void RenderOutlineFeature::addPasses(eng::RenderContext&, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    queue.push_back(m_pass.get());
}

// ---- objects of chosen tags

void CustomRenderObjectPass::setup(eng::RenderContext&) {
    // Rebuilt at each setup, so edits to the shared list take effect at the next one. A null list
    // leaves no tags, and execute then draws nothing.
    m_ShaderTagIdList.clear();
    if (lightModeTagsList) m_ShaderTagIdList = *lightModeTagsList;
    m_FilteringSettings = eng::DrawFilter{};
    m_FilteringSettings.lightModes = m_ShaderTagIdList;
    m_FilteringSettings.layerMask = targetLayerMask;
}

void CustomRenderObjectPass::execute(eng::RenderContext& ctx) {
    // Reset before the early returns, so a skipped frame reports 0 and not the count of an earlier
    // one.
    lastDrawn = 0;
    if (!ifRenderInScene && FeatureFields::sceneView(ctx.camera())) return;
    // No tags draws nothing (an empty filter would mean the forward passes).
    if (m_ShaderTagIdList.empty()) return;
    lastDrawn = ctx.drawRenderers(m_FilteringSettings, eng::DrawSort::None);
}

void CustomRenderObjectFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "CustomRenderObjectFeature");
    fields.get("m_RenderPassEvent", m_RenderPassEvent);
    fields.get("ifRenderInScene", ifRenderInScene);
    std::vector<std::string> tags;
    // The tags are written into the existing vector instead of a new one, because a pass already
    // made holds the same pointer and would otherwise keep the old list.
    if (fields.get("lightModeTagsList", tags)) *lightModeTagsList = tags;
    // Without the field the mask keeps its default of all 32 bits, so no layer is left out.
    FeatureFields::layerMask(f, "targetLayerMask", targetLayerMask);
}
void CustomRenderObjectFeature::create() {
    m_pass = std::make_unique<CustomRenderObjectPass>(m_RenderPassEvent, ifRenderInScene, lightModeTagsList, targetLayerMask);
}
void CustomRenderObjectFeature::addPasses(eng::RenderContext&, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    queue.push_back(m_pass.get());
}

// ---- outline of the whole image

void AdditionOutlineRenderPass::Setup(eng::RenderContext& ctx, std::shared_ptr<eng::Material> material, int ev) {
    // The constructor sets no event, so it has to be given here, before the pass is queued.
    event = ev;
    m_texDes = glm::ivec2(ctx.width(), ctx.height());
    m_Descriptor = ctx.target();
    outlineMaterial = std::move(material);
}

void AdditionOutlineRenderPass::execute(eng::RenderContext& ctx) {
    if (!m_Descriptor || !m_Descriptor->colorTexture()) return;
    // A factor below 1 in the asset would divide by zero: it counts as 1.
    const int f = std::max(1, DownSamplyingFactor);
    // Integer division: 1920 by 1080 with a factor of 4 gives 480 by 270. A side shorter than the
    // factor would come to 0, so it is raised to 1.
    const glm::ivec2 size = glm::max(m_texDes / f, glm::ivec2(1));
    eng::RenderTarget* outline = ctx.getTemporary(size.x, size.y, false);
    // Filtering smooths the reduced image when it is stretched back to full size.
    outline->colorTexture()->setFilter(true);
    lastOutlineSize = size;
    // Without a material this is a plain copy, so the image is still scaled down and back up, just
    // not shaded.
    ctx.blit(m_Descriptor->colorTexture().get(), outline, outlineMaterial.get(), outlineMaterial ? 0 : -1);
    ctx.blit(outline->colorTexture().get(), m_Descriptor);
}

void AdditionOutlineRenderFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "AdditionOutlineRenderFeature");
    fields.get("m_renderPassEvent", m_renderPassEvent);
    outlineMaterial = FeatureFields::material(f, "outlineMaterial");
    combineMaterial = FeatureFields::material(f, "combineMaterial");
    fields.get("DownSamplyingFactor", DownSamplyingFactor);
    fields.get("OutlineColor", OutlineColor);
    fields.get("_OutlineTheshold", _OutlineTheshold);
    fields.get("_OutlineSmooth", _OutlineSmooth);
    fields.get("_OutlineWidth", _OutlineWidth);
}

void AdditionOutlineRenderFeature::create() {
    // The values go into the material once, when the pass is made; later changes to the feature's
    // fields don't reach it by themselves.
    if (outlineMaterial) {
        outlineMaterial->setColor("OutlineColor", OutlineColor);
        outlineMaterial->setFloat("_OutlineTheshold", _OutlineTheshold);
        outlineMaterial->setFloat("_OutlineSmooth", _OutlineSmooth);
        outlineMaterial->setFloat("_OutlineWidth", _OutlineWidth);
    }
    m_pass = std::make_unique<AdditionOutlineRenderPass>(DownSamplyingFactor, combineMaterial);
}

void AdditionOutlineRenderFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    // The material and event are handed over for each camera, unlike the factor, which is fixed
    // when the pass is made.
    m_pass->Setup(ctx, outlineMaterial, m_renderPassEvent);
    queue.push_back(m_pass.get());
}

void OutlineVolume::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    eng::Fields(f, ctx.name).get("intensity", intensity);
    // A negative value such as -0.5 becomes 0, which IsActive reports as off.
    intensity = std::max(0.f, intensity);
}
