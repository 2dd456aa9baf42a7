/*
 * Sums directional lights into nine RGB coefficients; each call adds to c, so Clear() must come
 * first for a fresh probe.
 */
#include "engine/gfx/SphericalHarmonicsL2.h"

#include <glm/gtc/constants.hpp>

namespace eng {

void SphericalHarmonicsL2::AddDirectionalLight(const glm::vec3& direction, const glm::vec3& color, float intensity) {
    const float len = glm::length(direction);
    // A zero direction has no angle to project and would divide by zero below, so it adds nothing.
    if (len <= 0.f) return;
    const glm::vec3 d = direction / len;
    // The real basis times the normalisation of a clamped-cosine light.
    const float b[9] = {0.28209478f,
                        0.48860252f * d.y,
                        0.48860252f * d.z,
                        0.48860252f * d.x,
                        1.0925485f * d.x * d.y,
                        1.0925485f * d.y * d.z,
                        0.31539157f * (3.f * d.z * d.z - 1.f),
                        1.0925485f * d.z * d.x,
                        0.54627419f * (d.x * d.x - d.y * d.y)};
    const float k[9] = {0.28209481f, 0.325735f, 0.325735f, 0.325735f, 0.27313712f, 0.27313712f, 0.078847893f, 0.27313712f, 0.13656856f};
    // With the factor pi, a white light of intensity 1 from +y adds 0.25 to c[0] and 0.5 to c[1].
    const glm::vec3 l = color * intensity * glm::pi<float>();
    for (int i = 0; i < 9; ++i) c[static_cast<size_t>(i)] += l * (b[i] * k[i]);
}

} // namespace eng
