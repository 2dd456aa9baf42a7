/*
 * Moves between cubemap texels, directions and nine-coefficient spherical harmonics on the CPU.
 * RenderTextureToCubemap reads a strip of six faces back into a Cubemap;
 * CPU_Project_Uniform_9Coeff walks the texels of such a cubemap, taking a direction, a solid angle
 * and the basis values for each and summing the weighted colours. Faces run +X, -X, +Y, -Y, +Z,
 * -Z, with v running down the picture. The functions keep no state, but the texel and direction
 * formulas have to change together, as one inverts the other.
 */
#include "render/irradiance/SphericalHarmonics.h"

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

Cubemap::Cubemap(int w) : width(w) {
    for (auto& f : faces) f.assign(static_cast<size_t>(w) * static_cast<size_t>(w), glm::vec4(0.f));
}

// The order is constant, y, z, x, then xy, yz, zz, zx and xx - yy. The direction must have length
// 1, since the constants assume it: (0, 0, 1) gives 0.282 in slot 0, 0.489 in slot 2, 0.631 in
// slot 6 and 0 elsewhere.
SH9 SH9::GetBasis(float x, float y, float z) {
    SH9 b;
    b[0] = 0.28209478f;
    b[1] = 0.48860252f * y;
    b[2] = 0.48860252f * z;
    b[3] = 0.48860252f * x;
    b[4] = 1.0925485f * x * y;
    b[5] = 1.0925485f * y * z;
    b[6] = 0.31539157f * (2.f * z * z - x * x - y * y);
    b[7] = 1.0925485f * z * x;
    b[8] = 0.5462742f * (x * x - y * y);
    return b;
}

eng::TextureFormat SphericalHarmonics::ConvertFormat(RenderTextureFormat f) {
    switch (f) {
    case RenderTextureFormat::ARGB32: return eng::TextureFormat::RGBA8;
    case RenderTextureFormat::ARGBHalf: return eng::TextureFormat::RGBA16F;
    case RenderTextureFormat::ARGBFloat: return eng::TextureFormat::RGBA32F;
    case RenderTextureFormat::RFloat: return eng::TextureFormat::R32F;
    case RenderTextureFormat::Depth: return eng::TextureFormat::Depth24;
    }
    return eng::TextureFormat::RGBA8;
}

RenderTextureFormat SphericalHarmonics::ConvertRenderFormat(eng::TextureFormat f) {
    switch (f) {
    case eng::TextureFormat::RGBA8: return RenderTextureFormat::ARGB32;
    case eng::TextureFormat::RGBA16F: return RenderTextureFormat::ARGBHalf;
    case eng::TextureFormat::RGBA32F: return RenderTextureFormat::ARGBFloat;
    case eng::TextureFormat::R32F: return RenderTextureFormat::RFloat;
    // Formats without a case of their own, Depth24 among them, all come out as Depth.
    default: return RenderTextureFormat::Depth;
    }
}

std::unique_ptr<Cubemap> SphericalHarmonics::RenderTextureToCubemap(eng::RenderTarget* input) {
    if (!input || !input->colorTexture() || input->height() % 6 != 0) {
        eng::logWarning("Input render texture dimension must be cube");
        return nullptr;
    }
    const int w = input->width();
    if (input->height() / 6 != w) {
        eng::logWarning("Input render texture must be square");
        return nullptr;
    }
    // The pixels as drawn (GL rows from the bottom): face f is rows f*w up to (f+1)*w, its top
    // row last.
    const eng::Image img = input->read();
    if (img.width() != w || img.height() != 6 * w) return nullptr;
    auto cube = std::make_unique<Cubemap>(w);
    // Turns the rows over, so row 0 of a Cubemap face is its top: with w = 64, row 0 of face 1
    // comes from image row 64 + 63 = 127.
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x)
                cube->GetPixels(f)[static_cast<size_t>(y * w + x)] = img.color(x, f * w + (w - 1 - y));
    return cube;
}

void SphericalHarmonics::AddDirectionalLight(eng::SphericalHarmonicsL2& probe, const glm::vec3& dir, const glm::vec4& color,
                                             float intensify) {
    SH9 b = SH9::GetBasis(dir);
    const glm::vec4 c = color * glm::pi<float>() * intensify;
    const auto k = kNormalizationConstants();
    for (int i = 0; i < 9; ++i) {
        b[i] *= k[static_cast<size_t>(i)];
        probe.c[static_cast<size_t>(i)] += glm::vec3(c) * b[i];
    }
}

// Signed solid angle of the rectangle from the face centre to (x, y) on a plane at distance 1; (1,
// 1) gives pi / 6.
float SphericalHarmonics::AreaElement(float x, float y) { return std::atan2(x * y, std::sqrt(x * x + y * y + 1.f)); }

// U and V are the texel's corner, moved to its centre by half a texel. The four corner values
// combine to the area between them: one texel covering a whole face gives 4 * pi / 6, a sixth of
// the sphere.
float SphericalHarmonics::DifferentialSolidAngle(float textureSize, float U, float V) {
    const float s = 1.f / textureSize;
    const float u = (U + s * 0.5f) * 2.f - 1.f;
    const float v = (V + s * 0.5f) * 2.f - 1.f;
    return AreaElement(u - s, v - s) - AreaElement(u - s, v + s) - AreaElement(u + s, v - s) + AreaElement(u + s, v + s);
}

glm::vec3 SphericalHarmonics::DirectionFromCubemapTexel(int face, float u, float v) {
    glm::vec3 d;
    switch (face) {
    case 0: d = {1.f, 1.f - 2.f * v, 1.f - 2.f * u}; break;
    case 1: d = {-1.f, 1.f - 2.f * v, 2.f * u - 1.f}; break;
    case 2: d = {2.f * u - 1.f, 1.f, 2.f * v - 1.f}; break;
    case 3: d = {2.f * u - 1.f, -1.f, 1.f - 2.f * v}; break;
    case 4: d = {2.f * u - 1.f, 1.f - 2.f * v, 1.f}; break;
    case 5: d = {1.f - 2.f * u, 1.f - 2.f * v, -1.f}; break;
    default: return glm::vec3(0.f);
    }
    return glm::normalize(d);
}

int SphericalHarmonics::FindFace(const glm::vec3& dir) {
    const glm::vec3 a = glm::abs(dir);
    int axis = 0;
    // Strict comparisons settle ties: x wins over y, and both win over z, so (1, 1, 0) is face 0.
    // A zero vector is face 0 too.
    if (a.y > a.x) axis = 1;
    if (a.z > a.x && a.z > a.y) axis = 2;
    return axis * 2 + (dir[axis] >= 0.f ? 0 : 1);
}

// Returns the index within the face, not the face itself. For (1, 0.5, -0.5) and size 4, face 0
// gives u = 0.75 and v = 0.25, so column 3, row 1 and index 7.
int SphericalHarmonics::GetTexelIndexFromDirection(const glm::vec3& dir, int cubemap_size) {
    const int face = FindFace(dir);
    const glm::vec3 a = glm::abs(dir);
    float u = 0.f, v = 0.f;
    switch (face) {
    case 0: u = (1.f - dir.z / a.x) * 0.5f; v = (1.f - dir.y / a.x) * 0.5f; break;
    case 1: u = (dir.z / a.x + 1.f) * 0.5f; v = (1.f - dir.y / a.x) * 0.5f; break;
    case 2: u = (dir.x / a.y + 1.f) * 0.5f; v = (dir.z / a.y + 1.f) * 0.5f; break;
    case 3: u = (dir.x / a.y + 1.f) * 0.5f; v = (1.f - dir.z / a.y) * 0.5f; break;
    case 4: u = (dir.x / a.z + 1.f) * 0.5f; v = (1.f - dir.y / a.z) * 0.5f; break;
    default: u = (1.f - dir.x / a.z) * 0.5f; v = (1.f - dir.y / a.z) * 0.5f; break;
    }
    // Zero vectors and rounding stay on the face.
    if (!std::isfinite(u)) u = 0.f;
    if (!std::isfinite(v)) v = 0.f;
    // A u of exactly 1 would give a column equal to cubemap_size, which is the next row's first
    // texel.
    u = std::clamp(u, 0.f, 0.999999f);
    v = std::clamp(v, 0.f, 0.999999f);
    const int col = static_cast<int>(u * static_cast<float>(cubemap_size));
    const int row = static_cast<int>(v * static_cast<float>(cubemap_size));
    return col + cubemap_size * row;
}

void SphericalHarmonics::getOffsetInCrossMap(int z, int size, int& offsetX, int& offsetY) {
    // The cross is 4 faces wide and 3 high, with +Z at (size, size). The default (0, 0) is a
    // corner that no face uses.
    switch (z) {
    case 0: offsetX = 2 * size; offsetY = size; break;
    case 1: offsetX = 0; offsetY = size; break;
    case 2: offsetX = size; offsetY = 2 * size; break;
    case 3: offsetX = size; offsetY = 0; break;
    case 4: offsetX = size; offsetY = size; break;
    case 5: offsetX = 3 * size; offsetY = size; break;
    default: offsetX = 0; offsetY = 0; break;
    }
}

bool SphericalHarmonics::CPU_Project_Uniform_9Coeff(const Cubemap& input, std::vector<glm::vec4>& output) {
    if (output.size() != 9) {
        eng::logWarning("output size must be 9 for 9 coefficients");
        return false;
    }
    // Cleared before the cubemap is checked, so a false from there on leaves nine zeros.
    for (auto& o : output) o = glm::vec4(0.f);
    const int n = input.width;
    const size_t texels = static_cast<size_t>(n) * static_cast<size_t>(n);
    for (const auto& f : input.faces)
        if (n <= 0 || f.size() != texels) {
            eng::logWarning("input cubemap must be square");
            return false;
        }
    const float fn = static_cast<float>(n);
    for (int face = 0; face < 6; ++face) {
        const auto& px = input.GetPixels(face);
        for (size_t k = 0; k < texels; ++k) {
            const float u = static_cast<float>(k % static_cast<size_t>(n)) / fn;
            const float v = static_cast<float>(k / static_cast<size_t>(n)) / fn;
            const glm::vec3 d = DirectionFromCubemapTexel(face, u, v);
            const float w = DifferentialSolidAngle(fn, u, v);
            const SH9 b = SH9::GetBasis(d);
            // Alpha is dropped. A cubemap filled with 1 ends with about 3.545 in slot 0, which is
            // 4 pi times 0.28209.
            const glm::vec3 c(px[k]);
            for (int i = 0; i < 9; ++i) output[static_cast<size_t>(i)] += glm::vec4(c * w * b[i], 0.f);
        }
    }
    return true;
}
