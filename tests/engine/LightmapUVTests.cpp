#include "engine/base/Log.h"
#include "engine/gfx/LightmapUV.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"

#include <climits>
#include <cmath>
#include <memory>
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

namespace {
// Floor tiles of one plane, two faces each, as many as make `faces` (one more face on top of the
// last tile when odd).
std::unique_ptr<Mesh> tiledFloor(size_t faces) {
    const size_t cols = 256, tiles = faces / 2, rows = (tiles + cols - 1) / cols;
    std::vector<Vertex> v;
    for (size_t j = 0; j <= rows; ++j)
        for (size_t i = 0; i <= cols; ++i) {
            Vertex corner;
            corner.position = glm::vec3(static_cast<float>(i), 0.f, static_cast<float>(j)) * 0.1f;
            v.push_back(corner);
        }
    std::vector<uint32_t> idx;
    auto at = [&](size_t i, size_t j) { return static_cast<uint32_t>(j * (cols + 1) + i); };
    for (size_t t = 0; t < tiles; ++t) {
        const size_t i = t % cols, j = t / cols;
        idx.insert(idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
    if (faces % 2) idx.insert(idx.end(), {idx[0], idx[1], idx[2]});
    auto mesh = std::make_unique<Mesh>("Floor");
    mesh->set(std::move(v), std::move(idx));
    return mesh;
}

bool allReadTheFirstTexel(const Mesh& mesh, glm::ivec2 size) {
    for (const Vertex& corner : mesh.vertices())
        if (corner.uv1 != glm::vec2(0.5f) / glm::vec2(size)) return false;
    return true;
}
} // namespace

// A mesh of more faces than a layout takes is not laid out at all (its edges and the packing
// would stall the room's entry): every face reads the first texel, and the log says why. One of
// that many faces at most is laid out as ever.
TEST(LightmapUV, AMeshOfTooManyFacesReadsTheFirstTexel) {
    LogCapture log;
    auto over = tiledFloor(kLightmapMostFaces + 1);
    ASSERT_EQ(over->triangleCount(), kLightmapMostFaces + 1);
    const LightmapLayout refused = makeLightmapUV(*over, {256, 256});
    EXPECT_FALSE(refused.fits);
    EXPECT_TRUE(refused.charts.empty());
    EXPECT_TRUE(over->hasUV1()) << "not made again at every draw";
    EXPECT_EQ(over->triangleCount(), kLightmapMostFaces + 1);
    EXPECT_TRUE(allReadTheFirstTexel(*over, {256, 256}));
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             fmt::format("mesh Floor: its {} faces are more than a lightmap layout takes ({}); all read the first texel",
                                         kLightmapMostFaces + 1, kLightmapMostFaces)));

    log.clear();
    auto most = tiledFloor(kLightmapMostFaces);
    const LightmapLayout laid = makeLightmapUV(*most, {256, 256});
    EXPECT_TRUE(laid.fits);
    ASSERT_EQ(laid.charts.size(), 1u) << "one plane, one chart";
    EXPECT_EQ(laid.charts[0].triangles.size(), kLightmapMostFaces);
    EXPECT_FALSE(allReadTheFirstTexel(*most, {256, 256}));
    EXPECT_FALSE(log.contains(LogLevel::Warning, "mesh Floor"));
}

// Faces too large for a float to measure (a normal, a span or an area that is not finite) are
// refused with the whole mesh, and the log says so: no uv is NaN and no such layout is said to
// fit. Faces merely large are laid out, and a corner that is not a number makes a sliver.
TEST(LightmapUV, FacesTooLargeToMeasureAreRefused) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> corners;  // triangles
        bool refused;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"a quad 1e20 on a side",
         {{-5e19f, 0, -5e19f}, {-5e19f, 0, 5e19f}, {5e19f, 0, 5e19f}, {-5e19f, 0, -5e19f}, {5e19f, 0, 5e19f}, {5e19f, 0, -5e19f}},
         true},
        {"a sliver wall from -1.5e38 to 1.5e38 across x and z",
         {{-1.5e38f, 0, -1.5e38f}, {-1.5e38f, 1e-30f, -1.5e38f}, {1.5e38f, 0, 1.5e38f}},
         true},
        {"a strip 1e20 long and 1 wide",
         {{-5e19f, 0, 0}, {-5e19f, 0, 1}, {5e19f, 0, 1}, {-5e19f, 0, 0}, {5e19f, 0, 1}, {5e19f, 0, 0}},
         true},
        {"a strip 1e9 long and 1 wide",
         {{-5e8f, 0, 0}, {-5e8f, 0, 1}, {5e8f, 0, 1}, {-5e8f, 0, 0}, {5e8f, 0, 1}, {5e8f, 0, 0}},
         false},
        {"a corner that is not a number beside a tile",
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}, {nan, 0, 0}, {1, 0, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> v(c.corners.size());
        std::vector<uint32_t> idx;
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].position = c.corners[i];
            idx.push_back(static_cast<uint32_t>(i));
        }
        Mesh mesh("Huge");
        mesh.set(v, idx);
        LogCapture log;
        const LightmapLayout layout = makeLightmapUV(mesh, {64, 64});
        EXPECT_EQ(layout.fits, !c.refused);
        EXPECT_EQ(log.contains(LogLevel::Warning, "mesh Huge: its faces are too large to measure for a lightmap; all read the first texel"),
                  c.refused);
        for (const Vertex& corner : mesh.vertices()) EXPECT_TRUE(std::isfinite(corner.uv1.x) && std::isfinite(corner.uv1.y));
        if (c.refused) EXPECT_TRUE(allReadTheFirstTexel(mesh, {64, 64}));
        else EXPECT_EQ(layout.charts.size(), 1u);
    }
    // A map wider than any texture is taken as one of 2^20 texels a side.
    auto room = lightmapRoom();
    const LightmapLayout wide = makeLightmapUV(*room, {INT_MAX, INT_MAX});
    EXPECT_TRUE(wide.fits);
    EXPECT_EQ(wide.size, glm::ivec2(1 << 20));
}
