#pragma once
#include <any>
#include <glm/glm.hpp>
#include <vector>

namespace Geometry2D {

// A timed debug drawing at a place in the world, kept and aged in battle time by the battle
// manager and drawn into the frame's debug lines while it lives.
class GizmosInfoGroup {
public:
    GizmosInfoGroup(glm::vec3 position, float duration) : duration(duration), position(position) {}
    virtual ~GizmosInfoGroup() = default;

    float duration = 0.f;
    glm::vec3 position{0.f};
    float currentTime = 0.f;

    virtual void OnDrawGizmosInfo() = 0;
    // The kind's own values; a missing or mistyped one leaves its default.
    virtual void OnIniteGizmosInfo(const std::vector<std::any>& objs) = 0;
};

} // namespace Geometry2D
