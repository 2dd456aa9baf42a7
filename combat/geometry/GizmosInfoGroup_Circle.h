#pragma once
#include "combat/geometry/GizmosInfoGroup.h"

namespace Geometry2D {

// A ring of 100 segments of radius range, lifted 0.1 × range above the position.
class GizmosInfoGroup_Circle : public GizmosInfoGroup {
public:
    using GizmosInfoGroup::GizmosInfoGroup;
    float range = 0.f;

    void OnDrawGizmosInfo() override;
    // objs[0]: the radius (float).
    void OnIniteGizmosInfo(const std::vector<std::any>& objs) override;
    // The ring's 101 points, the last equal to the first.
    std::vector<glm::vec3> Points() const;
};

} // namespace Geometry2D
