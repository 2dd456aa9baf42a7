/*
 * Runs a material over the camera's image when the feature's name is switched on. Setup records
 * the target, size, format and matrices, and execute works from that record, so Setup must come
 * first for each camera. The state table is shared by the whole process, and a service reset
 * empties it, which leaves the effects off until their names are set again.
 */
#include "render/postprocess/CustomPostProcessPass.h"

#include "engine/app/Services.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/RenderContext.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/ShaderGlobals.h"

void CustomPostProcessPass::Setup(eng::RenderContext& ctx, std::shared_ptr<eng::Material> material,
                                  const std::string& featureName) {
    targetMat = std::move(material);
    m_ProfilerTag = featureName;
    event = eng::PassEvent::BeforePostProcessing;
    source = ctx.target();
    m_RTDescriptor.width = ctx.width();
    m_RTDescriptor.height = ctx.height();
    // The temporary target takes the camera's colour format so the round trip keeps its precision;
    // RGBA8 stands in when there is no colour.
    m_RTDescriptor.format = source && source->colorFormat() ? *source->colorFormat() : eng::TextureFormat::RGBA8;
    m_CameraData.view = ctx.view();
    m_CameraData.projection = ctx.projection();
    m_CameraData.cameraType = ctx.camera().cameraType;
    mainTexId = eng::PropertyIds::id(featureName + "_Temp_RT");
}

bool CustomPostProcessPass::ShouldRun() const {
    if (!targetMat || !source) return false;
    const auto type = m_CameraData.cameraType;
    if (type != eng::Camera::Type::Game && type != eng::Camera::Type::SceneView) return false;
    // A name missing from the table counts as off. Using find instead of the index operator keeps
    // the lookup from adding entries.
    auto it = cPostProcessStateDic.find(m_ProfilerTag);
    return it != cPostProcessStateDic.end() && it->second;
}

void CustomPostProcessPass::execute(eng::RenderContext& ctx) {
    if (!ShouldRun() || !source->colorTexture()) return;
    eng::ShaderGlobals::setMatrix("c_CameraInvProjection", glm::inverse(m_CameraData.projection));
    eng::ShaderGlobals::setMatrix("c_MATRIX_I_V", glm::inverse(m_CameraData.view));

    // The temporary target lives until the camera's frame ends.
    eng::RenderTarget* temp = ctx.getTemporary(m_RTDescriptor.width, m_RTDescriptor.height, true, m_RTDescriptor.format);
    ctx.setTarget(temp);
    ctx.clear(true, true, glm::vec4(0.f));
    // The depth comes from the camera's target, since the temporary one has just been cleared.
    targetMat->setTexture("_CameraDepthTexture", source->depthTexture());
    ctx.blit(source->colorTexture().get(), temp, targetMat.get(), -1);
    // The material is shared with the feature, so the depth is unbound rather than held after the
    // pass.
    targetMat->setTexture("_CameraDepthTexture", nullptr);

    // Back into the camera's colour; its depth stays for what draws later.
    ctx.setTarget(source);
    ctx.clear(true, false, glm::vec4(0.f));
    ctx.blit(temp->colorTexture().get(), source, nullptr, -1);
}

ENG_SERVICE_RESET(CustomPostProcessPass, [] { CustomPostProcessPass::cPostProcessStateDic.clear(); })
