/*
 * Renders a box of the scene into a texture with an orthographic camera placed under the box and
 * looking up, and builds a flat grid mesh over the same box. Reset makes the target and, if there
 * is none yet, the camera as a child of the given object; UpdateCamera then fits it to the bounds.
 * Settings from read reach the target and camera at the next Reset.
 */
#include "world/water/CustomOrthographicRender.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Object.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// The depth target's longest side, and the bounds mesh's cells a side.
constexpr int kMaxTargetSide = 4096;
constexpr int kMaxMeshDensity = 1024;
} // namespace

void CustomOrthographicRender::Reset(eng::Object* t) {
    m_rt.reset();
    const glm::vec3 ext = bounds.extents();
    // The bounds' shape sets the height; a very flat or very deep one stops at the longest side.
    const double h = ext.x > 0.f ? std::floor(static_cast<double>(ext.z) / ext.x * rt_width) : 0.0;
    // The clamp comes before the cast, since an int cannot hold every double. Extents of 50 by 25
    // and a width of 512 give 256; without a positive x extent the height is 0, and the target is
    // made one texel high.
    rt_heigh = std::isfinite(h) ? static_cast<int>(std::clamp(h, 0.0, static_cast<double>(kMaxTargetSide))) : 0;
    m_rt = std::make_shared<eng::RenderTarget>(std::max(1, rt_width), std::max(1, rt_heigh), format, std::nullopt,
                                               "DepthCamera");
    transform = t;
    // An existing camera is kept: a later Reset refreshes only the settings in the next block, so
    // what is set here, renderIndex included, stays as it was at creation.
    if (!orthographicCamera && t) {
        eng::Object* go = eng::Object::create("DepthCamera", t);
        eng::Camera* cam = go->addComponent<eng::Camera>();
        cam->isMain = false;
        cam->depth = -100;
        cam->renderShadows = false;
        cam->renderPostProcessing = false;
        cam->rendererIndex = renderIndex;
        orthographicCamera = cam;
    }
    if (eng::Camera* cam = orthographicCamera.get()) {
        cam->targetTexture = m_rt;
        cam->orthographic = true;
        cam->orthographicSize = ext.z * 0.5f;
        cam->clearFlags = eng::Camera::Clear::Color;
        cam->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
        cam->cullingMask = renderLayer;
    }
    UpdateCamera();
}

void CustomOrthographicRender::UpdateCamera() {
    eng::Camera* cam = orthographicCamera.get();
    if (!cam) return;
    const glm::vec3 c = GetWorldPos(bounds.center);
    const glm::vec3 ext = bounds.extents();
    // One unit under the box, so that the near and far planes meet its faces: with ext.y 10 and
    // centre height 0 the camera is at -6 and sees from -5 to 5. Only the centre goes through the
    // transform; the extents are used unscaled.
    cam->transform().setPosition({c.x, c.y - 0.5f * ext.y - 1.f, c.z});
    cam->nearClip = 1.f;
    cam->farClip = ext.y + 1.f;
    cam->transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
}

glm::vec3 CustomOrthographicRender::GetWorldPos(const glm::vec3& local) const {
    eng::Object* t = transform.get();
    return t ? glm::vec3(t->transform().localToWorld() * glm::vec4(local, 1.f)) : local;
}

std::shared_ptr<eng::Mesh> CustomOrthographicRender::GetBoundsMesh() const {
    const int n = std::max(1, meshDensity);
    const glm::vec3 ext = bounds.extents();
    const float sx = ext.x / static_cast<float>(n), sz = ext.z / static_cast<float>(n);
    const glm::vec3 origin(bounds.center.x - sx * static_cast<float>(n) / 2.f, bounds.center.y,
                           bounds.center.z - sz * static_cast<float>(n) / 2.f);
    std::vector<eng::Vertex> vertices;
    vertices.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            eng::Vertex v;
            v.position = origin + glm::vec3(sx * static_cast<float>(j), 0.f, sz * static_cast<float>(i));
            // The texture coordinates run against the positions: the corner with the lowest x and
            // z has (1, 1), the opposite one (0, 0).
            v.uv = {static_cast<float>(n - j) / static_cast<float>(n), static_cast<float>(n - i) / static_cast<float>(n)};
            v.normal = v.smoothNormal = {0.f, 1.f, 0.f};
            vertices.push_back(v);
        }
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(n * n * 6));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const auto k = static_cast<uint32_t>(i * (n + 1) + j);
            const auto row = static_cast<uint32_t>(n + 1);
            // Both triangles are wound so that their right-hand normal is +Y, like the vertex
            // normals. With n = 2 a row has 3 vertices, and the first cell gives 0, 3, 1 and 3, 4,
            // 1.
            indices.insert(indices.end(), {k, k + row, k + 1, k + row, k + row + 1, k + 1});
        }
    auto mesh = std::make_shared<eng::Mesh>("ShallowWaterMesh");
    mesh->set(std::move(vertices), std::move(indices));
    return mesh;
}

void CustomOrthographicRender::Release() {
    if (eng::Camera* cam = orthographicCamera.get()) eng::Object::destroy(cam->object());
    orthographicCamera.reset();
    m_rt.reset();
}

void CustomOrthographicRender::read(const nlohmann::json& j, const std::string& owner) {
    eng::Fields f(j, owner);
    f.getInRange("rt_width", rt_width, 1, kMaxTargetSide);
    if (const nlohmann::json* b = f.find("bounds"); b && b->is_object()) {
        eng::Fields bf(*b, owner);
        bf.get("center", bounds.center);
        bf.get("size", bounds.size);
    }
    std::vector<int> layers;
    if (const nlohmann::json* v = f.find("renderLayer"); v && v->is_array() && eng::readValue(*v, layers)) {
        // A list replaces the default mask, so the bits start from 0; other values are read as a
        // finished mask.
        renderLayer = 0;
        for (int l : layers) renderLayer |= eng::Camera::layerBit(l);
    } else {
        f.get("renderLayer", renderLayer);
    }
    f.get("renderIndex", renderIndex);
    f.getInRange("meshDensity", meshDensity, 1, kMaxMeshDensity);
}
