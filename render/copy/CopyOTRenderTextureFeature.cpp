/*
 * Queues one reused colour copy pass for cameras other than previews and reflections. The feature
 * owns the pass, and the queue borrows it.
 */
#include "render/copy/CopyOTRenderTextureFeature.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderContext.h"
#include "engine/resource/ConfigAsset.h"
#include "render/copy/CopyOTRenderTexturePass.h"

ENG_REGISTER_RENDER_FEATURE(CopyOTRenderTextureFeature, "CopyOTRenderTextureFeature");

CopyOTRenderTextureFeature::CopyOTRenderTextureFeature() { name = "CopyOTRenderTextureFeature"; }
CopyOTRenderTextureFeature::~CopyOTRenderTextureFeature() = default;

void CopyOTRenderTextureFeature::load(const nlohmann::json& fields) {
    eng::Fields f(fields, name);
    // create() copies this value into the pass, so a load after that takes effect only when
    // create() runs again.
    f.get("rt_scale", rt_scale);
}

// The pass takes the settings as they are now.
void CopyOTRenderTextureFeature::create() { m_pass = std::make_unique<CopyOTRenderTexturePass>(rt_scale); }

void CopyOTRenderTextureFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    // Helper cameras (the story portrait, reflections) are not the game's frame.
    const auto type = ctx.camera().cameraType;
    // Returns before the pass is built, so these cameras alone never create it.
    if (type == eng::Camera::Type::Preview || type == eng::Camera::Type::Reflection) return;
    if (!m_pass) create();
    queue.push_back(m_pass.get());
}
