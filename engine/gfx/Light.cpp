#include "engine/gfx/Light.h"

#include "engine/gfx/MeshBuilder.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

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

void Light::load(const nlohmann::json& f, TemplateContext&) {
    auto num = [&](const char* k, float& out) {
        if (auto it = f.find(k); it != f.end() && it->is_number()) out = it->get<float>();
    };
    if (auto it = f.find("color"); it != f.end()) MeshBuilder::parseColor(*it, color);
    if (auto it = f.find("ambientColor"); it != f.end()) MeshBuilder::parseColor(*it, ambientColor);
    num("intensity", intensity);
    num("shadowStrength", shadowStrength);
    num("shadowDistance", shadowDistance);
    num("shadowBias", shadowBias);
    if (auto it = f.find("shadows"); it != f.end() && it->is_boolean()) shadows = it->get<bool>();
    if (auto it = f.find("shadowResolution"); it != f.end() && it->is_number_integer())
        shadowResolution = std::clamp(it->get<int>(), 64, 8192);
    if (auto it = f.find("cullingMask"); it != f.end() && it->is_number_integer())
        cullingMask = static_cast<uint32_t>(it->get<int64_t>());
}

} // namespace eng
