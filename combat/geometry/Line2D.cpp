/*
 * Passes a segment's two ends on with the caller's colour; the segment's own m_color is not read
 * here.
 */
#include "combat/geometry/Line2D.h"

#include "engine/debug/DebugLines.h"

namespace Geometry2D {

void Line2D::DrawGizmos(const glm::vec4& color) { eng::DebugLines::add(beginePos, endPos, color); }

} // namespace Geometry2D
