#pragma once
#include "combat/geometry/Geometry2DBase.h"

namespace Geometry2D {

// A circle: centre in the owner's frame, radius in world units (the owner's scale does not apply).
class Geometry2DCircle : public Geometry2DBase {
public:
    void read(const eng::Fields& f) override;
    void BuildGizmosLine() override;
    std::shared_ptr<Geometry2DBase> GetCreateInstance() const override;
    void ProcessGeometryInfo(float factor, const eng::Transform& owner) override;
    bool CheckWithCircle(const glm::vec3& position, float radius) override;

    float m_circleRange() const { return circleRange; }
    const glm::vec3& m_curPos() const { return curPos; }

    glm::vec3 beginePos{0.f};
    glm::vec3 endPos{0.f};
    float begineRange = 1.f;
    float endRange = 1.f;
    float begineYAngle = 0.f;
    float endYAngle = 0.f;
    // State after the last placement.
    float circleRange = 1.f;
    glm::vec3 curPos{0.f};
};

} // namespace Geometry2D
