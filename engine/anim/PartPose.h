#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// The local position, rotation and scale of one model part.
struct PartPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};

    // w = 0 gives a, w = 1 gives b.
    static PartPose blend(const PartPose& a, const PartPose& b, float w) {
        return {glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w), glm::mix(a.scale, b.scale, w)};
    }
};

} // namespace eng
