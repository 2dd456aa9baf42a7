#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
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

// A map holds a tile for each way a face looks: a box's top reads the "up" tile and its +x side
// the "+x" tile at the same x and z (with no sun, the baked light is all there is).
TEST_F(LightmapTest, EachFaceReadsTheTileOfItsNormal) {
    constexpr int n = 4;
    Image map(3 * n, 2 * n);
    const glm::u8vec4 tiles[6] = {{64, 64, 64, 255}, {128, 0, 0, 255}, {0, 128, 0, 255},
                                  {0, 0, 128, 255},  {0, 128, 0, 255}, {0, 128, 0, 255}};
    for (int t = 0; t < 6; ++t)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) map.set(t % 3 * n + x, t / 3 * n + y, tiles[t]);
    RenderSettings::lightmaps.push_back({Texture::fromImage(map, "Lightmap"), nullptr, nullptr});

    auto* box = Object::create("Box")->addComponent<MeshRenderer>();
    MeshBuilder b;
    b.box({2, 2, 2}, {1, 1, 1, 1});
    box->setMesh(b.build("Box"));
    auto lit = std::make_shared<Material>(Shader::find("Lit"));
    lit->setColor("_Color", {1, 1, 1, 1});
    box->setSharedMaterial(lit);
    box->lightmapIndex = 0;
    box->lightmapScaleOffset = {0.25f, 0.25f, 0.5f, 0.5f};  // x and z from -2 to 2

    auto* cam = Object::create("Camera")->addComponent<Camera>();
    cam->clearColor = {0, 0, 0, 1};
    cam->transform().setPosition({6, 5, 0});
    cam->transform().lookAlong(-cam->transform().position());
    frames(1);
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
    EXPECT_LT(side.g, 0.05f) << "not the floor's value nor another side's";
    RenderSettings::reset();
}
