#pragma once
// Splitting a quadtree square in four, for the scatter quadtrees. Squares lie on the ground:
// a vec2 holds (x, z).
#include "engine/base/Log.h"

#include <glm/glm.hpp>

struct QuadSquare {
    glm::vec2 minPos, maxPos;
};

// Child k (0..3) of the square at minPos with half sides `half`: (k % 2, k / 2) halves along,
// so 0 is low x low z, 1 high x low z, 2 low x high z, 3 high x and z.
inline QuadSquare quadChild(glm::vec2 minPos, glm::vec2 half, int k) {
    const float a = static_cast<float>(k % 2), b = static_cast<float>(k / 2);
    return {{minPos.x + half.x * a, minPos.y + half.y * b}, {minPos.x + half.x * (a + 1.f), minPos.y + half.y * (b + 1.f)}};
}

// The child that takes a point about the square's centre; -1, logged, when none does.
inline int quadChildOf(const glm::vec3& pos, glm::vec2 centre) {
    const float x = pos.x, z = pos.z;
    if (x <= centre.x && z <= centre.y) return 0;
    if (x > centre.x && z < centre.y) return 1;
    if (x < centre.x && z > centre.y) return 2;
    if (x >= centre.x && z >= centre.y) return 3;
    eng::logError("出现意外情况，有的点无法归类");
    return -1;
}
