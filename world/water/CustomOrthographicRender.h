#pragma once
#include "engine/gfx/Texture.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {
class Camera;
class Mesh;
class Object;
class RenderTarget;
} // namespace eng

// The upward camera of a water area: an orthographic camera below the area that draws the
// objects of renderLayer into a target the simulation reads as its disturbance, and the grid
// mesh of the surface. The area is the central half of `bounds` (in the water object's space):
// extents x by extents z.
struct CustomOrthographicRender {
    struct Box {
        glm::vec3 center{0.f};
        glm::vec3 size{1.f};
        glm::vec3 extents() const { return size * 0.5f; }
    };
    eng::TextureFormat format = eng::TextureFormat::RGBA8;
    int rt_width = 512;
    Box bounds;
    uint32_t renderLayer = 0;
    int renderIndex = 1;
    int meshDensity = 10;
    eng::Ref<eng::Object> transform;
    eng::Ref<eng::Camera> orthographicCamera;
    std::shared_ptr<eng::RenderTarget> m_rt;
    int rt_heigh = 0;

    const std::shared_ptr<eng::RenderTarget>& renderResult() const { return m_rt; }
    // Makes the target anew and, if missing, the camera "DepthCamera" under t.
    void Reset(eng::Object* t);
    void UpdateCamera();
    glm::vec3 GetWorldPos(const glm::vec3& local) const;
    // meshDensity x meshDensity cells over the area, at the height of the box centre.
    std::shared_ptr<eng::Mesh> GetBoundsMesh() const;
    // Destroys the camera and releases the target.
    void Release();

    // {"rt_width", "bounds": {"center", "size"}, "renderLayer" (mask or layer list),
    //  "renderIndex", "meshDensity"}.
    void read(const nlohmann::json& j, const std::string& owner);
};
