#pragma once
#include "engine/object/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

// A directional light shining along its object's +Z, with a shadow map and the scene's
// ambient colour. Template fields: "color", "intensity", "shadows", "shadowStrength",
// "shadowDistance", "shadowResolution", "shadowBias", "ambientColor", "cullingMask".
class Light : public Component {
public:
    glm::vec4 color{0.95f, 0.9f, 0.82f, 1.f};
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0: no darkening, 1: only ambient in shadow
    float shadowDistance = 30.f;   // metres in front of the camera that get shadows
    int shadowResolution = 2048;
    float shadowBias = 0.002f;
    glm::vec4 ambientColor{0.5f, 0.52f, 0.6f, 1.f};
    uint32_t cullingMask = 0xffffffffu;  // layers that cast shadows

    glm::vec3 direction() const;

    // The first enabled light.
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
