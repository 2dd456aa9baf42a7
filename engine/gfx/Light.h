#pragma once
#include "engine/object/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// A directional light shining along its object's +Z, with a shadow map and the scene's
// ambient colour, or a point light of a range (no shadows; the nearest few to the camera light
// the scene). Template fields: "lightType" ("directional", "point"), "color", "intensity", "range",
// "shadows", "shadowStrength", "shadowDistance", "shadowResolution", "shadowBias",
// "ambientColor", "cullingMask".
class Light : public Component {
public:
    enum class Type { Directional, Point };
    // How a light was baked into the lightmaps (the template's record of it).
    struct BakingOutput {
        int probeOcclusionLightIndex = -1;
        int occlusionMaskChannel = -1;
        int lightmapBakeType = 4;  // real-time
        int mixedLightingMode = 0;
        bool isBaked = false;
    };
    Type type = Type::Directional;
    float range = 10.f;
    BakingOutput bakingOutput;
    glm::vec4 color{0.95f, 0.9f, 0.82f, 1.f};
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: only ambient in shadow
    float shadowDistance = 30.f;   // metres in front of the camera that get shadows
    int shadowResolution = 2048;
    float shadowBias = 0.002f;
    glm::vec4 ambientColor{0.5f, 0.52f, 0.6f, 1.f};
    uint32_t cullingMask = 0xffffffffu;  // layers it lights and that cast its shadows

    glm::vec3 direction() const;

    // The first enabled directional light.
    static Light* main();
    static const std::vector<Light*>& active();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ~Light() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
};

} // namespace eng
