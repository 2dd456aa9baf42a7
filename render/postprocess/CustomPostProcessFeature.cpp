/*
 * Ties a renderer asset entry to its full-screen pass. load finds the material, create builds the
 * pass, and addPasses gives it the current camera's state before queueing it, along with the
 * feature's name, the key to its on/off state.
 */
#include "render/postprocess/CustomPostProcessFeature.h"

#include "engine/gfx/Material.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_RENDER_FEATURE(CustomPostProcessFeature, "CustomPostProcessFeature");

void CustomPostProcessFeature::load(const nlohmann::json& fields) {
    if (auto it = fields.find("targetMat"); it != fields.end() && it->is_string())
        targetMat = eng::Material::load(it->get<std::string>());
}

void CustomPostProcessFeature::create() { m_CustomPostProcessPass = std::make_unique<CustomPostProcessPass>(); }

void CustomPostProcessFeature::addPasses(eng::RenderContext& ctx, std::vector<eng::RenderPass*>& queue) {
    if (!m_CustomPostProcessPass) create();
    m_CustomPostProcessPass->Setup(ctx, targetMat, name);
    queue.push_back(m_CustomPostProcessPass.get());
}
