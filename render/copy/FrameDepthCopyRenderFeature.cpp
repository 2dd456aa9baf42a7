/*
 * Queues one reused depth copy pass and supplies it with the material it may draw with.
 */
#include "render/copy/FrameDepthCopyRenderFeature.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/resource/ConfigAsset.h"
#include "render/copy/FrameDepthCopyRenderPass.h"

ENG_REGISTER_RENDER_FEATURE(FrameDepthCopyRenderFeature, "FrameDepthCopyRenderFeature");

FrameDepthCopyRenderFeature::FrameDepthCopyRenderFeature() { name = "FrameDepthCopyRenderFeature"; }
FrameDepthCopyRenderFeature::~FrameDepthCopyRenderFeature() = default;

void FrameDepthCopyRenderFeature::load(const nlohmann::json& fields) {
    eng::Fields f(fields, name);
    f.get("copyDepthPS", copyDepthPS);
}

void FrameDepthCopyRenderFeature::create() { m_pass = std::make_unique<FrameDepthCopyRenderPass>(); }

void FrameDepthCopyRenderFeature::addPasses(eng::RenderContext&, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    // Built once: a later change of copyDepthPS has no effect while this material exists, since
    // create() replaces only the pass.
    if (!m_CopyDepthMaterial) m_CopyDepthMaterial = std::make_shared<eng::Material>(eng::Shader::find(copyDepthPS));
    // Assigned on each call, so a pass rebuilt by create() gets the material too.
    m_pass->m_CopyDepthMat = m_CopyDepthMaterial;
    queue.push_back(m_pass.get());
}
