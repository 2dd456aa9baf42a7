#pragma once
#include "combat/geometry/Geometry2DBase.h"

namespace Geometry2D {

// A box: (width along local X, depth along local Z, centre offset X, centre offset Z).
class Geometry2DBox : public Geometry2DBase {
public:
    void read(const eng::Fields& f) override;
    void BuildGizmosLine() override;
    std::shared_ptr<Geometry2DBase> GetCreateInstance() const override;
    void ProcessGeometryInfo(float factor, const eng::Transform& owner) override;
    bool CheckWithCircle(const glm::vec3& position, float radius) override;

    glm::vec4 boxSTBegine{0.f};
    glm::vec4 boxSTEnd{0.f};
    float begineYAngle = 0.f;
    float endYAngle = 0.f;
    // The corners in world space after the last placement.
    glm::vec3 worldPos1{0.f}, worldPos2{0.f}, worldPos3{0.f}, worldPos4{0.f};
};

} // namespace Geometry2D
