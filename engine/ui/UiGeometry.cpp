/*
 * Appends quads as plain triangle lists, with rect() turning a local rectangle into four
 * transformed corners for quad().
 */
#include "engine/ui/UiGeometry.h"

namespace eng::ui {

void UiGeometry::quad(const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color) {
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices.push_back({pos[i], uv[i], color});
}

void UiGeometry::rect(const glm::mat3& m, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      const glm::vec4& color) {
    // The third coordinate of 1 lets the matrix's translation apply.
    const glm::vec2 pos[4] = {glm::vec2(m * glm::vec3(min.x, min.y, 1)), glm::vec2(m * glm::vec3(min.x, max.y, 1)),
                              glm::vec2(m * glm::vec3(max.x, max.y, 1)), glm::vec2(m * glm::vec3(max.x, min.y, 1))};
    const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    quad(pos, uv, color);
}

} // namespace eng::ui
