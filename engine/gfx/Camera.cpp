#include "engine/gfx/Camera.h"

#include "engine/app/App.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(Camera, "Camera");

namespace {
std::vector<Camera*>& registry() {
    static auto& r = *new std::vector<Camera*>;
    return r;
}
} // namespace

Camera::~Camera() {
    if (m_registered) {
        auto& r = registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}

void Camera::onEnable() {
    if (!m_registered) registry().push_back(this);
    m_registered = true;
}

void Camera::onDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    m_registered = false;
}

const std::vector<Camera*>& Camera::active() { return registry(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : registry())
        if (c->isMain && (!best || c->depth >= best->depth)) best = c;
    if (!best && !registry().empty()) best = registry().front();
    return best;
}

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    if (App* a = App::instance(); a && a->drawableWidth() > 0) return a->drawableWidth();
    return 1280;
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    if (App* a = App::instance(); a && a->drawableHeight() > 0) return a->drawableHeight();
    return 720;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }

glm::vec3 Camera::position() const { return transform().position(); }
glm::vec3 Camera::forward() const { return transform().forward(); }
glm::vec3 Camera::right() const { return transform().right(); }
glm::vec3 Camera::up() const { return transform().up(); }

glm::mat4 Camera::viewMatrix() const {
    // The camera's frame without scale: view space is x right, y up, z forward.
    glm::mat4 world = glm::translate(glm::mat4(1.f), position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(nearClip, 1e-4f);
    float f = std::max(farClip, n * 1.001f);
    float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f));
    glm::mat4 p = glm::perspectiveLH_NO(fov, aspectRatio, n, f);
    // Clip w is the view depth, so these terms move every point by the same share of the screen.
    p[2][0] = 2.f * lensShift.x;
    p[2][1] = 2.f * lensShift.y;
    return p;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = projectionMatrix() * view;
    float w = clip.w;
    if (std::abs(w) < 1e-8f) w = w < 0.f ? -1e-8f : 1e-8f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::viewportPointToRay(const glm::vec2& vp) const {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)) * 0.5f);
    glm::vec3 dirView((vp.x * 2.f - 1.f - 2.f * lensShift.x) * tanHalf * aspect(),
                      (vp.y * 2.f - 1.f - 2.f * lensShift.y) * tanHalf, 1.f);
    glm::quat r = transform().rotation();
    Ray ray;
    ray.direction = glm::normalize(r * dirView);
    ray.origin = position() + ray.direction * (std::max(nearClip, 1e-4f) / glm::normalize(dirView).z);
    return ray;
}

Ray Camera::screenPointToRay(const glm::vec2& s) const {
    return viewportPointToRay({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight())});
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& s) const {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)) * 0.5f);
    glm::vec2 vp(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()));
    glm::vec3 view((vp.x * 2.f - 1.f - 2.f * lensShift.x) * tanHalf * aspect() * s.z,
                   (vp.y * 2.f - 1.f - 2.f * lensShift.y) * tanHalf * s.z, s.z);
    return position() + transform().rotation() * view;
}

void Camera::load(const nlohmann::json& f, TemplateContext&) {
    auto num = [&](const char* k, float& out) {
        if (auto it = f.find(k); it != f.end() && it->is_number()) out = it->get<float>();
    };
    num("fieldOfView", fieldOfView);
    num("near", nearClip);
    num("far", farClip);
    if (auto it = f.find("clearColor"); it != f.end()) MeshBuilder::parseColor(*it, clearColor);
    if (auto it = f.find("clearFlags"); it != f.end() && it->is_string()) {
        auto s = it->get<std::string>();
        clearFlags = s == "depth" ? Clear::Depth : s == "nothing" ? Clear::Nothing : Clear::Color;
    }
    if (auto it = f.find("cullingMask"); it != f.end()) {
        if (it->is_number_integer()) cullingMask = static_cast<uint32_t>(it->get<int64_t>());
        else if (it->is_array()) {
            cullingMask = 0;
            for (auto& l : *it)
                if (l.is_number_integer()) cullingMask |= layerBit(l.get<int>());
        }
    }
    if (auto it = f.find("depth"); it != f.end() && it->is_number_integer()) depth = it->get<int>();
    if (auto it = f.find("main"); it != f.end() && it->is_boolean()) isMain = it->get<bool>();
    if (auto it = f.find("renderShadows"); it != f.end() && it->is_boolean()) renderShadows = it->get<bool>();
    if (auto it = f.find("lensShift"); it != f.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            lensShift = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (auto it = f.find("cameraType"); it != f.end() && it->is_string()) {
        auto s = it->get<std::string>();
        cameraType = s == "sceneView" ? Type::SceneView
                     : s == "preview" ? Type::Preview
                     : s == "reflection" ? Type::Reflection
                                         : Type::Game;
    }
}

} // namespace eng
