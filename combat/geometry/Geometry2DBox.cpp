/*
 * A box hit shape whose size, offset and angle are blended over time. ProcessGeometryInfo computes
 * four world corners, which the circle test and the debug lines then use, so it must run before
 * either.
 */
#include "combat/geometry/Geometry2DBox.h"

#include "combat/geometry/GizmosHelper.h"
#include "combat/geometry/GizmosTool.h"

namespace Geometry2D {

void Geometry2DBox::read(const eng::Fields& f) {
    Geometry2DBase::read(f);
    f.get("boxSTBegine", boxSTBegine);
    f.get("boxSTEnd", boxSTEnd);
    f.get("begineYAngle", begineYAngle);
    f.get("endYAngle", endYAngle);
}

std::shared_ptr<Geometry2DBase> Geometry2DBox::GetCreateInstance() const {
    auto copy = std::make_shared<Geometry2DBox>();
    copy->boxSTBegine = boxSTBegine;
    copy->boxSTEnd = boxSTEnd;
    copy->begineYAngle = begineYAngle;
    copy->endYAngle = endYAngle;
    return copy;
}

// st holds width, depth, and the centre's x and z. Widths 2 and 4 at factor 0.25 blend to 2.5. An
// st of (2, 4, 0, 3) spans x -1 to 1 and z 1 to 5. The offset goes in before the turn, so the
// angle swings the box around the owner, not its own centre.
void Geometry2DBox::ProcessGeometryInfo(float factor, const eng::Transform& owner) {
    float f = clampFactor(factor);
    glm::vec4 st = (1.f - f) * boxSTBegine + f * boxSTEnd;
    glm::mat4 m = placement(owner, (1.f - f) * begineYAngle + f * endYAngle);
    float hw = st.x * 0.5f, hd = st.y * 0.5f;
    auto at = [&](float x, float z) { return glm::vec3(m * glm::vec4(x, 0.f, z, 1.f)); };
    // The corners follow the outline, so neighbours in number share an edge.
    worldPos1 = at(st.z - hw, st.w - hd);
    worldPos2 = at(st.z - hw, st.w + hd);
    worldPos3 = at(st.z + hw, st.w + hd);
    worldPos4 = at(st.z + hw, st.w - hd);
}

bool Geometry2DBox::CheckWithCircle(const glm::vec3& position, float radius) {
    return GizmosHelper::CheckBoxInCircle(position, radius, worldPos1, worldPos2, worldPos3, worldPos4);
}

void Geometry2DBox::BuildGizmosLine() {
    auto* tool = GizmosTool::Instance();
    for (auto& l : GizmosHelper::BoxPainter(worldPos1, worldPos2, worldPos3, worldPos4, m_color))
        tool->AddDrawInfo(std::make_shared<Line2D>(l));
}

ENG_REGISTER_CONFIG(Geometry2DBox, "Geometry2DBox");

} // namespace Geometry2D
