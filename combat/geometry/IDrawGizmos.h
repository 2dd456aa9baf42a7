#pragma once
#include <glm/glm.hpp>

namespace Geometry2D {

// Debug colours (RGBA).
inline constexpr glm::vec4 kGizmoGreen{0.f, 1.f, 0.f, 1.f};
inline constexpr glm::vec4 kGizmoRed{1.f, 0.f, 0.f, 1.f};

// Something the gizmo collector can draw: draw with a colour, and give its own colour.
class IDrawGizmos {
public:
    virtual ~IDrawGizmos() = default;
    virtual void DrawGizmos(const glm::vec4& color) = 0;
    virtual glm::vec4 GetColor() const = 0;
};

} // namespace Geometry2D
