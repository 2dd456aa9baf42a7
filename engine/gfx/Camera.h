#pragma once
#include "engine/object/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class RenderTarget;

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 at(float t) const { return origin + direction * t; }
};

// A perspective camera looking along its object's +Z with +Y up (a left-handed view). Screen
// points are in pixels of the window (or of its target) with the origin at the bottom left;
// viewport points run from 0 to 1. Draws the layers in its culling mask.
// Template fields: "fieldOfView", "near", "far", "clearColor", "clearFlags" ("color", "depth",
// "nothing", "skybox": the colour, then the object's Skybox behind what is drawn), "fogSky", "cullingMask" (a bit mask, or a list of layer numbers), "depth", "main",
// "renderShadows", "lensShift" ([x, y]), "cameraType" ("game", "sceneView", "preview",
// "reflection"), "orthographic", "orthographicSize", "renderPostProcessing",
// "rendererIndex".
class Camera : public Component {
public:
    enum class Clear { Color, Depth, Nothing, Skybox };
    // What the camera is for: render features may skip the helper cameras (previews,
    // reflections) and draw only for the game's view and the scene view.
    enum class Type { Game, SceneView, Preview, Reflection };

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.f;
    // Moves the picture off the view axis, in shares of its width and height: with (0, -0.1)
    // the point the camera looks at is drawn a tenth of the height below the centre, and the
    // view reaches further above it. The camera still looks along its forward axis.
    glm::vec2 lensShift{0.f};
    glm::vec4 clearColor{0.18f, 0.22f, 0.30f, 1.f};
    Clear clearFlags = Clear::Color;
    // While the scene's fog is on, clears to the fog's colour instead: an open sky that the
    // distant ground fades into.
    bool fogSky = false;
    uint32_t cullingMask = 0xffffffffu;
    int depth = 0;           // cameras draw in rising depth
    bool isMain = true;      // a candidate for Camera::main()
    bool renderShadows = true;
    Type cameraType = Type::Game;
    // An orthographic view orthographicSize high above and below its centre.
    bool orthographic = false;
    float orthographicSize = 5.f;
    // The post stack (bloom, depth of field) runs for it.
    bool renderPostProcessing = true;
    // Which renderer of the pipeline draws it (0: the game's; others have their own features).
    int rendererIndex = 0;
    // Above 0: the aspect it draws with, whatever the target's (a reflection of another view).
    float aspectOverride = 0.f;
    std::shared_ptr<RenderTarget> targetTexture;  // none: the screen

    static uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    bool seesLayer(int layer) const { return (cullingMask & layerBit(layer)) != 0; }

    // Size in pixels of what the camera draws to.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The colour it clears to now (the fog's for a fog sky while the scene's fog is on).
    glm::vec4 backgroundColor() const;

    glm::vec3 position() const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 viewMatrix() const;
    // Replaces the view drawn (a mirrored camera) until reset; the transform stays as it is.
    void setWorldToCameraMatrix(const glm::mat4& m) {
        m_worldToCamera = m;
        m_customView = true;
    }
    void resetWorldToCameraMatrix() { m_customView = false; }
    bool hasCustomView() const { return m_customView; }
    // Replaces the near plane by a plane in view space (x, y, z, w: kept where
    // dot(xyz, p) + w >= 0) until reset: the projection is skewed so that nothing on the other
    // side is drawn (a mirror's reflection stops at the mirror). Used only while the camera's
    // origin is on the cut side; otherwise the normal near plane stays.
    void setClipPlane(const glm::vec4& viewPlane) {
        m_clipPlane = viewPlane;
        m_customClip = true;
    }
    void resetClipPlane() { m_customClip = false; }
    bool hasClipPlane() const { return m_customClip; }
    glm::mat4 projectionMatrix() const;
    // The projection onto a target of that aspect (width / height).
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // z is the distance in front of the camera along its forward axis (negative behind it).
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The point at that screen position and distance z along the forward axis.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;
    Ray screenPointToRay(const glm::vec2& screen) const;

    // The enabled main camera drawn last among equals (highest depth), else any enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& active();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
    ~Camera() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    glm::mat4 withClipPlane(const glm::mat4& p) const;

    glm::mat4 m_worldToCamera{1.f};
    bool m_customView = false;
    glm::vec4 m_clipPlane{0.f};
    bool m_customClip = false;
};

} // namespace eng
