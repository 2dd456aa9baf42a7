/*
 * Draws a timed white segment; without a usable end point from OnIniteGizmosInfo, it runs from the
 * world origin.
 */
#include "combat/geometry/GizmosInfoGroup_Line.h"

#include "engine/debug/DebugLines.h"

namespace Geometry2D {

void GizmosInfoGroup_Line::OnIniteGizmosInfo(const std::vector<std::any>& objs) {
    if (!objs.empty())
        if (const glm::vec3* p = std::any_cast<glm::vec3>(&objs[0])) endPos = *p;
}

void GizmosInfoGroup_Line::OnDrawGizmosInfo() { eng::DebugLines::add(endPos, position, glm::vec4(1.f)); }

} // namespace Geometry2D
