#pragma once
// The terrain's tiles whose box meets the frustum, counted on the CPU: the reference the GPU
// cull must match (its tests) and is timed against (bench/world.cpp).
#include "engine/gfx/Camera.h"
#include "world/terrain/GPURender.h"

#include <glm/glm.hpp>

namespace testing_support {

// Each tile is its square, 12 below to 12 above the root's floor; out when a plane has its
// whole box outside.
inline int cpuVisibleTiles(const GPUTerrain& t, const eng::Camera& cam) {
    const auto planes = GPURender::GPURender::GetFrustumPlane(cam);
    const float w = t.oneBlockWidth();
    const int side = t.terrain_BlockWidth() * 2;
    int seen = 0;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const glm::vec3 mn(t.rootNode->min.x + w * static_cast<float>(i), t.rootNode->min.y - 12.f,
                               t.rootNode->min.z + w * static_cast<float>(j));
            const glm::vec3 mx = mn + glm::vec3(w, 24.f, w);
            bool in = true;
            for (const auto& p : planes) {
                const glm::vec3 v(p.x >= 0 ? mn.x : mx.x, p.y >= 0 ? mn.y : mx.y, p.z >= 0 ? mn.z : mx.z);
                if (glm::dot(glm::vec3(p), v) + p.w > 0.f) in = false;
            }
            seen += in;
        }
    return seen;
}

} // namespace testing_support
