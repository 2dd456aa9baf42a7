#pragma once
#include "engine/resource/ConfigAsset.h"

#include <memory>
#include <vector>

class RenderFeatureConfig;

// The renderer asset ("Render/ForwardRenderer"): the game's render features in their order
// with their settings. No game code makes features; installing the asset adds them.
class RendererAsset : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "Render/ForwardRenderer";
    std::vector<std::shared_ptr<RenderFeatureConfig>> features;

    void read(const eng::Fields& f) override;
    // Adds the asset's features after the engine's own, once (the app calls it after the
    // renderer is installed); false without a renderer or an asset (logged).
    static bool Install();
};
