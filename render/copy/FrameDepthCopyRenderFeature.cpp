#include "render/copy/FrameDepthCopyRenderFeature.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "render/copy/FrameDepthCopyRenderPass.h"

ENG_REGISTER_CONFIG(FrameDepthCopyRenderFeatureConfig, "FrameDepthCopyRenderFeature");

FrameDepthCopyRenderFeature::FrameDepthCopyRenderFeature() { name = "FrameDepthCopyRenderFeature"; }
FrameDepthCopyRenderFeature::~FrameDepthCopyRenderFeature() = default;

void FrameDepthCopyRenderFeature::create() { m_pass = std::make_unique<FrameDepthCopyRenderPass>(); }

void FrameDepthCopyRenderFeature::addPasses(eng::RenderContext&, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    if (!m_CopyDepthMaterial) m_CopyDepthMaterial = std::make_shared<eng::Material>(eng::Shader::find(copyDepthPS));
    m_pass->m_CopyDepthMat = m_CopyDepthMaterial;
    queue.push_back(m_pass.get());
}

void FrameDepthCopyRenderFeatureConfig::read(const eng::Fields& f) {
    RenderFeatureConfig::read(f);
    f.get("copyDepthPS", copyDepthPS);
}

std::unique_ptr<eng::RenderFeature> FrameDepthCopyRenderFeatureConfig::CreateFeature() const {
    auto feature = std::make_unique<FrameDepthCopyRenderFeature>();
    feature->copyDepthPS = copyDepthPS;
    return feature;
}
