#pragma once
#include "combat/geometry/Geometry2DBase.h"

namespace Geometry2D {

// A segment with both ends in the owner's frame.
class Geometry2DLine : public Geometry2DBase {
public:
    void read(const eng::Fields& f) override;
    void BuildGizmosLine() override;
    std::shared_ptr<Geometry2DBase> GetCreateInstance() const override;
    void ProcessGeometryInfo(float factor, const eng::Transform& owner) override;
    bool CheckWithCircle(const glm::vec3& position, float radius) override;

    float dynamicFactor = 0.f; // the last normalised time, clamped
    glm::vec3 beginePos1{0.f}, beginePos2{0.f};
    glm::vec3 endPos1{0.f}, endPos2{0.f};
    float begineYAngle = 0.f;
    float endYAngle = 0.f;
    // State after the last placement.
    glm::vec3 curPos1{0.f}, curPos2{0.f};
};

} // namespace Geometry2D
