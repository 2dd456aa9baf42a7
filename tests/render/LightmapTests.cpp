#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/LightmapUV.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "support/GfxFixture.h"

using namespace eng;

namespace {
class LightmapTest : public testing_support::GfxFixture {};
} // namespace

namespace {
// A lit white quad facing the camera (normal -z): corners (-1, 0)..(1, 2) in x and y, its
// second uv channel running 0 to 1 from the bottom-left corner to the top-right one.
std::shared_ptr<Mesh> lightmapWall() {
    std::vector<Vertex> v(4);
    const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        v[static_cast<size_t>(i)].position = {corners[i].x * 2.f - 1.f, corners[i].y * 2.f, 0.f};
        v[static_cast<size_t>(i)].normal = {0, 0, -1};
        v[static_cast<size_t>(i)].uv1 = corners[i];
    }
    auto m = std::make_shared<Mesh>("Wall");
    m->set(v, {0, 1, 2, 0, 2, 3});
    m->setHasUV1(true);
    return m;
}
} // namespace

// The lit shader reads the map through the mesh's second uv channel, placed by the renderer's
// scale-offset: a wall (whose world x and z are the same up its height) shows the map's lower
// rows at its foot and its upper rows at its top; a scale-offset onto the top quarter shows
// only those. With no sun, the baked light is all there is (the map holds half of it).
TEST_F(LightmapTest, TheLitShaderReadsTheMapThroughUv1AndTheScaleOffset) {
    Image map(4, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) map.set(x, y, y < 4 ? glm::u8vec4(128, 0, 0, 255) : glm::u8vec4(0, 0, 128, 255));
    auto tex = Texture::fromImage(map, "Lightmap");
    tex->setRepeat(false);
    RenderSettings::lightmaps.push_back({tex, nullptr, nullptr});

    auto* wall = Object::create("Wall")->addComponent<MeshRenderer>();
    wall->setMesh(lightmapWall());
    auto lit = std::make_shared<Material>(Shader::find("Lit"));
    lit->setColor("_Color", {1, 1, 1, 1});
    wall->setSharedMaterial(lit);
    wall->lightmapIndex = 0;
    wall->lightmapScaleOffset = {1, 1, 0, 0};

    auto* cam = Object::create("Camera")->addComponent<Camera>();
    cam->clearColor = {0, 0, 0, 1};
    cam->transform().setPosition({0, 1, -4});
    cam->transform().lookAlong({0, 0, 1});
    auto at = [&](glm::vec3 w) {
        frames(1);
        const Image img = Renderer::instance()->readScreen();
        const glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec4 foot = at({0, 0.15f, 0}), top = at({0, 1.85f, 0});
    EXPECT_NEAR(foot.r, 1.f, 0.06f);
    EXPECT_LT(foot.b, 0.05f);
    EXPECT_NEAR(top.b, 1.f, 0.06f);
    EXPECT_LT(top.r, 0.05f);

    wall->lightmapScaleOffset = {1, 0.25f, 0, 0.75f};
    const glm::vec4 footUpper = at({0, 0.15f, 0});
    EXPECT_LT(footUpper.r, 0.05f) << "the scale-offset puts the whole wall on the top rows";
    EXPECT_NEAR(footUpper.b, 1.f, 0.06f);
    RenderSettings::reset();
}

// A mesh with no second uv channel drawn with a lightmap gets its lightmap uvs when it is first
// drawn, in the layout the baker makes for the same share: a box's top and side read the
// texels the baker lit for those faces.
TEST_F(LightmapTest, AMeshWithoutUv1ReadsTheTexelsBakedForEachFace) {
    MeshBuilder b;
    b.box({2, 2, 2}, {1, 1, 1, 1});
    auto mesh = b.build("Box");
    auto baked = b.build("Box");
    const LightmapLayout layout = makeLightmapUV(*baked, {32, 32});
    Image map(32, 32);
    for (const LightmapChart& ch : layout.charts) {
        const glm::u8vec4 c = ch.normal.y > 0.5f   ? glm::u8vec4(64, 64, 64, 255)
                              : ch.normal.x > 0.5f ? glm::u8vec4(128, 0, 0, 255)
                                                   : glm::u8vec4(0, 128, 0, 255);
        for (int j = 0; j < ch.size.y; ++j)
            for (int i = 0; i < ch.size.x; ++i) map.set(ch.texel.x + i, ch.texel.y + j, c);
    }
    RenderSettings::lightmaps.push_back({Texture::fromImage(map, "Lightmap"), nullptr, nullptr});

    auto* box = Object::create("Box")->addComponent<MeshRenderer>();
    box->setMesh(mesh);
    auto lit = std::make_shared<Material>(Shader::find("Lit"));
    lit->setColor("_Color", {1, 1, 1, 1});
    box->setSharedMaterial(lit);
    box->lightmapIndex = 0;
    box->lightmapScaleOffset = {1, 1, 0, 0};
    EXPECT_FALSE(mesh->hasUV1());

    auto* cam = Object::create("Camera")->addComponent<Camera>();
    cam->clearColor = {0, 0, 0, 1};
    cam->transform().setPosition({6, 5, 0});
    cam->transform().lookAlong(-cam->transform().position());
    frames(1);
    EXPECT_TRUE(mesh->hasUV1());
    const Image img = Renderer::instance()->readScreen();
    auto at = [&](glm::vec3 w) {
        const glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec4 top = at({0, 1, 0});
    EXPECT_NEAR(top.r, 0.5f, 0.06f);
    EXPECT_NEAR(top.g, top.r, 0.03f);
    const glm::vec4 side = at({1, 0, 0});
    EXPECT_NEAR(side.r, 1.f, 0.06f);
    EXPECT_LT(side.g, 0.05f) << "not the top's value nor another face's";
    RenderSettings::reset();
}
