#include "engine/gfx/Light.h"

#include "engine/gfx/MeshBuilder.h"
#include "engine/object/ActiveList.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

ENG_REGISTER_COMPONENT(Light, "Light");

namespace {
ActiveList<Light>& lightRegistry() {
    static auto& r = *new ActiveList<Light>;
    return r;
}
} // namespace

Light::~Light() {
    lightRegistry().remove(this);
}

void Light::onEnable() {
    lightRegistry().add(this);
}

void Light::onDisable() {
    lightRegistry().remove(this);
}

const std::vector<Light*>& Light::active() { return lightRegistry().items(); }
Light* Light::main() {
    for (Light* l : lightRegistry().items())
        if (l->type == Type::Directional) return l;
    return nullptr;
}

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::load(const nlohmann::json& j, TemplateContext& ctx) {
    const Fields f(j, ctx.name);
    f.getColor("color", color);
    f.getColor("ambientColor", ambientColor);
    f.get("intensity", intensity);
    f.get("range", range);
    std::string kind;
    if (f.get("lightType", kind)) type = kind == "point" ? Type::Point : Type::Directional;
    f.get("shadowStrength", shadowStrength);
    f.get("shadowDistance", shadowDistance);
    f.get("shadowBias", shadowBias);
    f.get("shadows", shadows);
    if (f.get("shadowResolution", shadowResolution)) shadowResolution = std::clamp(shadowResolution, 64, 8192);
    f.get("cullingMask", cullingMask);
}

} // namespace eng
