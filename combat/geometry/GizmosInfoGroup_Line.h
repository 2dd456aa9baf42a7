#pragma once
#include "combat/geometry/GizmosInfoGroup.h"

namespace Geometry2D {

// One segment from endPos to the position.
class GizmosInfoGroup_Line : public GizmosInfoGroup {
public:
    using GizmosInfoGroup::GizmosInfoGroup;
    glm::vec3 endPos{0.f};

    void OnDrawGizmosInfo() override;
    // objs[0]: the end point (glm::vec3).
    void OnIniteGizmosInfo(const std::vector<std::any>& objs) override;
};

} // namespace Geometry2D
