#pragma once
#include "engine/object/Component.h"

#include <memory>
#include <vector>

namespace eng {

// Settings of the post stack's effects. An override takes part only while it is active.
struct BloomSettings {
    bool active = false;
    float threshold = 0.8f;  // brightness where the glow starts
    float intensity = 0.6f;
    float scatter = 1.f;     // blur radius in texels of the half-size image

    template <typename F>
    void fields(F&& f) {
        f("active", active);
        f("threshold", threshold);
        f("intensity", intensity);
        f("scatter", scatter);
    }
};
struct DepthOfFieldSettings {
    bool active = false;
    float focusDistance = 10.f;  // metres from the camera
    float focusRange = 6.f;      // metres either side of the focus that stay sharp
    float maxBlur = 1.f;         // 0..1 share of the blurred image far from the focus

    template <typename F>
    void fields(F&& f) {
        f("active", active);
        f("focusDistance", focusDistance);
        f("focusRange", focusRange);
        f("maxBlur", maxBlur);
    }
};

struct PostProcessProfile {
    std::unique_ptr<BloomSettings> bloom;            // none: the profile has no bloom override
    std::unique_ptr<DepthOfFieldSettings> depthOfField;
};

// A global post-processing volume: its profile's effects apply to every game and scene-view
// camera whose post-processing is on; the volume enabled last wins. Template fields:
// "bloom" and "depthOfField" (objects of the settings above by name), "priority".
class PostProcessVolume : public Component {
public:
    PostProcessProfile profile;
    float priority = 0.f;

    // The volume that applies: the highest priority, the one enabled last among equals.
    static PostProcessVolume* current();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ~PostProcessVolume() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
