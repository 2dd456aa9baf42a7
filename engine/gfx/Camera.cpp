/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * between world, viewport and screen points. Enabled cameras sit in one shared registry, from
 * which main() picks. World points reach the screen through the matrices, while the rays and
 * screenToWorldPoint work back from the field of view, lens shift and aspect, so a change to the
 * perspective math has to be made on both sides.
 */
#include "engine/gfx/Camera.h"

#include "engine/app/App.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/ActiveList.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(Camera, "Camera");

namespace {
ActiveList<Camera>& cameraRegistry() {
    // Allocated once and not freed, so a camera destroyed during static destruction can still take
    // itself off the list.
    static auto& r = *new ActiveList<Camera>;
    return r;
}
} // namespace

Camera::~Camera() {
    cameraRegistry().remove(this);
}

void Camera::onEnable() {
    cameraRegistry().add(this);
}

void Camera::onDisable() {
    cameraRegistry().remove(this);
}

const std::vector<Camera*>& Camera::active() { return cameraRegistry().items(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // With >= the later of two equal depths in the list wins. If no camera is flagged main, the
    // first enabled one serves, and with none enabled the result is null.
    for (Camera* c : cameraRegistry().items())
        if (c->isMain && (!best || c->depth >= best->depth)) best = c;
    if (!best && !cameraRegistry().items().empty()) best = cameraRegistry().items().front();
    return best;
}

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    // The target's size comes first, then the window's. The fixed size stands in while there is no
    // app or its drawable has no width yet, so the aspect stays usable.
    if (App* a = App::instance(); a && a->drawableWidth() > 0) return a->drawableWidth();
    return 1280;
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    if (App* a = App::instance(); a && a->drawableHeight() > 0) return a->drawableHeight();
    return 720;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }

glm::vec4 Camera::backgroundColor() const {
    // Only the fog's rgb is taken; alpha is forced to 1.
    if (fogSky && RenderSettings::fog) return glm::vec4(glm::vec3(RenderSettings::fogColor), 1.f);
    return clearColor;
}

glm::vec3 Camera::position() const { return transform().position(); }
glm::vec3 Camera::forward() const { return transform().forward(); }
glm::vec3 Camera::right() const { return transform().right(); }
glm::vec3 Camera::up() const { return transform().up(); }

glm::mat4 Camera::viewMatrix() const {
    if (m_customView) return m_worldToCamera;
    // The camera's frame without scale: view space is x right, y up, z forward.
    glm::mat4 world = glm::translate(glm::mat4(1.f), position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(nearClip, 1e-4f);
    // Far has to lie beyond near, or the projection divides by zero: near 0.1 with far 0.05 gives
    // a far of 0.1001.
    float f = std::max(farClip, n * 1.001f);
    if (orthographic) {
        // Half the height of the view: 5 at an aspect of 2 shows 20 by 10 units.
        const float h = std::max(orthographicSize, 1e-4f);
        return withClipPlane(glm::orthoLH_NO(-h * aspectRatio, h * aspectRatio, -h, h, n, f));
    }
    // The tangent of half the angle runs off to infinity at 180 degrees, so the angle stops at
    // 179.
    float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f));
    glm::mat4 p = glm::perspectiveLH_NO(fov, aspectRatio, n, f);
    // Clip w is the view depth, so these terms move every point by the same share of the screen.
    p[2][0] = 2.f * lensShift.x;
    // A shift of -0.1 adds -0.2 after the divide by w, which moves the centre from 0.5 to 0.4 in
    // viewport terms.
    p[2][1] = 2.f * lensShift.y;
    return withClipPlane(p);
}

glm::mat4 Camera::withClipPlane(const glm::mat4& p) const {
    // Oblique near plane: the third row becomes a scaled plane minus the fourth row, the scale
    // chosen so that the far corner on the plane's kept side keeps depth 1.
    if (!m_customClip || m_clipPlane.w >= 0.f) return p;
    const glm::mat4 inv = glm::inverse(p);
    const auto sgn = [](float v) { return v > 0.f ? 1.f : (v < 0.f ? -1.f : 0.f); };
    // The far corner the plane's normal leans towards, taken from clip space back to view space.
    const glm::vec4 q = inv * glm::vec4(sgn(m_clipPlane.x), sgn(m_clipPlane.y), 1.f, 1.f);
    const float cq = glm::dot(m_clipPlane, q);
    // No finite scale exists when the plane gives this corner a value of zero, so the usual
    // projection stays.
    if (std::abs(cq) < 1e-12f) return p;
    // After scaling, the plane's value at q is 2 and clip w there is 1, so depth comes out as 2 -
    // 1 = 1. Points on the plane give 0 - w, which is the near limit.
    const glm::vec4 c = m_clipPlane * (2.f / cq);
    glm::mat4 r = p;
    for (int col = 0; col < 4; ++col) r[col][2] = c[col] - p[col][3];
    return r;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = projectionMatrix() * view;
    float w = clip.w;
    // Keeps the divide finite for points level with the camera, and keeps the sign of w.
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
    // Undoes the projection for a view depth of 1. With a shift of -0.1, viewport y 0.4 gives 0.8
    // - 1 + 0.2 = 0, straight ahead.
    glm::vec3 dirView((vp.x * 2.f - 1.f - 2.f * lensShift.x) * tanHalf * aspect(),
                      (vp.y * 2.f - 1.f - 2.f * lensShift.y) * tanHalf, 1.f);
    glm::quat r = transform().rotation();
    Ray ray;
    ray.direction = glm::normalize(r * dirView);
    // The ray starts on the near plane, not at the camera. The normalized z is the cosine of the
    // angle to the forward axis, so at 0.5 a near distance of 0.1 means 0.2 along the ray.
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

void Camera::load(const nlohmann::json& j, TemplateContext& ctx) {
    const Fields f(j, ctx.name);
    f.get("fieldOfView", fieldOfView);
    f.get("near", nearClip);
    f.get("far", farClip);
    f.getColor("clearColor", clearColor);
    f.get("fogSky", fogSky);
    std::string flags;
    if (f.get("clearFlags", flags))
        clearFlags = flags == "depth"     ? Clear::Depth
                     : flags == "nothing" ? Clear::Nothing
                     : flags == "skybox"  ? Clear::Skybox
                                          : Clear::Color;
    // A mask, or a list of layer numbers.
    std::vector<int> layers;
    if (const nlohmann::json* v = f.find("cullingMask"); v && readValue(*v, layers)) {
        // Starts from nothing so the list replaces the default mask: layers 0 and 3 give 1 | 8 =
        // 9. Numbers outside 0 to 31 add no bit.
        cullingMask = 0;
        for (int l : layers) cullingMask |= layerBit(l);
    } else {
        f.get("cullingMask", cullingMask);
    }
    f.get("depth", depth);
    f.get("main", isMain);
    f.get("renderShadows", renderShadows);
    f.get("lensShift", lensShift);
    f.get("orthographic", orthographic);
    f.get("orthographicSize", orthographicSize);
    f.get("renderPostProcessing", renderPostProcessing);
    f.get("rendererIndex", rendererIndex);
    std::string type;
    if (f.get("cameraType", type))
        cameraType = type == "sceneView"    ? Type::SceneView
                     : type == "preview"    ? Type::Preview
                     : type == "reflection" ? Type::Reflection
                                            : Type::Game;
}

} // namespace eng
