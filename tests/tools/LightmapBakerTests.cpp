#include "devtools/lightmaps/Baker.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

// stb's zlib reader, private to this file, reads the rows of a PNG as stored.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

using namespace eng;

namespace {
// A 12 x 12 floor slab with a wall (6 long, 3 high) standing on it and a low wall before it.
std::shared_ptr<Mesh> bakedYard() {
    MeshBuilder b;
    EXPECT_TRUE(b.addShape(nlohmann::json::parse(R"({"shape": "box", "size": [12, 0.2, 12], "offset": [0, -0.1, 0]})")));
    EXPECT_TRUE(b.addShape(nlohmann::json::parse(R"({"shape": "box", "size": [6, 3, 0.5], "offset": [0, 1.5, 0]})")));
    EXPECT_TRUE(b.addShape(nlohmann::json::parse(R"({"shape": "box", "size": [6, 1, 0.5], "offset": [0, 0.5, -2]})")));
    return b.build("Yard");
}

// The texel of the chart that holds the world point p of a face looking along n.
glm::vec4 texelAt(const Image& map, const LightmapLayout& layout, const glm::vec3& p, const glm::vec3& n) {
    for (const LightmapChart& ch : layout.charts) {
        if (glm::dot(ch.normal, n) < 0.99f) continue;
        const glm::vec3 d = p - ch.origin;
        if (std::abs(glm::dot(d, ch.normal)) > 1e-3f) continue;
        const float i = glm::dot(d, ch.axisU) / glm::dot(ch.axisU, ch.axisU), j = glm::dot(d, ch.axisV) / glm::dot(ch.axisV, ch.axisV);
        if (i < -0.5f || j < -0.5f || i > ch.size.x - 0.5f || j > ch.size.y - 0.5f) continue;
        return map.color(ch.texel.x + static_cast<int>(std::round(i)), ch.texel.y + static_cast<int>(std::round(j)));
    }
    ADD_FAILURE() << "no chart holds that point";
    return glm::vec4(0.f);
}
} // namespace

// The baker lights every texel of every face's chart and no other; each face its own texels.
// A texel is lit at its own point: the wall's side is darker at its foot, behind the low wall,
// than at its top (no smear up the wall) and the floor is darker between the walls than far
// from them.
TEST(LightmapBaker, EveryFaceGetsItsOwnTexelsLitAtTheirOwnPoints) {
    auto yard = bakedYard();
    lightmaps::Occluders occ;
    occ.add(*yard, glm::mat4(1.f));
    occ.build();
    Image map(64, 64);
    lightmaps::Sky sky;
    sky.sky = glm::vec3(0.8f);
    sky.bounce = glm::vec3(0.f);
    const LightmapLayout layout = lightmaps::bakeRenderer(map, *yard, glm::mat4(1.f), {64, 64}, {0, 0}, occ, sky);
    ASSERT_TRUE(layout.fits);
    EXPECT_EQ(layout.charts.size(), 18u) << "three boxes, six faces each";
    std::vector<int> owner(64 * 64, -1);
    for (size_t c = 0; c < layout.charts.size(); ++c) {
        const LightmapChart& ch = layout.charts[c];
        for (int j = 0; j < ch.size.y; ++j)
            for (int i = 0; i < ch.size.x; ++i) {
                int& o = owner[static_cast<size_t>((ch.texel.y + j) * 64 + ch.texel.x + i)];
                EXPECT_EQ(o, -1) << "charts " << o << " and " << c << " share a texel";
                o = static_cast<int>(c);
            }
    }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool charted = owner[static_cast<size_t>(y * 64 + x)] >= 0;
            EXPECT_EQ(map.color(x, y).a > 0.5f, charted) << "texel " << x << ", " << y;
        }

    const glm::vec3 side(0, 0, -1);
    const glm::vec4 foot = texelAt(map, layout, {0, 0.3f, -0.25f}, side), top = texelAt(map, layout, {0, 2.7f, -0.25f}, side);
    EXPECT_LT(foot.r, top.r - 0.03f);
    const glm::vec4 beside = texelAt(map, layout, {0, 0, -1.f}, {0, 1, 0}), far = texelAt(map, layout, {0, 0, -5.5f}, {0, 1, 0});
    EXPECT_LT(beside.r, far.r - 0.05f);
    const glm::vec4 wallTop = texelAt(map, layout, {0, 3, 0}, {0, 1, 0});
    EXPECT_NEAR(wallTop.r, 0.4f, 0.02f) << "open sky all round: half the sky's light";
}

// Ray casts find the nearest face on either side, and nothing past the last.
TEST(LightmapBaker, RaysFindTheNearestFace) {
    auto yard = bakedYard();
    lightmaps::Occluders occ;
    occ.add(*yard, glm::translate(glm::mat4(1.f), glm::vec3(0, 0, 10)));
    occ.build();
    EXPECT_EQ(occ.size(), yard->triangleCount());
    const auto h = occ.cast({0, 0.5f, 0}, {0, 0, 1});
    EXPECT_NEAR(h.distance, 7.75f, 1e-4f) << "the low wall, in front";
    EXPECT_NEAR(h.normal.z, -1.f, 1e-4f);
    const auto inside = occ.cast({0, 1, 10}, {0, 0, 1});
    EXPECT_NEAR(inside.distance, 0.25f, 1e-4f) << "from inside, the far face";
    EXPECT_LT(occ.cast({0, 5, 0}, {0, 1, 0}).distance, 0.f);
}

namespace {
// The filter byte of every row of a PNG's pixels (8-bit RGB or RGBA, not interlaced); empty
// when the file is not one.
std::vector<int> rowFilters(const std::string& png) {
    std::vector<int> out;
    if (png.size() < 33 || png.compare(1, 3, "PNG") != 0) return out;
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    const uint32_t w = be32(16), h = be32(20);
    const int channels = png[25] == 6 ? 4 : png[25] == 2 ? 3 : 0;
    if (png[24] != 8 || !channels || png[28] != 0) return out;
    std::string idat;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t n = be32(at);
        if (at + 12 + n > png.size()) return out;
        if (png.compare(at + 4, 4, "IDAT") == 0) idat.append(png, at + 8, n);
        at += 12 + n;
    }
    int len = 0;
    char* raw = stbi_zlib_decode_malloc(idat.data(), static_cast<int>(idat.size()), &len);
    const size_t stride = size_t(w) * size_t(channels) + 1;
    if (raw && size_t(len) >= stride * h)
        for (size_t row = 0; row < h; ++row) out.push_back(raw[row * stride]);
    free(raw);
    return out;
}
} // namespace

// The baker writes its maps with their rows unfiltered (the game decodes a room's map when the
// room is first shown: some three times faster so), and every shipped map is stored so.
TEST(LightmapBaker, MapsAreWrittenAndShippedWithUnfilteredRows) {
    Image ramp(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ramp.set(x, y, glm::u8vec4(x * 4, y * 8, (x * y) & 255, 255));
    const fs::path dir = fs::temp_directory_path() / ("lightmap_rows_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(ramp.writePng(dir / "plain.png"));
    ASSERT_TRUE(ramp.writePng(dir / "unfiltered.png", true, true));
    const std::vector<int> plain = rowFilters(readFile(dir / "plain.png").value_or(""));
    const std::vector<int> unfiltered = rowFilters(readFile(dir / "unfiltered.png").value_or(""));
    ASSERT_EQ(plain.size(), 32u);
    EXPECT_NE(std::count(plain.begin(), plain.end(), 0), 32) << "a ramp is filtered by default";
    EXPECT_EQ(unfiltered, std::vector<int>(32, 0));
    auto back = Image::decode(readFile(dir / "unfiltered.png").value_or(""));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), ramp.pixels());
    fs::remove_all(dir);

    size_t maps = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "assets/resources/Textures/Lightmaps")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<int> rows = rowFilters(readFile(entry.path()).value_or(""));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(std::count(rows.begin(), rows.end(), 0), static_cast<long>(rows.size()));
        ++maps;
    }
    EXPECT_GE(maps, 10u);
}
