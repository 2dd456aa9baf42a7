/*
 * Blends a segment's two ends over normalised time, carries them into the world through the
 * owner's transform, then tests or draws the result. ProcessGeometryInfo must come before
 * CheckWithCircle and BuildGizmosLine, which use the stored curPos1 and curPos2; until then both
 * ends sit at the origin and the segment has no length.
 */
#include "combat/geometry/Geometry2DLine.h"

#include "combat/geometry/GizmosHelper.h"
#include "combat/geometry/GizmosTool.h"

namespace Geometry2D {

void Geometry2DLine::read(const eng::Fields& f) {
    Geometry2DBase::read(f);
    f.get("beginePos1", beginePos1);
    f.get("beginePos2", beginePos2);
    f.get("endPos1", endPos1);
    f.get("endPos2", endPos2);
    f.get("begineYAngle", begineYAngle);
    f.get("endYAngle", endYAngle);
}

std::shared_ptr<Geometry2DBase> Geometry2DLine::GetCreateInstance() const {
    auto copy = std::make_shared<Geometry2DLine>();
    copy->beginePos1 = beginePos1;
    copy->beginePos2 = beginePos2;
    copy->endPos1 = endPos1;
    copy->endPos2 = endPos2;
    copy->begineYAngle = begineYAngle;
    copy->endYAngle = endYAngle;
    return copy;
}

void Geometry2DLine::ProcessGeometryInfo(float factor, const eng::Transform& owner) {
    float f = clampFactor(factor);
    dynamicFactor = f;
    glm::mat4 m = placement(owner, (1.f - f) * begineYAngle + f * endYAngle);
    // Each end is blended on its own before the shared matrix is applied, so the segment can
    // change length as well as move and turn.
    curPos1 = glm::vec3(m * glm::vec4((1.f - f) * beginePos1 + f * endPos1, 1.f));
    curPos2 = glm::vec3(m * glm::vec4((1.f - f) * beginePos2 + f * endPos2, 1.f));
}

bool Geometry2DLine::CheckWithCircle(const glm::vec3& position, float radius) {
    glm::vec3 hit;
    return GizmosHelper::CheckLineInCircle(curPos1, curPos2, position, radius, hit);
}

void Geometry2DLine::BuildGizmosLine() {
    GizmosTool::Instance()->AddDrawInfo(std::make_shared<Line2D>(curPos1, curPos2, m_color));
}

ENG_REGISTER_CONFIG(Geometry2DLine, "Geometry2DLine");

} // namespace Geometry2D
