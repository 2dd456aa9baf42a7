#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "render/irradiance/RuntimeIrradianceCubemap.h"
#include "render/irradiance/SphericalHarmonics.h"
#include "support/GfxFixture.h"

#include <glm/gtc/constants.hpp>

using SH = SphericalHarmonics;

namespace {
Cubemap uniformCube(int n, glm::vec4 c) {
    Cubemap cube(n);
    for (auto& f : cube.faces) std::fill(f.begin(), f.end(), c);
    return cube;
}
} // namespace

TEST(SphericalHarmonicsTest, BasisAndNormalisationConstants) {
    const SH9 up = SH9::GetBasis(0.f, 0.f, 1.f);
    const float expected[9] = {0.28209478f, 0.f, 0.48860252f, 0.f, 0.f, 0.f, 2.f * 0.31539157f, 0.f, 0.f};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(up[i], expected[i]) << i;
    const SH9 diag = SH9::GetBasis(glm::normalize(glm::vec3(1, 1, 0)));
    EXPECT_NEAR(diag[4], 1.0925485f * 0.5f, 1e-6f);
    EXPECT_NEAR(diag[8], 0.f, 1e-6f);
    const auto k = SH::kNormalizationConstants();
    const float kc[9] = {0.28209481f, 0.325735f, 0.325735f, 0.325735f, 0.27313712f, 0.27313712f, 0.078847893f, 0.27313712f, 0.13656856f};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(k[static_cast<size_t>(i)], kc[i]);
    EXPECT_FLOAT_EQ(SH::sqrtPI * SH::sqrtPI, glm::pi<float>());
}

TEST(SphericalHarmonicsTest, FacesTexelsAndTheCrossLayout) {
    struct Face {
        glm::vec3 dir;
        int face;
    } faces[] = {{{1, 1, 0}, 0}, {{0.5f, -0.9f, 0.9f}, 3}, {{0, 0, -1}, 5}, {{-2, 1, 1}, 1}, {{0, 3, -1}, 2}, {{0.2f, 0.1f, 0.5f}, 4}};
    for (const Face& f : faces) EXPECT_EQ(SH::FindFace(f.dir), f.face) << f.dir.x << "," << f.dir.y << "," << f.dir.z;

    const glm::vec3 front = SH::DirectionFromCubemapTexel(4, 0.5f, 0.5f);
    EXPECT_NEAR(glm::distance(front, glm::vec3(0, 0, 1)), 0.f, 1e-6f);
    EXPECT_EQ(SH::DirectionFromCubemapTexel(6, 0.5f, 0.5f), glm::vec3(0.f));

    // Every texel centre's direction finds its own texel again.
    const int n = 8;
    for (int face = 0; face < 6; ++face)
        for (int k = 0; k < n * n; ++k) {
            const float u = (static_cast<float>(k % n) + 0.5f) / n, v = (static_cast<float>(k / n) + 0.5f) / n;
            const glm::vec3 d = SH::DirectionFromCubemapTexel(face, u, v);
            ASSERT_EQ(SH::FindFace(d), face);
            ASSERT_EQ(SH::GetTexelIndexFromDirection(d, n), k) << face;
        }
    // An edge coordinate of exactly 1 stays on the last texel.
    EXPECT_EQ(SH::GetTexelIndexFromDirection({1, -1, -0.5f}, n), (n - 1) * n + 6);

    int x = -1, y = -1;
    SH::getOffsetInCrossMap(5, 64, x, y);
    EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(192, 64));
    SH::getOffsetInCrossMap(2, 64, x, y);
    EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(64, 128));
    SH::getOffsetInCrossMap(9, 64, x, y);
    EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(0, 0));
}

// The texel solid angles cover the sphere; a uniform cube projects onto the constant term
// alone; light from one side shows in the matching linear term.
TEST(SphericalHarmonicsTest, ProjectionOfUniformAndOneSidedCubes) {
    const int n = 32;
    double total = 0.0;
    for (int v = 0; v < n; ++v)
        for (int u = 0; u < n; ++u) total += SH::DifferentialSolidAngle(n, static_cast<float>(u) / n, static_cast<float>(v) / n);
    EXPECT_NEAR(total * 6.0, 4.0 * glm::pi<double>(), 1e-3);

    std::vector<glm::vec4> out(9, glm::vec4(7.f));
    ASSERT_TRUE(SH::CPU_Project_Uniform_9Coeff(uniformCube(n, {1, 0.5f, 0.25f, 1}), out));
    EXPECT_NEAR(out[0].x, 0.28209478f * 4.f * glm::pi<float>(), 1e-3f);
    EXPECT_NEAR(out[0].y, out[0].x * 0.5f, 1e-3f);
    EXPECT_EQ(out[0].w, 0.f);
    // Texels are read at their corners, so the others lean by about half a texel.
    for (int i = 1; i < 9; ++i) EXPECT_NEAR(out[static_cast<size_t>(i)].x, 0.f, 0.03f * out[0].x) << i;

    Cubemap top(n);
    std::fill(top.GetPixels(2).begin(), top.GetPixels(2).end(), glm::vec4(1.f));
    ASSERT_TRUE(SH::CPU_Project_Uniform_9Coeff(top, out));
    EXPECT_GT(out[1].x, 0.5f);  // y
    EXPECT_NEAR(out[2].x, 0.f, 0.1f * out[1].x);  // z
    EXPECT_NEAR(out[3].x, 0.f, 0.1f * out[1].x);  // x

    std::vector<glm::vec4> wrong(4);
    EXPECT_FALSE(SH::CPU_Project_Uniform_9Coeff(top, wrong));
    Cubemap broken(n);
    broken.GetPixels(3).resize(5);
    EXPECT_FALSE(SH::CPU_Project_Uniform_9Coeff(broken, out));
    EXPECT_EQ(out[0], glm::vec4(0.f));  // zeroed before the refusal
}

TEST(SphericalHarmonicsTest, AmbientProbeFromACubemap) {
    eng::RenderSettings::ambientProbe.Clear();
    RuntimeIrradianceCubemap::createSH2(nullptr);
    EXPECT_EQ(eng::RenderSettings::ambientProbe, eng::SphericalHarmonicsL2{});
    Cubemap cube = uniformCube(16, {1, 1, 1, 1});
    std::fill(cube.GetPixels(0).begin(), cube.GetPixels(0).end(), glm::vec4(1, 0, 0, 1));  // +X red only
    RuntimeIrradianceCubemap::createSH2(&cube);
    const auto& p = eng::RenderSettings::ambientProbe;
    EXPECT_GT(p.at(0, 0), 0.f);
    EXPECT_GT(p.at(0, 0), p.at(1, 0));  // more red than green overall
    EXPECT_GT(p.at(0, 3), p.at(1, 3));  // the red comes from +x
    EXPECT_LT(p.at(1, 3), 0.f);         // green only from the other sides
    eng::RenderSettings::reset();
}

namespace {
class IrradianceTest : public testing_support::GfxFixture {
protected:
    RuntimeIrradianceCubemap* make(int resolution, bool probeOn = true) {
        eng::Object* o = eng::Object::create("Probe");
        o->setActive(false);
        o->transform().setPosition({0, 1, 0});
        probe = o->addComponent<ReflectionProbe>();
        probe->resolution = resolution;
        probe->setEnabled(probeOn);
        auto* r = o->addComponent<RuntimeIrradianceCubemap>();
        o->setActive(true);
        return r;
    }
    ReflectionProbe* probe = nullptr;
};

// A big quad of the given colour facing the probe from +X.
void wall(glm::vec4 colour) {
    auto mesh = std::make_shared<eng::Mesh>("Wall");
    std::vector<eng::Vertex> v(4);
    v[0].position = {5, -50, -50};
    v[1].position = {5, 50, -50};
    v[2].position = {5, 50, 50};
    v[3].position = {5, -50, 50};
    mesh->set(v, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    auto* r = eng::Object::create("Wall")->addComponent<eng::MeshRenderer>();
    r->setMesh(mesh);
    auto mat = std::make_shared<eng::Material>(eng::Shader::find("Unlit"));
    mat->setColor("_Color", colour);
    r->setSharedMaterial(mat);
}
} // namespace

TEST_F(IrradianceTest, NoRealtimeTextureMeansNoMapNoKeywordNoDispatch) {
    RuntimeIrradianceCubemap* r = make(64, false);
    frames(2);
    ASSERT_NE(r->computeShader, nullptr);
    EXPECT_EQ(r->IrradianceRT, nullptr);
    EXPECT_FALSE(eng::ShaderGlobals::isKeywordEnabled("USE_CS_PROBE_RESULT"));
    EXPECT_TRUE(r->computeShader->dispatches.empty());
}

// A face of 128 gives a 384 x 256 map in 16 x 16 x 6 groups; a red wall on the +X side makes
// the +X face of the map red and the -X face keeps the sky's colour.
TEST_F(IrradianceTest, MapSizeGroupsAndTheLightOfEachSide) {
    wall({1, 0, 0, 1});
    RuntimeIrradianceCubemap* r = make(128);
    frames(1);
    ASSERT_NE(r->IrradianceRT, nullptr);
    EXPECT_EQ(r->IrradianceRT_resolution, glm::ivec2(384, 256));
    EXPECT_EQ(r->IrradianceRT->width(), 384);
    EXPECT_EQ(r->IrradianceRT->height(), 256);
    ASSERT_FALSE(r->computeShader->dispatches.empty());
    EXPECT_EQ(r->computeShader->dispatches.back().groups, glm::ivec3(16, 16, 6));
    EXPECT_TRUE(eng::ShaderGlobals::isKeywordEnabled("USE_CS_PROBE_RESULT"));
    EXPECT_EQ(eng::ShaderGlobals::getTexture("_irradiancemap"), r->IrradianceRT->colorTexture());
    EXPECT_EQ(eng::ShaderGlobals::getVector("_irradianceCubePos"), glm::vec4(0, 1, 0, 0));

    const eng::Image map = r->IrradianceRT->read();
    const glm::vec4 px = map.color(64, 64);        // face 0 (+X), its middle
    const glm::vec4 nx = map.color(128 + 64, 64);  // face 1 (-X)
    EXPECT_GT(px.r, 0.4f);
    EXPECT_GT(px.r, nx.r + 0.25f);
    // The -X side sees the clear colour of the probe's camera all round.
    EXPECT_NEAR(nx.b, 0.30f, 0.03f);  // the camera's default clear colour

    r->object()->setActive(false);
    EXPECT_EQ(r->IrradianceRT, nullptr);
    EXPECT_FALSE(eng::ShaderGlobals::isKeywordEnabled("USE_CS_PROBE_RESULT"));
}

// The probe's picture read back as a cubemap: the red wall lands on face 0.
TEST_F(IrradianceTest, ProbeFacesReadBackAsACubemap) {
    wall({1, 0, 0, 1});
    make(16);
    frames(1);
    ASSERT_NE(probe->realtimeTexture(), nullptr);
    auto cube = SH::RenderTextureToCubemap(probe->realtimeTexture().get());
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->width, 16);
    EXPECT_GT(cube->GetPixels(0)[8 * 16 + 8].r, 0.9f);
    EXPECT_LT(cube->GetPixels(1)[8 * 16 + 8].r, 0.5f);
    eng::RenderTarget notCube(16, 20, eng::TextureFormat::RGBA8, std::nullopt);
    EXPECT_EQ(SH::RenderTextureToCubemap(&notCube), nullptr);
    eng::RenderTarget notSquare(16, 60, eng::TextureFormat::RGBA8, std::nullopt);
    EXPECT_EQ(SH::RenderTextureToCubemap(&notSquare), nullptr);
}

// Once a probe is written the lit surfaces take their ambient from it: a white floor under a
// blue sky (no sun) turns from the default ambient grey to half the sky's blue.
TEST_F(IrradianceTest, LitSurfacesTakeTheirAmbientFromTheProbe) {
    auto* floor = eng::Object::create("Floor")->addComponent<eng::MeshRenderer>();
    eng::MeshBuilder b;
    b.box({20, 0.1f, 20}, {1, 1, 1, 1});
    floor->setMesh(b.build("Floor"));
    auto lit = std::make_shared<eng::Material>(eng::Shader::find("Lit"));
    lit->setColor("_Color", {1, 1, 1, 1});
    floor->setSharedMaterial(lit);
    auto* cam = eng::Object::create("Camera")->addComponent<eng::Camera>();
    cam->transform().setPosition({0, 5, -5});
    cam->transform().lookAlong({0, -1, 1});
    auto middle = [&] {
        frames(1);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        return img.color(img.width() / 2, img.height() / 2);
    };
    const glm::vec4 before = middle();
    EXPECT_NEAR(before.r, before.g, 0.03f) << "the default ambient is grey";
    EXPECT_GT(before.r, 0.3f);

    Cubemap sky = uniformCube(8, {0, 0, 1, 1});
    RuntimeIrradianceCubemap::createSH2(&sky);
    EXPECT_TRUE(eng::RenderSettings::ambientProbeOn);
    const glm::vec4 after = middle();
    EXPECT_LT(after.r, 0.05f);
    EXPECT_LT(after.g, 0.05f);
    EXPECT_NEAR(after.b, 0.5f, 0.08f);

    eng::RenderSettings::reset();
    EXPECT_FALSE(eng::RenderSettings::ambientProbeOn);
    EXPECT_NEAR(middle().r, before.r, 0.02f);
}
