#pragma once
#include "engine/resource/ConfigAsset.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace eng {

class Renderer;

// The render features of the game's renderer, in order (configuration type "RendererAsset"):
// {"features": [{"type": "<registered feature type>", "name": "...", "active": true, ...}]}.
// The rest of an entry is the feature's own fields. The engine's own features come first.
class RendererAsset : public ConfigAsset {
public:
    std::vector<nlohmann::json> features;

    void read(const Fields& f) override;
    // Makes, loads and adds each listed feature to renderer rendererIndex (0: the game's); an
    // entry of an unknown type is logged and skipped. Returns how many were added.
    int addTo(Renderer& renderer, int rendererIndex = 0) const;
};

} // namespace eng
