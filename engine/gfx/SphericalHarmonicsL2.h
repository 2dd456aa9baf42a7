#pragma once
#include <array>
#include <glm/glm.hpp>

namespace eng {

// Order-2 spherical harmonics of an RGB light (nine coefficients a channel, in the order 1, y,
// z, x, xy, yz, 3z^2 - 1, zx, x^2 - y^2): the scene's ambient probe.
struct SphericalHarmonicsL2 {
    std::array<glm::vec3, 9> c{};  // coefficient i, all three channels

    void Clear() { c.fill(glm::vec3(0.f)); }
    float at(int rgb, int coefficient) const { return c[static_cast<size_t>(coefficient)][rgb]; }
    // Adds the light from a direction (towards the light) of colour times intensity.
    void AddDirectionalLight(const glm::vec3& direction, const glm::vec3& color, float intensity);
    bool operator==(const SphericalHarmonicsL2& o) const { return c == o.c; }
};

} // namespace eng
