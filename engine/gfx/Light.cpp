#include "engine/gfx/Light.h"

#include "engine/gfx/MeshBuilder.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(Light, "Light");

namespace {
std::vector<Light*>& registry() {
    static auto& r = *new std::vector<Light*>;
    return r;
}
} // namespace

Light::~Light() {
    if (m_registered) {
        auto& r = registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}

void Light::onEnable() {
    if (!m_registered) registry().push_back(this);
    m_registered = true;
}

void Light::onDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    m_registered = false;
}

const std::vector<Light*>& Light::active() { return registry(); }
Light* Light::main() { return registry().empty() ? nullptr : registry().front(); }

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::load(const nlohmann::json& j, TemplateContext& ctx) {
    const Fields f(j, ctx.name);
    f.getColor("color", color);
    f.getColor("ambientColor", ambientColor);
    f.get("intensity", intensity);
    f.get("shadowStrength", shadowStrength);
    f.get("shadowDistance", shadowDistance);
    f.get("shadowBias", shadowBias);
    f.get("shadows", shadows);
    if (f.get("shadowResolution", shadowResolution)) shadowResolution = std::clamp(shadowResolution, 64, 8192);
    f.get("cullingMask", cullingMask);
}

} // namespace eng
