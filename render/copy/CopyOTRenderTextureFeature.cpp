#include "render/copy/CopyOTRenderTextureFeature.h"

#include "render/copy/CopyOTRenderTexturePass.h"

ENG_REGISTER_CONFIG(CopyOTRenderTextureFeatureConfig, "CopyOTRenderTextureFeature");

CopyOTRenderTextureFeature::CopyOTRenderTextureFeature() { name = "CopyOTRenderTextureFeature"; }
CopyOTRenderTextureFeature::~CopyOTRenderTextureFeature() = default;

void CopyOTRenderTextureFeature::create() { m_pass = std::make_unique<CopyOTRenderTexturePass>(rt_scale); }

void CopyOTRenderTextureFeature::addPasses(eng::RenderContext&, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    queue.push_back(m_pass.get());
}

void CopyOTRenderTextureFeatureConfig::read(const eng::Fields& f) {
    RenderFeatureConfig::read(f);
    f.get("rt_scale", rt_scale);
}

std::unique_ptr<eng::RenderFeature> CopyOTRenderTextureFeatureConfig::CreateFeature() const {
    auto feature = std::make_unique<CopyOTRenderTextureFeature>();
    feature->rt_scale = rt_scale;
    return feature;
}
