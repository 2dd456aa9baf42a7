/*
 * Adds three effects to the camera's image: occlusion worked out from depth, a material on a quad
 * just in front of the camera, and a zoom blur. The first two copy their asset settings into the
 * pass when it is made. The blur reads its values on every run from the enabled ZoomBlur component
 * with the highest priority, found through a process-wide list that components join and leave.
 * addPasses renews the target or camera pointers before queueing, so it has to run before execute
 * for each camera.
 */
#include "render/screen/ScreenEffects.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/objects/FeatureFields.h"

#include <algorithm>
#include <vector>

ENG_REGISTER_RENDER_FEATURE(SSAO_FinalRenderFeature, "SSAO_FinalRenderFeature");
ENG_REGISTER_RENDER_FEATURE(VolumetricPassFeature, "VolumetricPassFeature");
ENG_REGISTER_RENDER_FEATURE(ZoomBlurRenderFeature, "ZoomBlurRenderFeature");
ENG_REGISTER_COMPONENT(ZoomBlur, "ZoomBlur");

// ---- ambient occlusion

std::shared_ptr<eng::Material> SSAO_FinalRenderFeature::m_mat;

void SSAO_FinalRenderPass::execute(eng::RenderContext& ctx) {
    // Cleared first, so a skipped run reports no draws.
    lastDraws = 0;
    if (!m_mat || FeatureFields::sceneView(ctx.camera()) || !m_identifier) return;
    m_mat->setFloat("ssao_threshod", ssao_threshod);
    m_mat->setFloat("ssao_smooth", ssao_smooth);
    m_mat->setFloat("ssao_stepLength", ssao_stepLength);
    m_mat->setFloat("ssao_clip", ssao_clip);
    m_mat->setColor("ssao_Col", ssao_Col);
    m_mat->setTexture("_CameraDepthTexture", m_identifier->depthTexture());
    // The camera's own target texture, or none when it draws to the screen; the shader reads
    // only the depth.
    auto& target = ctx.camera().targetTexture;
    std::shared_ptr<eng::Texture> src = target ? target->colorTexture() : eng::Texture::builtin("black");
    // Where the depth keeps its clear the occlusion is none (a factor of one): only the part
    // the scene covers is drawn, widened by a little more than the widest outline (a width of
    // 1, 8 pixels at 720 lines; the content draws 0.3).
    const int margin = 8 * std::max(1, ctx.height()) / 720 + 2;
    // The scene's rectangle belongs to the context's current target; for another target the whole
    // area is drawn.
    lastRect = m_identifier == ctx.target() ? ctx.sceneRect(margin)
                                            : eng::PixelRect{0, 0, m_identifier->width(), m_identifier->height()};
    if (!lastRect.empty()) {
        ctx.blit(src.get(), m_identifier, m_mat.get(), -1, lastRect);
        lastDraws = 1;
    }
    // The material is static and outlives the pass's run, so it must not keep this camera's depth
    // texture.
    m_mat->setTexture("_CameraDepthTexture", nullptr);
}

void SSAO_FinalRenderFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "SSAO_FinalRenderFeature");
    fields.get("ssao_Col", ssao_Col);
    fields.get("ssao_threshod", ssao_threshod);
    fields.get("ssao_smooth", ssao_smooth);
    fields.get("ssao_stepLength", ssao_stepLength);
    fields.get("ssao_clip", ssao_clip);
}

void SSAO_FinalRenderFeature::create() {
    m_pass = std::make_unique<SSAO_FinalRenderPass>();
    // Copied once, so load has to come before create for the asset's values to count.
    m_pass->ssao_Col = ssao_Col;
    m_pass->ssao_threshod = ssao_threshod;
    m_pass->ssao_smooth = ssao_smooth;
    m_pass->ssao_stepLength = ssao_stepLength;
    m_pass->ssao_clip = ssao_clip;
}

void SSAO_FinalRenderFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    // One material serves every instance of the feature. While the shader isn't found it stays
    // null, execute skips the draw, and the next call looks again.
    if (!m_mat)
        if (auto shader = eng::Shader::find("SSAO/SSAO_BaseOnDepth")) m_mat = std::make_shared<eng::Material>(shader, "SSAO");
    m_pass->event = eng::PassEvent::BeforeTransparents;
    m_pass->m_mat = m_mat;
    m_pass->m_identifier = ctx.target();
    queue.push_back(m_pass.get());
}

// ---- volumetric quad

glm::mat4 VolumetricPassFeature::VolumetricRenderPass::QuadMatrix(const eng::Camera& cam, float offset) {
    // Keeps the camera's rotation and scale and replaces only the translation, which GLM stores in
    // column 3. With a near clip of 0.3 and an offset of 0.1 the quad sits 0.4 units along the
    // view direction; an offset above 0 keeps it from being cut off by the near plane.
    glm::mat4 m = cam.transform().localToWorld();
    const glm::vec3 p = cam.position() + cam.forward() * (cam.nearClip + offset);
    m[3] = glm::vec4(p, 1.f);
    return m;
}

void VolumetricPassFeature::VolumetricRenderPass::setup(eng::RenderContext& ctx) { source = ctx.target(); }

void VolumetricPassFeature::VolumetricRenderPass::execute(eng::RenderContext& ctx) {
    lastDraws = 0;
    if (!mVolumetricMat || !mRenderer) return;
    // This check goes by the object's name, not by the camera type that the occlusion pass tests.
    if (mRenderer->object() && mRenderer->object()->name() == "SceneCamera") return;
    // Built on first use and kept, since only its matrix changes from frame to frame.
    if (!m_quad) {
        // The pipeline's full-screen quad: two units wide, facing the camera.
        eng::MeshBuilder b;
        b.quad({-1.f, -1.f, 0.f}, {-1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, {1.f, -1.f, 0.f}, glm::vec4(1.f));
        m_quad = b.build("FullscreenQuad");
    }
    // Worked out on each run, so the quad follows the camera as it moves.
    CameraMeshMatrix = QuadMatrix(*mRenderer, meshOffset);
    mVolumetricMat->setFloat("_meshOffset", meshOffset);
    // The depth of the frame it is drawn over (read only: the quad writes no depth).
    if (source) mVolumetricMat->setTexture("_CameraDepthTexture", source->depthTexture());
    lastDraws = ctx.drawMesh(*m_quad, CameraMeshMatrix, *mVolumetricMat, 0);
    mVolumetricMat->setTexture("_CameraDepthTexture", nullptr);
}

void VolumetricPassFeature::load(const nlohmann::json& f) {
    const eng::Fields fields(f, "VolumetricPassFeature");
    fields.get("meshOffset", meshOffset);
    mVolumetricMat = FeatureFields::material(f, "mVolumetricMat");
}

void VolumetricPassFeature::create() {
    m_pass = std::make_unique<VolumetricRenderPass>();
    m_pass->meshOffset = meshOffset;
    // The pass shares the material with the feature, while the offset is a copy.
    m_pass->mVolumetricMat = mVolumetricMat;
}

void VolumetricPassFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    // A plain pointer to the context's camera, renewed for each camera; the camera must live until
    // execute has run.
    m_pass->mRenderer = &ctx.camera();
    queue.push_back(m_pass.get());
}

// ---- zoom blur

namespace {
std::vector<ZoomBlur*>& zoomVolumes() {
    // Allocated and never freed, so a component destroyed while the program shuts down can still
    // take itself off the list.
    static auto& v = *new std::vector<ZoomBlur*>;
    return v;
}
} // namespace

ZoomBlur* ZoomBlur::current() {
    ZoomBlur* best = nullptr;
    // The comparison with >= lets the later entry win a tie: priorities 1, 2, 2 give the third. An
    // empty list gives null.
    for (ZoomBlur* z : zoomVolumes())
        if (!best || z->priority >= best->priority) best = z;
    return best;
}

void ZoomBlur::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    const eng::Fields fields(f, ctx.name);
    fields.get("focusPower", focusPower);
    fields.get("focusDetail", focusDetail);
    fields.get("focusScreenPosition", focusScreenPosition);
    fields.get("referenceResolutionX", referenceResolutionX);
    fields.get("priority", priority);
}

void ZoomBlur::onEnable() {
    auto& v = zoomVolumes();
    // Removing first prevents a double entry when enabled twice, and moves the component to the
    // end, where it wins ties.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
}
void ZoomBlur::onDisable() {
    auto& v = zoomVolumes();
    // Does nothing when the component isn't listed, so the destructor can call this even after a
    // normal disable.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
// The list holds raw pointers, so leaving it here keeps current from returning a destroyed
// component.
ZoomBlur::~ZoomBlur() { onDisable(); }

ZoomBlurPass::ZoomBlurPass() : eng::RenderPass(eng::PassEvent::BeforePostProcessing) {
    // Looked up only at construction: if the shader is missing, this pass stays without a material
    // and execute returns early.
    auto shader = eng::Shader::find("PostEffectVeyl/ZoomBlur");
    if (!shader) {
        eng::logError("PostEffectVeyl/ZoomBlur      not find");
        return;
    }
    zoomBlurMat = std::make_shared<eng::Material>(shader, "ZoomBlur");
}

void ZoomBlurPass::execute(eng::RenderContext& ctx) {
    lastTemporaries = 0;
    if (!zoomBlurMat) {
        eng::logError("zoomBlurMat not created");
        return;
    }
    if (!ctx.camera().renderPostProcessing) return;
    zoomBlur = ZoomBlur::current();
    // Written as a negated comparison so that a NaN power is turned away along with 0 and negative
    // values.
    if (!zoomBlur || !(zoomBlur->focusPower > 0.f) || !currentTarget || !currentTarget->colorTexture()) return;
    zoomBlurMat->setFloat("_focusPower", zoomBlur->focusPower);
    zoomBlurMat->setFloat("_focusDetail", static_cast<float>(zoomBlur->focusDetail));
    zoomBlurMat->setVector("_focusScreenPosition", glm::vec4(zoomBlur->focusScreenPosition, 0.f, 0.f));
    zoomBlurMat->setFloat("_referenceResolutionX", static_cast<float>(zoomBlur->referenceResolutionX));
    eng::ShaderGlobals::setTexture("_MainTex", currentTarget->colorTexture());
    // The image is copied aside first, because the blur reads it while writing to the camera's
    // target.
    eng::RenderTarget* temp = ctx.getTemporary(ctx.width(), ctx.height(), false);
    // The blur should read the copy's exact pixels, so filtering is off.
    temp->colorTexture()->setFilter(false);
    lastTemporaries = 1;
    ctx.blit(currentTarget->colorTexture().get(), temp);
    ctx.blit(temp->colorTexture().get(), currentTarget, zoomBlurMat.get(), 0);
    // Clears the global, so later draws don't pick up the camera's colour through it.
    eng::ShaderGlobals::setTexture("_MainTex", nullptr);
}

void ZoomBlurRenderFeature::create() { m_pass = std::make_unique<ZoomBlurPass>(); }

void ZoomBlurRenderFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    // Renewed for each camera, since the pass outlives the frame and the target may change.
    m_pass->Setup(ctx.target());
    queue.push_back(m_pass.get());
}

// The static material would otherwise outlast a service reset; the next addPasses makes a new one.
ENG_SERVICE_RESET(SSAO_FinalRenderFeature, [] { SSAO_FinalRenderFeature::m_mat.reset(); })
