#pragma once
#include "combat/geometry/IDrawGizmos.h"

#include <glm/glm.hpp>

namespace Geometry2D {

// A coloured debug segment.
class Line2D : public IDrawGizmos {
public:
    Line2D() = default;
    Line2D(const glm::vec3& begin, const glm::vec3& end, const glm::vec4& color)
        : beginePos(begin), endPos(end), m_color(color) {}

    // Draws the segment in the given colour into the frame's debug lines.
    void DrawGizmos(const glm::vec4& color) override;
    glm::vec4 GetColor() const override { return m_color; }

    glm::vec3 beginePos{0.f};
    glm::vec3 endPos{0.f};
    glm::vec4 m_color{kGizmoGreen};
};

} // namespace Geometry2D
