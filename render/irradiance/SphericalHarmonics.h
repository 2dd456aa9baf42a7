#pragma once
#include "engine/gfx/SphericalHarmonicsL2.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class RenderTarget;
}

// Six square faces of width x width colours, each face row by row from its top (v = 0) down;
// faces 0 to 5 are +X, -X, +Y, -Y, +Z, -Z.
struct Cubemap {
    int width = 0;
    std::array<std::vector<glm::vec4>, 6> faces;
    Cubemap() = default;
    explicit Cubemap(int w);
    std::vector<glm::vec4>& GetPixels(int face) { return faces[static_cast<size_t>(face)]; }
    const std::vector<glm::vec4>& GetPixels(int face) const { return faces[static_cast<size_t>(face)]; }
};

// Nine values of an order-2 projection and the real basis.
class SH9 {
public:
    static constexpr float sh0 = 0.28209478f;
    static constexpr float sh1 = 0.48860252f;
    static constexpr float sh2_2 = 1.0925485f;
    static constexpr float sh2_1 = 1.0925485f;
    static constexpr float sh20 = 0.31539157f;
    static constexpr float sh21 = 1.0925485f;
    static constexpr float sh22 = 0.54627419f;
    static constexpr std::array<float, 9> shArray = {0.28209478f, 0.48860252f, 0.48860252f, 0.48860252f, 1.0925485f,
                                                     1.0925485f,  0.31539157f, 1.0925485f,  0.54627419f};

    std::array<float, 9> coefficients{};
    float& operator[](int index) { return coefficients[static_cast<size_t>(index)]; }
    float operator[](int index) const { return coefficients[static_cast<size_t>(index)]; }

    static SH9 GetBasis(const glm::vec3& coord) { return GetBasis(coord.x, coord.y, coord.z); }
    static SH9 GetBasis(float x, float y, float z);
};

// The texture formats of render targets, by the names the tools use.
enum class RenderTextureFormat { ARGB32, ARGBHalf, ARGBFloat, RFloat, Depth };

// Cubemap tools: texel directions and solid angles, projection onto nine coefficients.
class SphericalHarmonics {
public:
    static constexpr float sqrtPI = 1.7724538f;
    static constexpr float fC0 = 0.28209481f;
    static constexpr float fC1 = 0.325735f;
    static constexpr float fC2 = 0.27313712f;
    static constexpr float fC3 = 0.078847893f;
    static constexpr float fC4 = 0.13656856f;
    // A new array on each call: fC0, fC1 three times, fC2 twice, fC3, fC2, fC4.
    static std::array<float, 9> kNormalizationConstants() { return {fC0, fC1, fC1, fC1, fC2, fC2, fC3, fC2, fC4}; }

    static eng::TextureFormat ConvertFormat(RenderTextureFormat f);
    static RenderTextureFormat ConvertRenderFormat(eng::TextureFormat f);

    // A cube render target is one of six faces stacked upwards (face 0 at the bottom rows,
    // each face drawn with its v = 0 at its top). None, with a warning, for anything else.
    static std::unique_ptr<Cubemap> RenderTextureToCubemap(eng::RenderTarget* input);

    static void AddDirectionalLight(eng::SphericalHarmonicsL2& probe, const glm::vec3& dir, const glm::vec4& color, float intensify);
    static float AreaElement(float x, float y);
    // The solid angle of the texel whose corner is at (U, V).
    static float DifferentialSolidAngle(float textureSize, float U, float V);
    static glm::vec3 DirectionFromCubemapTexel(int face, float u, float v);
    static int FindFace(const glm::vec3& dir);
    static int GetTexelIndexFromDirection(const glm::vec3& dir, int cubemap_size);
    static void getOffsetInCrossMap(int z, int size, int& offsetX, int& offsetY);
    // output must hold exactly nine values (set to zero first; x, y, z are red, green, blue).
    static bool CPU_Project_Uniform_9Coeff(const Cubemap& input, std::vector<glm::vec4>& output);
};
