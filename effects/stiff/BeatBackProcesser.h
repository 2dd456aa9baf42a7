#pragma once
#include "behaviour/clip/BeatBackType.h"

#include <glm/glm.hpp>

namespace eng {
class Transform;
}

// The beat-back velocity that hit clips store in the process data (beatbackVelocity). The
// stored vector points the opposite way to the push: the agent moves by its negation.
class BeatBackProcesser {
public:
    // speed s, the caster's node (forward F, position C) and the target's position T; zero for
    // an unknown type or without a caster node.
    static glm::vec3 ProcessBeatBack(BeatBackType type, float speed, const eng::Transform* caster, glm::vec3 target);
};
