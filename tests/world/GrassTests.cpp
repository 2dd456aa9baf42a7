/*
 * Checks grass patches and the colour map published for grass. A patch lays out its tufts on the
 * CPU from a seeded grid and a noise picture, then sends agent positions to a compute kernel that
 * writes one record per ground cell; the patch's own draw properties carry that buffer to its
 * material. The colour map tests follow values into ShaderGlobals, which is shared state, and out
 * again when a publisher is switched off. Tests that read results back from the GPU skip
 * themselves without a GL context.
 */
#include "engine/base/Log.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "render/cluster/WorldSpaceClusterManager.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "world/grass/BoxGrassRender.h"
#include "world/grass/GrassColorMap.h"

#include <filesystem>

using namespace eng;

namespace {
// Builds a patch centred on the origin with uniform noise. The object is inactive while the fields
// are set, since activation lays out the tufts and, for an interactive patch, creates the cell
// buffer. The default white noise is above the threshold, so every candidate grows.
BoxGrassRender* grass(const glm::vec3& size, glm::u8vec4 noise = glm::u8vec4(255), bool interactive = false) {
    Object* o = Object::create("Grass");
    o->setActive(false);
    auto* g = o->addComponent<BoxGrassRender>();
    g->targetMesh = std::make_shared<Mesh>("tuft");
    g->targetMat = std::make_shared<Material>(Shader::find("World/Grass"), "grass");
    g->m_Bounds = BoundsOf(glm::vec3(0.f), size);
    g->seedPic = Image(16, 16, noise);
    g->enableGrassInteractive = interactive;
    g->m_cs = ComputeShader::load("World/GrassPush");
    o->setActive(true);
    return g;
}

class GrassTest : public testing_support::EngineFixture {};
// For tests that need real kernel output or texture reads; each checks Device::ready() first.
class GrassGpuTest : public testing_support::GfxFixture {};
} // namespace

// A 1 x 1 box: 42 x 42 candidates from the minimum corner, the last a step short of the far
// side; candidate (c, r) is seeded with (c + 1)(r + 1); the layout is the same on every start.
TEST_F(GrassTest, TheGridAndItsSeeds) {
    BoxGrassRender* g = grass({1, 1, 1});
    ASSERT_EQ(g->matrixList.size(), 42u * 42u);
    // Tufts stand on the bottom face of the box: its height is 1 and its centre 0, so y = -0.5.
    EXPECT_FLOAT_EQ(g->grassYPos, -0.5f);
    const glm::mat4 first = g->matrixList.front().matrix(), last = g->matrixList.back().matrix();
    EXPECT_FLOAT_EQ(first[3].x, -0.5f);
    EXPECT_FLOAT_EQ(first[3].z, -0.5f);
    // The step is 1 / 42, so the last of the 42 positions is 41 steps from the corner, at about
    // 0.476 and not at 0.5.
    EXPECT_FLOAT_EQ(last[3].x, -0.5f + 41.f / 42.f);
    EXPECT_FLOAT_EQ(last[3].z, -0.5f + 41.f / 42.f);
    EXPECT_EQ(g->seeds.front(), 1u);
    // The last candidate is (41, 41), which gives 42 * 42 = 1764.
    EXPECT_EQ(g->seeds.back(), 1764u);
    EXPECT_EQ(g->seeds[1], 2u);  // (0, 1): rows run inside columns
    // Unit turns about y: the first column is (cos a, 0, sin a).
    EXPECT_NEAR(glm::length(glm::vec3(first[0])), 1.f, 1e-5f);
    EXPECT_EQ(first[0].y, 0.f);
    auto before = g->matrixList;
    // Laying out again must replace the list with identical matrices, so exact equality is asked
    // for. Every 97th tuft is compared, which makes 19 samples.
    g->ComputeObjectPos();
    for (size_t i = 0; i < before.size(); i += 97) EXPECT_EQ(before[i].matrix(), g->matrixList[i].matrix());
}

// Tufts grow only where the noise is above the threshold; red at the edge's centre gives half
// the value scale.
TEST_F(GrassTest, NoiseKeepsTufts) {
    BoxGrassRender* dark = grass({2, 1, 2}, glm::u8vec4(0, 0, 0, 255));
    EXPECT_TRUE(dark->matrixList.empty());
    BoxGrassRender* g = grass({2, 1, 2}, glm::u8vec4(102, 0, 0, 255));
    // Red 102 reads as 102 / 255 = 0.4, the same as the edge's centre in x. This is set after
    // activation, so it affects the direct call below and not the tufts already laid out. The
    // picture is uniform, so the sample point does not matter.
    g->_NoiseInfo = {102.f / 255.f, 0.2f, 1.f, 0.f};
    EXPECT_FLOAT_EQ(g->GetNoisResult(0.3f, 0.7f), 0.5f);
    // The cubic t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(BoxGrassRender::ShaderSmoothstep(0.f, 1.f, 0.25f), 0.15625f);
}

// A 10 x 6 box of unit cells: 60 records, one dispatch of (10, 6, 1) a frame while an agent
// exists, none without.
TEST_F(GrassTest, CellGridAndPushDispatch) {
    BoxGrassRender* g = grass({10, 1, 6}, glm::u8vec4(255), true);
    EXPECT_EQ(g->width, 10);
    EXPECT_EQ(g->height, 6);
    ASSERT_TRUE(g->clusterBuffer);
    // A record is one vec4 of 16 bytes, so the buffer holds 960 bytes.
    EXPECT_EQ(g->clusterBuffer->size(), 60u * 16u);
    // Clears dispatches already recorded on the kernel, so that the counts below come from the
    // direct refresh calls alone.
    g->m_cs->dispatches.clear();
    g->RefreshComputeBufferInformation();
    EXPECT_TRUE(g->m_cs->dispatches.empty());
    Object* agent = Object::create("Agent");
    agent->transform().setPosition({1, 0, 1});
    agent->addComponent<ClusterRender::WorldSpaceClusterAgent>()->range = 2.f;
    g->RefreshComputeBufferInformation();
    ASSERT_EQ(g->m_cs->dispatches.size(), 1u);
    EXPECT_EQ(g->m_cs->dispatches[0].groups, glm::ivec3(10, 6, 1));
    // An agent is packed as its world position in xyz and its range in w.
    EXPECT_EQ(g->frameObjectsBuffer, (std::vector<glm::vec4>{{1, 0, 1, 2}}));
    EXPECT_EQ(g->m_cs->value("clusterRange").x, 0.5f);
    // The grid goes with the patch's own draws, not into the globals the cluster lights use.
    ASSERT_TRUE(g->drawProperties());
    EXPECT_EQ(g->drawProperties()->GetVector("clusterTotalWidth").x, 10.f);
    EXPECT_EQ(g->drawProperties()->GetBuffer("clusterBuffer"), g->clusterBuffer);
    // Zero here means that the patch left the global of the same name unset.
    EXPECT_EQ(ShaderGlobals::getFloat("clusterTotalWidth"), 0.f);
    // Deactivating the patch releases its cell buffer.
    g->object()->setActive(false);
    EXPECT_FALSE(g->clusterBuffer);
}

// The kernel pushes the cells round an agent and leaves far ones alone.
TEST_F(GrassGpuTest, TheKernelPushesCellsNearAnAgent) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    BoxGrassRender* g = grass({10, 1, 6}, glm::u8vec4(255), true);
    g->valueRange = 1.f;
    Object* agent = Object::create("Agent");
    // The box runs from (-5, -3) in x and z, so the centre of cell (0, 0) is (-4.5, -2.5). Cell 59
    // is the opposite corner, centred at (4.5, 2.5), more than 10 away and far beyond the range of
    // 1.
    agent->transform().setPosition({-4.5f, 0, -2.5f});  // over cell (0, 0)
    agent->addComponent<ClusterRender::WorldSpaceClusterAgent>()->range = 1.f;
    g->RefreshComputeBufferInformation();
    std::vector<glm::vec4> cells(60);
    // Stops on a failed read, so the checks below judge only data that came from the buffer.
    ASSERT_TRUE(g->clusterBuffer->read(cells.data(), cells.size() * 16));
    EXPECT_GT(cells[0].w, 0.5f);
    EXPECT_EQ(cells[59], glm::vec4(0.f));
}

// Two patches share the kernel and the material (the meadow's two): an agent in each bends
// each one's own cells, and each patch draws with its own grid.
TEST_F(GrassGpuTest, TwoPatchesEachBendUnderTheirAgent) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    BoxGrassRender* west = grass({10, 1, 6}, glm::u8vec4(255), true);
    BoxGrassRender* east = grass({10, 1, 6}, glm::u8vec4(255), true);
    // The patches move after activation, so their grids must follow the object's current position;
    // centerOffset is checked for this at the end.
    west->object()->transform().setPosition({-20, 0, 0});
    east->object()->transform().setPosition({20, 0, 0});
    // With one material for both, a grid stored on the material would be overwritten by the patch
    // that came last. The separate draw properties keep the two buffers apart.
    east->targetMat = west->targetMat;
    ASSERT_EQ(west->m_cs, east->m_cs);
    for (float x : {-24.5f, 15.5f}) {  // over cell (0, 0) of each
        Object* agent = Object::create("Agent");
        agent->transform().setPosition({x, 0, -2.5f});
        agent->addComponent<ClusterRender::WorldSpaceClusterAgent>()->range = 1.f;
    }
    // No refresh is called by hand here: the patches must dispatch from their own frame updates.
    frames(3);
    for (BoxGrassRender* g : {west, east}) {
        std::vector<glm::vec4> cells(60);
        ASSERT_TRUE(g->clusterBuffer->read(cells.data(), cells.size() * 16));
        EXPECT_GT(cells[0].w, 0.f) << g->object()->transform().position().x;
    }
    ASSERT_TRUE(west->drawProperties() && east->drawProperties());
    EXPECT_EQ(west->drawProperties()->GetBuffer("clusterBuffer"), west->clusterBuffer);
    EXPECT_EQ(east->drawProperties()->GetBuffer("clusterBuffer"), east->clusterBuffer);
    EXPECT_EQ(west->drawProperties()->GetVector("centerOffset").x, -20.f);
    EXPECT_EQ(east->drawProperties()->GetVector("centerOffset").x, 20.f);
}

namespace {
class ColorMapTest : public testing_support::EngineFixture {};
} // namespace

// A map without a texture is refused with a warning and does not become Active. With
// overrideTexture set, customTex is published in place of texture. The published w is 1 although
// uv.w is 0, and switching off writes all zeros, so w distinguishes an active map from none.
// Active points at the local map, and DisableGlobally clears it before the map is destroyed.
TEST_F(ColorMapTest, ActivateOverrideAndDisable) {
    auto a = Texture::builtin("white"), b = Texture::builtin("black");
    CGrass::CGrassColorMap map;
    map.setName("Meadow");
    map.uv = {1, 2, 3, 0};
    {
        LogCapture log;
        map.SetActive();
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Tried to activate grass color map with null texture"));
        EXPECT_EQ(CGrass::CGrassColorMap::Active, nullptr);
    }
    map.texture = a;
    map.customTex = b;
    map.overrideTexture = true;
    map.SetActive();
    EXPECT_EQ(ShaderGlobals::getTexture("_ColorMap"), b);
    EXPECT_EQ(ShaderGlobals::getVector("_ColorMapUV"), glm::vec4(1, 2, 3, 1));
    EXPECT_EQ(CGrass::CGrassColorMap::Active, &map);
    CGrass::CGrassColorMap::DisableGlobally();
    EXPECT_EQ(ShaderGlobals::getTexture("_ColorMap"), nullptr);
    EXPECT_EQ(ShaderGlobals::getVector("_ColorMapUV"), glm::vec4(0.f));
    EXPECT_EQ(CGrass::CGrassColorMap::Active, nullptr);
}

// The components publish during the frame, so fields set after addComponent are still picked up.
// The interactive object packs its position in xyz and its range in w. Disabling the renderer
// clears the global texture at once, with no further frame needed.
TEST_F(ColorMapTest, PublishersAndTheInteractiveObject) {
    Object* o = Object::create("Map");
    auto* setting = o->addComponent<CGrass::CGrassColorMapSetting>();
    setting->uv = {4, 5, 6, 0};
    auto* obj = o->addComponent<CGrassInteractiveObject>();
    obj->range = 2.5f;
    o->transform().setPosition({1, 2, 3});
    frames(1);
    EXPECT_EQ(ShaderGlobals::getVector("_ColorMapUV"), glm::vec4(4, 5, 6, 1));
    EXPECT_EQ(ShaderGlobals::getVector("_interactiveObject"), glm::vec4(1, 2, 3, 2.5f));
    auto* r = o->addComponent<CGrass::CGrassColorMapRenderer>();
    r->texture = Texture::builtin("grey");
    frames(1);
    EXPECT_EQ(ShaderGlobals::getTexture("_ColorMap"), r->texture);
    r->setEnabled(false);
    EXPECT_EQ(ShaderGlobals::getTexture("_ColorMap"), nullptr);
}

// SaveCacheImage reports a missing folder and returns without creating it. The log text is matched
// literally, including its spelling and double space, so a change to the message must be made here
// too.
TEST_F(ColorMapTest, SavingIntoAMissingFolderWritesNothing) {
    const auto missing = writableDir / "no-such-folder";
    LogCapture log;
    CGrass::CGrassColorMap::SaveCacheImage(Texture::builtin("white").get(), missing.string(), "map.png");
    EXPECT_TRUE(log.contains(LogLevel::Error, "cls:PageViewShowControl cls:SaveCacheImage info:CacheFoder  isn't exist, path:!" +
                                                  missing.string()));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(GrassGpuTest, SavesAPngIntoAnExistingFolder) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    // The file name is used as given: no extension is added to "cache_map".
    CGrass::CGrassColorMap::SaveCacheImage(Texture::builtin("white").get(), writableDir.string(), "cache_map");
    EXPECT_TRUE(std::filesystem::exists(writableDir / "cache_map"));
}
