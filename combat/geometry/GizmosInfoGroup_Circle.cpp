/*
 * Draws a timed white ring around the group's position, with Points supplying the vertices and
 * OnDrawGizmosInfo joining each to the next.
 */
#include "combat/geometry/GizmosInfoGroup_Circle.h"

#include "engine/debug/DebugLines.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Geometry2D {

void GizmosInfoGroup_Circle::OnIniteGizmosInfo(const std::vector<std::any>& objs) {
    if (!objs.empty())
        if (const float* r = std::any_cast<float>(&objs[0])) range = *r;
}

std::vector<glm::vec3> GizmosInfoGroup_Circle::Points() const {
    constexpr int segments = 100;
    std::vector<glm::vec3> points;
    points.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        // The remainder sends the last index back to angle 0, so the ring closes on exactly the
        // same point instead of one that differs by rounding at two pi.
        const float a = glm::two_pi<float>() * static_cast<float>(i % segments) / segments;
        points.push_back(position + range * glm::vec3(std::cos(a), 0.1f, std::sin(a)));
    }
    return points;
}

void GizmosInfoGroup_Circle::OnDrawGizmosInfo() {
    const auto points = Points();
    for (size_t i = 0; i + 1 < points.size(); ++i) eng::DebugLines::add(points[i], points[i + 1], glm::vec4(1.f));
}

} // namespace Geometry2D
