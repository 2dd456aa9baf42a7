#pragma once
#include "engine/resource/ConfigAsset.h"

#include <memory>

namespace eng {
class RenderFeature;
}

// One entry of the renderer asset: a render feature's type and settings. The feature copies
// its settings when it is made ("active" false leaves it in the list but switched off).
class RenderFeatureConfig : public eng::ConfigAsset {
public:
    bool active = true;
    void read(const eng::Fields& f) override;
    // A new feature with these settings.
    virtual std::unique_ptr<eng::RenderFeature> CreateFeature() const = 0;
};
