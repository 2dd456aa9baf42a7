#include "engine/gfx/LightmapUV.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {
// A little room: a floor, a wall standing on it, a post, a ramp and a round stone.
std::shared_ptr<Mesh> lightmapRoom() {
    MeshBuilder b;
    for (const char* shape : {R"({"shape": "box", "size": [8, 0.2, 6], "offset": [0, -0.1, 0]})",
                              R"({"shape": "box", "size": [8, 3, 0.4], "offset": [0, 1.5, 2.8]})",
                              R"({"shape": "cylinder", "size": [0.5, 2, 0.5], "offset": [-2, 1, 0]})",
                              R"({"shape": "wedge", "size": [1, 1, 2], "offset": [2, 0.5, -1], "rotation": [0, 30, 0]})",
                              R"({"shape": "sphere", "size": [0.8, 0.8, 0.8], "offset": [1, 0.4, 1]})"})
        EXPECT_TRUE(b.addShape(nlohmann::json::parse(shape)));
    return b.build("LightmapRoom");
}

bool overlap(const LightmapChart& a, const LightmapChart& b) {
    return a.texel.x < b.texel.x + b.size.x && b.texel.x < a.texel.x + a.size.x && a.texel.y < b.texel.y + b.size.y &&
           b.texel.y < a.texel.y + a.size.y;
}
} // namespace

// Every face gets texels of its own: the charts lie inside the map and apart, every corner's uv
// lies inside its chart by half a texel (a filtered read stays in it), and a texel centre maps
// back onto the face's plane where the corner is.
TEST(LightmapUV, EveryFaceHasItsOwnTexels) {
    for (const glm::ivec2 size : {glm::ivec2(128, 128), glm::ivec2(64, 32)}) {
        SCOPED_TRACE(size.x);
        auto mesh = lightmapRoom();
        EXPECT_FALSE(mesh->hasUV1());
        const size_t triangles = mesh->triangleCount();
        const LightmapLayout layout = makeLightmapUV(*mesh, size);
        ASSERT_TRUE(layout.fits);
        EXPECT_TRUE(mesh->hasUV1());
        EXPECT_EQ(mesh->triangleCount(), triangles);
        std::vector<int> chartOf(triangles, -1);
        for (size_t c = 0; c < layout.charts.size(); ++c) {
            const LightmapChart& ch = layout.charts[c];
            EXPECT_GE(ch.texel.x, 0);
            EXPECT_GE(ch.texel.y, 0);
            EXPECT_LE(ch.texel.x + ch.size.x, size.x);
            EXPECT_LE(ch.texel.y + ch.size.y, size.y);
            for (size_t o = 0; o < c; ++o) EXPECT_FALSE(overlap(ch, layout.charts[o])) << "charts " << o << " and " << c;
            for (size_t t : ch.triangles) chartOf[t] = static_cast<int>(c);
        }
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        for (size_t t = 0; t < triangles; ++t) {
            ASSERT_GE(chartOf[t], 0) << "triangle " << t << " has no chart";
            const LightmapChart& ch = layout.charts[static_cast<size_t>(chartOf[t])];
            const glm::vec3 a = v[idx[t * 3]].position;
            const glm::vec3 n = glm::normalize(glm::cross(v[idx[t * 3 + 1]].position - a, v[idx[t * 3 + 2]].position - a));
            EXPECT_GT(glm::dot(n, ch.normal), 0.999f) << "a chart holds one plane";
            for (int k = 0; k < 3; ++k) {
                const Vertex& corner = v[idx[t * 3 + static_cast<size_t>(k)]];
                const glm::vec2 texel = corner.uv1 * glm::vec2(size);
                EXPECT_GE(texel.x, ch.texel.x + 0.5f - 1e-3f);
                EXPECT_GE(texel.y, ch.texel.y + 0.5f - 1e-3f);
                EXPECT_LE(texel.x, ch.texel.x + ch.size.x - 0.5f + 1e-3f);
                EXPECT_LE(texel.y, ch.texel.y + ch.size.y - 0.5f + 1e-3f);
                const glm::vec2 local = texel - glm::vec2(ch.texel) - 0.5f;
                const glm::vec3 back = ch.origin + ch.axisU * local.x + ch.axisV * local.y;
                EXPECT_LT(glm::length(back - corner.position), 1e-3f) << "triangle " << t;
            }
        }
    }
}

// A box's face is one chart of its two triangles: a box has six; faces of one plane that meet
// at an edge (two floor tiles) share theirs, faces that only touch at an edge across a fold do
// not. The same mesh always gets the same layout.
TEST(LightmapUV, ChartsFollowFacesAndTheLayoutRepeats) {
    MeshBuilder box;
    box.box({1, 2, 3}, glm::vec4(1.f));
    auto one = box.build("Box");
    EXPECT_EQ(makeLightmapUV(*one, {64, 64}).charts.size(), 6u);

    MeshBuilder tiles;
    tiles.quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, glm::vec4(1.f));
    tiles.quad({1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}, glm::vec4(1.f));
    tiles.quad({2, 0, 0}, {2, 0, 1}, {2, 1, 1}, {2, 1, 0}, glm::vec4(1.f));  // folded up
    auto floor = tiles.build("Tiles");
    EXPECT_EQ(makeLightmapUV(*floor, {64, 64}).charts.size(), 2u);

    auto a = lightmapRoom(), b = lightmapRoom();
    const LightmapLayout la = makeLightmapUV(*a, {96, 96}), lb = makeLightmapUV(*b, {96, 96});
    ASSERT_EQ(la.charts.size(), lb.charts.size());
    for (size_t c = 0; c < la.charts.size(); ++c) {
        EXPECT_EQ(la.charts[c].texel, lb.charts[c].texel);
        EXPECT_EQ(la.charts[c].size, lb.charts[c].size);
    }
    ASSERT_EQ(a->vertices().size(), b->vertices().size());
    for (size_t i = 0; i < a->vertices().size(); ++i) EXPECT_EQ(a->vertices()[i].uv1, b->vertices()[i].uv1);
}

// Corners that several faces share (an indexed cube) are split, one per chart; the sub-meshes
// keep their index ranges. Faces that do not fit their map all read the first texel.
TEST(LightmapUV, SharedCornersSplitAndATooSmallMapIsSaid) {
    std::vector<Vertex> v(8);
    for (int i = 0; i < 8; ++i) v[static_cast<size_t>(i)].position = glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1);
    const std::vector<uint32_t> idx = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                       2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    Mesh cube("Cube");
    cube.set(v, idx);
    cube.setSubMeshes({{0, 18, 0}, {18, 18, 0}});
    const LightmapLayout layout = makeLightmapUV(cube, {32, 32});
    EXPECT_EQ(layout.charts.size(), 6u);
    EXPECT_EQ(cube.vertices().size(), 24u) << "each corner once for each of its three faces";
    EXPECT_EQ(cube.subMeshCount(), 2u);
    EXPECT_EQ(cube.subMesh(1).indexStart, 18u);

    auto room = lightmapRoom();
    const LightmapLayout tight = makeLightmapUV(*room, {4, 4});
    EXPECT_FALSE(tight.fits);
    for (const Vertex& corner : room->vertices()) EXPECT_EQ(corner.uv1, glm::vec2(0.125f));
}

// A renderer's share of its map is the map's size times its scale (at least a texel, at most the
// map; a scale that is not a number takes the whole map).
TEST(LightmapUV, TheShareOfAMap) {
    struct Case {
        glm::vec4 scaleOffset;
        glm::ivec2 share;
    };
    const Case cases[] = {{{1, 1, 0, 0}, {256, 128}},     {{0.5f, 0.25f, 0.5f, 0}, {128, 32}},
                          {{-0.5f, 2, 0, 0}, {128, 128}}, {{0, 0.001f, 0, 0}, {1, 1}},
                          {{std::nanf(""), 1e30f, 0, 0}, {256, 128}}};
    for (const Case& c : cases) EXPECT_EQ(lightmapShare(c.scaleOffset, {256, 128}), c.share) << c.scaleOffset.x;
}
