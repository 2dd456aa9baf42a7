#pragma once
#include "engine/resource/ConfigAsset.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace eng {

class Renderer;

// The render features of the game's renderer, in order (configuration type "RendererAsset"):
// {"features": [{"type": "<registered feature type>", "name": "...", "active": true, ...}],
//  "renderers": ["Render/...", ...]}.
// The rest of an entry is the feature's own fields. The engine's own features come first.
// "renderers" names the pipeline's further renderer configurations, renderers 1, 2, ... in
// order, added with the game's renderer (a name that does not load keeps its place, empty).
class RendererAsset : public ConfigAsset {
public:
    std::vector<nlohmann::json> features;
    std::vector<std::string> renderers;

    void read(const Fields& f) override;
    // Makes, loads and adds each listed feature to renderer rendererIndex (0: the game's); an
    // entry of an unknown type is logged and skipped. As renderer 0 it also adds the listed
    // renderers. Returns how many features were added to rendererIndex.
    int addTo(Renderer& renderer, int rendererIndex = 0) const;
};

} // namespace eng
