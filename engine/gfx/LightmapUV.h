#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Mesh;
class Texture;

// One chart of a lightmap layout: triangles that touch along edges and lie in one plane, laid
// flat on their own rectangle of texels. The centre of texel (texel.x + i, texel.y + j) of the
// rectangle is the point origin + axisU * i + axisV * j of the plane (mesh space), so a baker
// can light every texel of the chart, also those between its triangles.
struct LightmapChart {
    glm::ivec2 texel{0};
    glm::ivec2 size{0};
    glm::vec3 origin{0.f};
    glm::vec3 axisU{0.f}, axisV{0.f};  // one texel's step on the plane
    glm::vec3 normal{0.f, 1.f, 0.f};
    std::vector<size_t> triangles;  // triangle i is indices 3i .. 3i + 2
};

struct LightmapLayout {
    glm::ivec2 size{0};
    float texelsPerUnit = 0.f;
    std::vector<LightmapChart> charts;
    bool fits = true;  // false: the faces did not fit and all read the first texel
};

// The most faces a mesh may have for a lightmap layout of its own.
inline constexpr size_t kLightmapMostFaces = size_t{1} << 16;

// Gives the mesh a second uv channel for a lightmap of size texels (the renderer's share of its
// map): every face gets a chart of its own, all at one texel density, packed in rows with a
// texel of gap. A uv lands inside its chart by half a texel at least, so a filtered read never
// takes a neighbour's texels. Corners that several charts share are split. The same mesh and
// size always give the same layout: the lightmap baker and the game make it apart.
// A mesh of more than kLightmapMostFaces faces, or one whose faces are too large for a float to
// measure (an area or a span that is not finite), gets no charts: every face reads the first
// texel, and the layout does not fit (logged). A side of over 2^20 texels is taken as 2^20.
LightmapLayout makeLightmapUV(Mesh& mesh, glm::ivec2 size);

// The renderer's share of a lightmap: the map's size (texels) times the scale of its scale-offset.
glm::ivec2 lightmapShare(const glm::vec4& scaleOffset, glm::ivec2 mapSize);
// Before a mesh is drawn with a lightmap: one without a second uv channel gets its lightmap uvs
// made for its share of the map (as the baker made them).
void prepareLightmapUV(Mesh& mesh, const glm::vec4& scaleOffset, const Texture& map);

} // namespace eng
