/*
 * Blends a circle between its begin and end values, places it through the owner's transform, then
 * tests or draws it. ProcessGeometryInfo has to run first, because CheckWithCircle and
 * BuildGizmosLine read just the circleRange and curPos it stores. GetCreateInstance copies the
 * configured values and colour but leaves that placed state at its defaults.
 */
#include "combat/geometry/Geometry2DCircle.h"

#include "combat/geometry/GizmosHelper.h"
#include "combat/geometry/GizmosTool.h"

namespace Geometry2D {

void Geometry2DCircle::read(const eng::Fields& f) {
    Geometry2DBase::read(f);
    f.get("beginePos", beginePos);
    f.get("endPos", endPos);
    f.get("begineRange", begineRange);
    f.get("endRange", endRange);
    f.get("begineYAngle", begineYAngle);
    f.get("endYAngle", endYAngle);
}

std::shared_ptr<Geometry2DBase> Geometry2DCircle::GetCreateInstance() const {
    auto copy = std::make_shared<Geometry2DCircle>();
    copy->beginePos = beginePos;
    copy->endPos = endPos;
    copy->begineRange = begineRange;
    copy->endRange = endRange;
    copy->begineYAngle = begineYAngle;
    copy->endYAngle = endYAngle;
    copy->m_color = m_color;
    return copy;
}

void Geometry2DCircle::ProcessGeometryInfo(float factor, const eng::Transform& owner) {
    float f = clampFactor(factor);
    float range = (1.f - f) * begineRange + f * endRange;
    // A blended radius of zero or below becomes 0.01, so CirclePainter still gets 40 segments to
    // draw. With ranges 1 and 3 and a factor of 0.25 the radius is 1.5.
    circleRange = range > 0.f ? range : 0.01f;
    glm::mat4 m = placement(owner, (1.f - f) * begineYAngle + f * endYAngle);
    curPos = glm::vec3(m * glm::vec4((1.f - f) * beginePos + f * endPos, 1.f));
}

bool Geometry2DCircle::CheckWithCircle(const glm::vec3& position, float radius) {
    return GizmosHelper::CheckCircleInCircle(radius, position, circleRange, curPos);
}

void Geometry2DCircle::BuildGizmosLine() {
    auto* tool = GizmosTool::Instance();
    for (auto& l : GizmosHelper::CirclePainter(circleRange, curPos, m_color)) tool->AddDrawInfo(std::make_shared<Line2D>(l));
}

ENG_REGISTER_CONFIG(Geometry2DCircle, "Geometry2DCircle");

} // namespace Geometry2D
