/*
 * Blends a sector's shape and yaw over time and tests circles against it in the frame of the owner
 * kept at enabling. OnEnableGeometry must run before a test or drawing can have a result.
 * ProcessGeometryInfo stores only the blended values; the owner's pose is read later, when testing
 * or drawing, so a move between the two is picked up.
 */
#include "combat/geometry/Geometry2DSector.h"

#include "combat/geometry/GizmosHelper.h"
#include "combat/geometry/GizmosTool.h"

namespace Geometry2D {

void Geometry2DSector::read(const eng::Fields& f) {
    Geometry2DBase::read(f);
    f.get("begineInfo", begineInfo);
    f.get("endInfo", endInfo);
    f.get("begineYAngle", begineYAngle);
    f.get("endYAngle", endYAngle);
}

std::shared_ptr<Geometry2DBase> Geometry2DSector::GetCreateInstance() const {
    auto copy = std::make_shared<Geometry2DSector>();
    copy->begineInfo = begineInfo;
    copy->endInfo = endInfo;
    copy->begineYAngle = begineYAngle;
    copy->endYAngle = endYAngle;
    return copy;
}

void Geometry2DSector::OnEnableGeometry(const eng::Transform& owner) {
    m_trans = owner.object();
    // A null frame owner can't equal a live one, so the next test is forced to rebuild m_toSector.
    m_frameOwner = nullptr;
}

void Geometry2DSector::ProcessGeometryInfo(float factor, const eng::Transform&) {
    float f = clampFactor(factor);
    curYAngle = (1.f - f) * begineYAngle + f * endYAngle;
    curInfo = (1.f - f) * begineInfo + f * endInfo;
}

bool Geometry2DSector::CheckWithCircle(const glm::vec3& position, float radius) {
    eng::Object* owner = m_trans.get();
    if (!owner) {
        m_color = kGizmoGreen;
        return false;
    }
    // One frame for every circle tested against this placement and pose of the owner.
    const uint64_t version = owner->transform().version();
    // The matrix depends on these four inputs, so a change in any of them rebuilds it. Exact float
    // comparison suits this, since the keys are plain copies of the values used.
    if (owner != m_frameOwner || version != m_frameVersion || curInfo != m_frameInfo || curYAngle != m_frameYAngle) {
        m_toSector = GizmosHelper::SectorFrame(curInfo, owner->transform().worldToLocal(), curYAngle);
        m_frameOwner = owner;
        m_frameVersion = version;
        m_frameInfo = curInfo;
        m_frameYAngle = curYAngle;
    }
    const bool hit = GizmosHelper::CheckSectorFrameInCircle(radius, position, m_toSector, curInfo);
    // The colour holds the result of the latest test only, so after several circles the drawing
    // shows the last one's outcome.
    m_color = hit ? kGizmoRed : kGizmoGreen;
    return hit;
}

void Geometry2DSector::BuildGizmosLine() {
    eng::Object* owner = m_trans.get();
    if (!owner) return;
    auto* tool = GizmosTool::Instance();
    for (auto& l : GizmosHelper::SectorPainter(curInfo, owner->transform(), m_color, curYAngle))
        tool->AddDrawInfo(std::make_shared<Line2D>(l));
}

ENG_REGISTER_CONFIG(Geometry2DSector, "Geometry2DSector");

} // namespace Geometry2D
