/*
 * Turns the renderer asset's list of configs into live features on the engine's renderer. read
 * fills the list, and Install walks it in order, giving the renderer ownership of what it builds.
 */
#include "render/pipeline/RendererAsset.h"

#include "engine/base/Log.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/Renderer.h"
#include "engine/resource/Resources.h"
#include "render/pipeline/RenderFeatureConfig.h"

ENG_REGISTER_CONFIG(RendererAsset, "RendererAsset");

void RendererAsset::read(const eng::Fields& f) { f.getConfigList("features", features); }

bool RendererAsset::Install() {
    eng::Renderer* renderer = eng::Renderer::instance();
    if (!renderer) return false;
    auto asset = eng::Resources::load<RendererAsset>(assetName);
    if (!asset) {
        eng::logError("RendererAsset: {} is missing; the game's render features are off", assetName);
        return false;
    }
    for (const auto& config : asset->features) {
        std::unique_ptr<eng::RenderFeature> feature = config->CreateFeature();
        if (!feature) continue;
        // A name the renderer already has is skipped, so installing again doesn't add it twice.
        if (renderer->findFeature(feature->name)) continue;
        feature->active = config->active;
        renderer->addFeature(std::move(feature));
    }
    return true;
}
