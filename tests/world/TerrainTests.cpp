#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "render/environment/ScenePrefabEnvironmentSetting.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/TerrainCull.h"
#include "world/terrain/GPURender.h"
#include "world/terrain/TerrainNoise.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

using namespace eng;
using GR = GPURender::GPURender;

namespace {
Camera* camera(const glm::vec3& pos, const glm::vec3& euler, float nearClip = 0.3f, float farClip = 100.f) {
    Object* o = Object::create("Main Camera");
    o->transform().setPosition(pos);
    o->transform().setEulerAngles(euler);
    Camera* c = o->addComponent<Camera>();
    c->nearClip = nearClip;
    c->farClip = farClip;
    return c;
}

float planeValue(const glm::vec4& p, const glm::vec3& q) { return glm::dot(glm::vec3(p), q) + p.w; }

class FrustumTest : public testing_support::EngineFixture {};
} // namespace

// The mid point of the view is inside all six planes; a point behind the camera is outside the
// near plane only.
TEST_F(FrustumTest, PlanesPointOutOfTheView) {
    Camera* c = camera({0, 0, 0}, {0, 0, 0}, 0.3f, 100.f);
    const auto planes = GR::GetFrustumPlane(*c);
    for (const auto& p : planes) EXPECT_LT(planeValue(p, {0, 0, 50.15f}), 0.f);
    EXPECT_GT(planeValue(planes[4], {0, 0, -1}), 0.f);
    EXPECT_LT(planeValue(planes[5], {0, 0, -1}), 0.f);
    // Left and right: a point far to the side is outside exactly one of them.
    EXPECT_GT(planeValue(planes[0], {-1000, 0, 10}), 0.f);
    EXPECT_LT(planeValue(planes[1], {-1000, 0, 10}), 0.f);
    EXPECT_GT(planeValue(planes[1], {1000, 0, 10}), 0.f);
}

// Pitched down, the triangle's far side runs through the bottom far corners; pitched up, the
// top ones. The third point is the camera's foot; the far side reaches beyond the corners.
TEST_F(FrustumTest, TheGroundTriangleTakesTheNearerFarCorners) {
    Camera* down = camera({0, 10, 0}, {30, 0, 0});
    auto corners = GR::GetCameraFarClipPlanePoint(*down);
    auto t = GR::GetFrustumTriangle(*down);
    EXPECT_FLOAT_EQ(t[2].x, 0.f);
    EXPECT_FLOAT_EQ(t[2].z, 0.f);
    EXPECT_FLOAT_EQ(t[0].y, 0.f);
    // F = bottom-right, H = bottom-left.
    EXPECT_GT(t[0].x, 0.f);
    EXPECT_LT(t[1].x, 0.f);
    glm::vec2 br(corners[1].x, corners[1].z);
    EXPECT_GT(glm::length(glm::vec2(t[0].x, t[0].z)), glm::length(br));
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(t[0].x, t[0].z)), glm::normalize(br)), 1.f, 1e-4f);

    Object::destroyImmediate(down->object());
    Camera* up = camera({0, 10, 0}, {-30, 0, 0});
    corners = GR::GetCameraFarClipPlanePoint(*up);
    t = GR::GetFrustumTriangle(*up);
    // F = top-left, H = top-right.
    glm::vec2 tl(corners[2].x, corners[2].z);
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(t[0].x, t[0].z)), glm::normalize(tl)), 1.f, 1e-4f);
    EXPECT_LT(t[0].x, 0.f);
    const auto t3 = GR::GetFrustumTriangle3(*up);
    for (const auto& p : t3) EXPECT_FLOAT_EQ(p.y, 10.f);
}

// Straight down has no horizontal forward: the triangle stays finite and points where the
// picture's top does.
TEST_F(FrustumTest, StraightDownGivesAFiniteTriangle) {
    Camera* c = camera({3, 10, 4}, {90, 0, 0});
    const auto t = GR::GetFrustumTriangle(*c);
    for (const auto& p : t)
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(p[i]));
    EXPECT_FLOAT_EQ(t[2].x, 3.f);
}

// Block width, tile count, root size and culling passes.
TEST(GPUTerrainSizes, FollowTheBlockWidthPower) {
    struct Row {
        int pow, blockWidth, tiles, levels;
    };
    for (const Row& r : {Row{2, 4, 64, 2}, Row{3, 8, 256, 4}, Row{4, 16, 1024, 5}}) {
        GPUTerrain t;
        t.BlockWidthPow = r.pow;
        EXPECT_EQ(t.terrain_BlockWidth(), r.blockWidth) << r.pow;
        EXPECT_EQ(t.terrain_BlockWidth() * t.terrain_BlockWidth() * 4, r.tiles) << r.pow;
        EXPECT_EQ(GPUTerrain::TreeLevelFor(r.blockWidth), r.levels) << r.pow;
    }
    EXPECT_EQ(GPUTerrain::getNodeCountInLevel(3), 64);
    EXPECT_EQ(GPUObject::GroupsFor(1), 1);
    EXPECT_EQ(GPUObject::GroupsFor(640), 2);
}

namespace {
class GPUTerrainTest : public testing_support::GfxFixture {
protected:
    GPUTerrain* terrain(int pow, float meshScale = 1.f) {
        Object* o = Object::create("Terrain");
        o->setActive(false);
        auto* maker = o->addComponent<MeshCreater>();
        maker->meshEdgeLength = 3;
        maker->triangleLength = 2.5f;
        auto* t = o->addComponent<GPUTerrain>();
        t->BlockWidthPow = pow;
        t->meshScale = meshScale;
        t->m_material = std::make_shared<Material>(Shader::find("World/Terrain"), "terrain");
        t->m_TerrainNodeCullCS = ComputeShader::load("World/TerrainNodeCull");
        o->setActive(true);
        return t;
    }
};
} // namespace

// Enabling writes the root, the draw's arguments (index count, tile count) and the buffers;
// a frame runs treeLevel passes of 1, 2, ... groups and queues one indirect draw.
TEST_F(GPUTerrainTest, AFrameDispatchesEachLevelAndDrawsOnce) {
    GPUTerrain* t = terrain(2);
    EXPECT_EQ(t->tileCount, 64);
    EXPECT_EQ(t->treeLevel, 2);
    EXPECT_FLOAT_EQ(t->rootNode->width(), 40.f);
    ASSERT_TRUE(t->m_mesh);
    EXPECT_EQ(t->m_mesh->indices().size(), 24u);
    uint32_t args[5] = {};
    ASSERT_TRUE(t->frameBufferIndirect->read(args, sizeof(args)));
    EXPECT_EQ(args[0], 24u);
    EXPECT_EQ(args[1], 64u);

    camera({0, 20, -30}, {30, 0, 0});
    Graphics::clear();
    t->m_TerrainNodeCullCS->dispatches.clear();
    t->update();
    const auto& d = t->m_TerrainNodeCullCS->dispatches;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].groups, glm::ivec3(1, 1, 1));
    EXPECT_EQ(d[1].groups, glm::ivec3(2, 1, 1));
    EXPECT_EQ(Graphics::counters().indirectCalls, 1);
    ASSERT_EQ(Graphics::queued().size(), 1u);
    EXPECT_EQ(Graphics::queued()[0].properties->GetBuffer("frameBufferAppend"), t->frameInputBufferB);
}

// The GPU keeps exactly the tiles the CPU finds in the frustum, and the draw's instance count
// is that number, copied on the GPU.
TEST_F(GPUTerrainTest, TheGpuCullKeepsTheTilesTheCpuSees) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    for (int pow : {2, 3}) {
        GPUTerrain* t = terrain(pow);
        Camera* cam = camera({3, 15, -25}, {35, 20, 0}, 0.3f, 60.f);
        t->update();
        const int cpu = testing_support::cpuVisibleTiles(*t, *cam);
        EXPECT_GT(cpu, 0) << pow;
        EXPECT_LT(cpu, t->tileCount) << pow;
        EXPECT_EQ(static_cast<int>(AppendBuffer::ReadCount(*t->drawnBuffer())), cpu) << pow;
        uint32_t args[5] = {};
        ASSERT_TRUE(t->frameBufferIndirect->read(args, sizeof(args)));
        EXPECT_EQ(static_cast<int>(args[1]), cpu) << pow;
        Object::destroyImmediate(t->object());
        Object::destroyImmediate(cam->object());
    }
}

// One indirect draw per rendered frame reaches the screen without GL errors.
TEST_F(GPUTerrainTest, DrawsInAFrame) {
    terrain(2);
    camera({0, 20, -30}, {30, 0, 0});
    frames(2);
    EXPECT_EQ(Graphics::queued().size(), 0u);  // dropped at the end of the frame
}

// A scene's environment settings switch on the normal map of the terrain among their children:
// its keyword and "_EnableNormalMap" on the terrain's material, and the detail map then bends
// the light across the flat ground, which was one even shade before.
TEST_F(GPUTerrainTest, TheSceneSettingsDrawTheTerrainWithItsNormalMap) {
    Object* scene = Object::create("Scene");
    scene->setActive(false);
    auto* env = scene->addComponent<ScenePrefabEnvironmentSetting>();
    // Its fog (always on) stays beyond the view.
    env->m_FogInfo.fogMode = FogMode::Linear;
    env->m_FogInfo.fogStartDistance = 500.f;
    env->m_FogInfo.fogEndDistance = 1000.f;
    GPUTerrain* t = terrain(2, 1.f);
    t->object()->setParent(scene);
    t->m_material->setVector("_HeighInfo", glm::vec4(0.f));  // flat
    t->m_material->setTexture("_BumpMap", Texture::load("World/Textures/TerrainDetailNormal"));
    t->m_material->setVector("_BumpMap_ST", glm::vec4(0.5f, 0.5f, 0.f, 0.f));
    Object::create("Sun")->addComponent<Light>()->transform().lookAlong({0.6f, -0.5f, 0.3f});
    camera({10, 12, 10}, {90, 0, 0});
    auto spread = [&] {
        frames(1);
        const Image img = Renderer::instance()->readScreen();
        float lo = 10.f, hi = -10.f;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; y += 3)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 3) {
                const glm::vec4 c = img.color(x, y);
                lo = std::min(lo, c.g);
                hi = std::max(hi, c.g);
            }
        return hi - lo;
    };
    EXPECT_LT(spread(), 0.03f) << "plain normals: the flat ground is one shade";
    scene->setActive(true);
    EXPECT_TRUE(t->m_material->isKeywordEnabled("_NORMALMAP"));
    EXPECT_FLOAT_EQ(t->m_material->getFloat("_EnableNormalMap"), 1.f);
    EXPECT_GT(spread(), 0.06f) << "the detail normals shade it unevenly";
}

// GPUObject: nothing without matrices; with them one dispatch of list/640+1 groups.
TEST_F(GPUTerrainTest, ObjectCullingDispatchesByListSize) {
    Object* o = Object::create("Objects");
    o->setActive(false);
    auto* g = o->addComponent<GPUObject>();
    g->compute = ComputeShader::load("World/ObjectCull");
    g->instanceMesh = std::make_shared<Mesh>("m");
    for (int i = 0; i < 640; ++i) g->allObjectList.push_back(glm::translate(glm::mat4(1.f), glm::vec3(i % 40, 0, i / 40)));
    o->setActive(true);
    camera({20, 10, -20}, {30, 0, 0});
    g->update();
    ASSERT_EQ(g->compute->dispatches.size(), 1u);
    EXPECT_EQ(g->compute->dispatches[0].groups.x, 2);
    if (Device::ready()) {
        const uint32_t n = AppendBuffer::ReadCount(*g->cullResult);
        EXPECT_GT(n, 0u);
        EXPECT_LT(n, 640u);
    }
    o->setActive(false);
    EXPECT_FALSE(g->cullResult);
}

// GPUObject keeps no dead camera: once its camera is destroyed (a scene change) the next update
// culls for nothing until a new main camera is there, then for that one.
TEST_F(GPUTerrainTest, ObjectCullingLetsADestroyedCameraGo) {
    Object* o = Object::create("Objects");
    o->setActive(false);
    auto* g = o->addComponent<GPUObject>();
    g->compute = ComputeShader::load("World/ObjectCull");
    g->instanceMesh = std::make_shared<Mesh>("m");
    for (int i = 0; i < 64; ++i) g->allObjectList.push_back(glm::translate(glm::mat4(1.f), glm::vec3(i % 8, 0, i / 8)));
    Camera* first = camera({20, 10, -20}, {30, 0, 0});
    o->setActive(true);
    g->update();
    ASSERT_EQ(g->compute->dispatches.size(), 1u);

    Object::destroyImmediate(first->object());
    g->update();
    EXPECT_EQ(g->compute->dispatches.size(), 1u) << "no camera: nothing is culled";

    Camera* next = camera({-5, 4, 3}, {10, 120, 0});
    g->update();
    ASSERT_EQ(g->compute->dispatches.size(), 2u);
    const auto want = GR::GetFrustumPlane(*next);
    const auto got = g->compute->vectorArray("planes");
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "plane " << i;
    o->setActive(false);
}

// The terrain's own batched draw: 1023 per call from the front.
TEST(GPUTerrainSafeDraw, BatchesOf1023) {
    GPUTerrain t;
    for (size_t n : {1023u, 1024u, 2047u}) {
        Graphics::clear();
        t.SafeDraw(std::vector<glm::mat4>(n));
        std::vector<size_t> sizes;
        for (auto& c : Graphics::queued()) sizes.push_back(c.matrices.size());
        if (n == 1023u) {
            EXPECT_EQ(sizes, (std::vector<size_t>{1023}));
        } else if (n == 1024u) {
            EXPECT_EQ(sizes, (std::vector<size_t>{1023, 1}));
        } else if (n == 2047u) {
            EXPECT_EQ(sizes, (std::vector<size_t>{1023, 1023, 1}));
        }
    }
    Graphics::clear();
}

// hash22 takes the ceiling, so (0, 0) gives (-1, -1); the blend factors are clamped.
TEST(TerrainNoise, HashAndNoise) {
    EXPECT_EQ(TerrainNoise::hash22({0, 0}), glm::vec2(-1, -1));
    EXPECT_FLOAT_EQ(TerrainNoise::perlin_noise({0, 0}), 0.f);
    const glm::vec2 uv = TerrainNoise::Trans_UV({1, 2}, {3, 4, 2, 0.5f});
    EXPECT_EQ(uv, glm::vec2(8, 3));
}

namespace {
class HeightTest : public testing_support::GfxFixture {};
} // namespace

// The CPU height equals the GPU terrain's (the shader's height function in a probe kernel) at
// points spread over the map.
TEST_F(HeightTest, CpuHeightMatchesTheGpu) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    auto mat = Material::load("World/Materials/OutdoorTerrain");
    ASSERT_TRUE(mat);
    const TerrainNoise::Settings s = TerrainNoise::Settings::fromMaterial(*mat);
    auto probe = ComputeShader::load("World/TerrainHeightProbe");
    ASSERT_TRUE(probe);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 64; ++i) points.emplace_back(-60.f + 1.93f * static_cast<float>(i), 40.f - 1.37f * static_cast<float>(i));
    auto in = std::make_shared<GpuBuffer>(GpuBuffer::Kind::Storage, points.size() * 8);
    in->setData(points.data(), points.size() * 8);
    auto out = std::make_shared<GpuBuffer>(GpuBuffer::Kind::Storage, points.size() * 4);
    for (const char* n : {"_HeighInfo", "_FbmInfo0", "_FbmInfo1", "_FbmInfo2", "_Octave0_ST"}) probe->SetVector(n, mat->getVector(n));
    probe->SetInt("probeCount", static_cast<int>(points.size()));
    probe->SetBuffer(0, "probePoints", in);
    probe->SetBuffer(0, "probeHeights", out);
    ASSERT_TRUE(probe->Dispatch(0, 1, 1, 1));
    std::vector<float> gpu(points.size());
    ASSERT_TRUE(out->read(gpu.data(), gpu.size() * 4));
    float spread = 0.f;
    for (size_t i = 0; i < points.size(); ++i) {
        const float cpu = TerrainNoise::Height(s, points[i].x, points[i].y);
        spread = std::max(spread, std::abs(cpu));
        EXPECT_NEAR(gpu[i], cpu, 0.02f) << points[i].x << "," << points[i].y;
    }
    EXPECT_GT(spread, 0.5f);  // the map has hills
}

namespace {
class TerrainToolsTest : public testing_support::EngineFixture {};
} // namespace

// Blocks of 51 samples on a 513 heightmap: the outer ring and what lies past block 10 is 0,
// the second ring 1, the rest noise.
TEST_F(TerrainToolsTest, HeightmapBlocksOn513) {
    Object* o = Object::create("Terrain");
    o->setActive(false);
    auto* hm = o->addComponent<HeightmapTerrain>();
    hm->heightmapResolution = 513;
    auto* ct = o->addComponent<CustomTerrain>();
    ct->terrain = hm;
    ct->noiseMap = Image(8, 8, glm::u8vec4(255, 0, 0, 255));
    ct->blockSize = 0.1f;
    o->setActive(true);
    auto at = [&](int row, int col) { return hm->heights[static_cast<size_t>(row * 513 + col)]; };
    EXPECT_EQ(at(0, 0), 0.f);
    EXPECT_EQ(at(50, 200), 0.f);
    EXPECT_EQ(at(51, 200), 1.f);
    EXPECT_EQ(at(101, 300), 1.f);
    EXPECT_FLOAT_EQ(at(102, 200), 0.5f);  // red 1: noiseThreshold x terrainMaxHeigh
    EXPECT_EQ(at(509, 200), 1.f);         // block 9
    EXPECT_EQ(at(510, 200), 0.f);
    EXPECT_EQ(at(200, 512), 0.f);
    // Red 0 gives noiseSmooth x terrainMaxHeigh; no map gives 0.
    ct->noiseMap = Image(8, 8, glm::u8vec4(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(ct->GetNoiseResult(3, 3), 0.2f);
    ct->noiseMap.reset();
    EXPECT_EQ(ct->GetNoiseResult(3, 3), 0.f);
}

TEST_F(TerrainToolsTest, GridMeshCounts) {
    Object* o = Object::create("Grid");
    auto* m = o->addComponent<MeshCreater>();
    struct Row {
        int n;
        size_t vertices, indices;
    };
    for (const Row& r : {Row{2, 4, 6}, Row{100, 10000, 58806}}) {
        m->meshEdgeLength = r.n;
        auto mesh = m->CreatMeshData();
        EXPECT_EQ(mesh->vertices().size(), r.vertices);
        EXPECT_EQ(mesh->indices().size(), r.indices);
        EXPECT_EQ(mesh->name(), "GridMeshCreater_Temp");
    }
    m->meshEdgeLength = 2;
    auto quad = m->CreatMeshData();
    EXPECT_EQ(quad->indices(), (std::vector<uint32_t>{0, 3, 1, 0, 2, 3}));
}

// GPUObject from its template: the matrices and the model, and the indirect record names the
// sub-mesh drawn (the door's second part), not the whole mesh; an index past the parts draws
// sub-mesh 0 and says so.
TEST_F(GPUTerrainTest, ObjectTemplateFieldsAndTheDrawnSubMesh) {
    Object* o = Object::create("Objects");
    o->setActive(false);
    auto* g = o->addComponent<GPUObject>();
    TemplateContext ctx(o);
    g->load({{"instanceMesh", "Models/Rooms/Door_sea"},
             {"compute", "World/ObjectCull"},
             {"subMeshIndex", 1},
             {"allObjectList", {{1, 2, 3}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}}}},
            ctx);
    ASSERT_EQ(g->allObjectList.size(), 2u);
    EXPECT_EQ(g->allObjectList[0][3], glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(g->allObjectList[1][3], glm::vec4(4, 5, 6, 1));
    ASSERT_TRUE(g->instanceMesh);
    ASSERT_EQ(g->instanceMesh->subMeshCount(), 2u);
    o->setActive(true);
    const SubMesh first = g->instanceMesh->subMesh(0), second = g->instanceMesh->subMesh(1);
    EXPECT_EQ(second.indexStart, first.indexCount);
    EXPECT_EQ(first.indexCount + second.indexCount, g->instanceMesh->indices().size());
    EXPECT_EQ(g->args, (std::array<uint32_t, 5>{second.indexCount, 2u, second.indexStart, 0u, 0u}));
    camera({0, 10, -20}, {30, 0, 0});
    Graphics::clear();
    g->update();
    ASSERT_EQ(Graphics::queued().size(), 1u);
    EXPECT_EQ(Graphics::queued()[0].args, g->argsBuffer);

    o->setActive(false);
    g->subMeshIndex = 5;
    LogCapture log;
    o->setActive(true);
    EXPECT_EQ(g->args[0], first.indexCount);
    EXPECT_TRUE(log.contains(LogLevel::Error, "GPUObject: sub-mesh 5"));
}
