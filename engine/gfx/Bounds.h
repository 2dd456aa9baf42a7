/*
 * Grows an axis-aligned box from points and other boxes, with the empty flag, not the corner
 * values, telling whether anything was added.
 */
#pragma once
#include <glm/glm.hpp>

namespace eng {

// An axis-aligned box; empty until a point is added.
struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    bool empty = true;

    void add(const glm::vec3& p) {
        if (empty) {
            min = max = p;
            empty = false;
        } else {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
    void add(const Bounds& b) {
        // An empty box still has zero corners, and adding them would stretch this one to the
        // origin.
        if (b.empty) return;
        add(b.min);
        add(b.max);
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(const glm::vec3& p) const {
        return !empty && glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
    // The box around this box after a transform.
    Bounds transformed(const glm::mat4& m) const {
        Bounds out;
        if (empty) return out;
        // Bits 0, 1 and 2 of i pick max for x, y and z: i = 5 gives (max.x, min.y, max.z).
        for (int i = 0; i < 8; ++i) {
            glm::vec3 c((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            out.add(glm::vec3(m * glm::vec4(c, 1.f)));
        }
        return out;
    }
};

} // namespace eng
