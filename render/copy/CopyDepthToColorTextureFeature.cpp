/*
 * Queues one depth-to-colour pass, built on first need and reused afterwards. The queue gets a
 * plain pointer, so the feature must outlive its use.
 */
#include "render/copy/CopyDepthToColorTextureFeature.h"

#include "render/copy/CopyDepthToColorTexturePass.h"

ENG_REGISTER_RENDER_FEATURE(CopyDepthToColorTextureFeature, "CopyDepthToColorTextureFeature");

CopyDepthToColorTextureFeature::CopyDepthToColorTextureFeature() { name = "CopyDepthToColorTextureFeature"; }
// Defined here because unique_ptr needs the complete pass type to delete it.
CopyDepthToColorTextureFeature::~CopyDepthToColorTextureFeature() = default;

void CopyDepthToColorTextureFeature::create() { m_pass = std::make_unique<CopyDepthToColorTexturePass>(); }

void CopyDepthToColorTextureFeature::addPasses(eng::RenderContext&, std::vector<eng::RenderPass*>& queue) {
    if (!m_pass) create();
    queue.push_back(m_pass.get());
}
