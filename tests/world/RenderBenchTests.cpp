/*
 * Checks the render benches by running them on small scenes and comparing what they recorded with
 * worked-out values. In most tests an object is created inactive, its fields are filled, and
 * activation then starts the bench with its data in place. The bench's update is called directly
 * or through a frame, and the results are read back from the compute shader's recorded dispatches,
 * the queued draws or the material's values. Counts held on the GPU are compared where a device is
 * ready, so the rest still runs without one.
 */
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "world/benches/RenderBenches.h"

#include <set>

using namespace eng;
using GPURender::GizmosTrangleAndBox;
using GPURender::GPU_BufferTest;

namespace {
class BenchTest : public testing_support::GfxFixture {
protected:
    // Leaves two objects behind, the bench and a camera that the caller reaches through
    // Camera::main(). A caller that builds several benches must destroy both each time.
    GPU_BufferTest* cullBench(int mapSize) {
        Object* c = Object::create("Main Camera");
        c->transform().setPosition({0, 30, -50});
        c->transform().setEulerAngles({35, 0, 0});
        c->addComponent<Camera>()->farClip = 150.f;
        Object* o = Object::create("Bench");
        // Kept inactive while the fields are filled, because the root node's size is already
        // expected right after activation, before any update.
        o->setActive(false);
        auto* b = o->addComponent<GPU_BufferTest>();
        b->mapSize = mapSize;
        b->m_TerrainNodeCullCS = ComputeShader::load("World/BenchNodeCull");
        b->m_mesh = std::make_shared<Mesh>("tile");
        b->m_material = std::make_shared<Material>(Shader::find("World/BenchNodes"), "nodes");
        o->setActive(true);
        return b;
    }
};
} // namespace

// mapSize 4: five levels of 1, 4, 16, 64 and 256 nodes, one group each, never view-clipped;
// mapSize 6: seven levels, clipped at 3 and 4, the last dispatching 16 groups.
TEST_F(BenchTest, TheCullLoopsLevels) {
    struct Row {
        int mapSize;
        // One entry per level, in dispatch order; a clip entry is -1 where view clipping is off
        // and 1 where it is on.
        std::vector<int> nodes, groups, clip;
    };
    for (const Row& r : {Row{4, {1, 4, 16, 64, 256}, {1, 1, 1, 1, 1}, {-1, -1, -1, -1, -1}},
                         Row{6, {1, 4, 16, 64, 256, 1024, 4096}, {1, 1, 1, 1, 1, 4, 16}, {-1, -1, -1, 1, 1, -1, -1}}}) {
        GPU_BufferTest* b = cullBench(r.mapSize);
        // The block count equals the last level's node count: mapSize 4 gives 16 x 16 = 256,
        // mapSize 6 gives 64 x 64 = 4096. With 5 units per block the root is 80 or 320 wide.
        EXPECT_EQ(b->maxBlockCount(), (1 << r.mapSize) * (1 << r.mapSize));
        EXPECT_FLOAT_EQ(b->root_Node.size, 5.f * static_cast<float>(1 << r.mapSize));
        // Drops whatever was recorded earlier, so the lists below hold this update's passes alone.
        b->m_TerrainNodeCullCS->dispatches.clear();
        b->update();
        std::vector<int> nodes, groups, clip;
        for (auto& d : b->m_TerrainNodeCullCS->dispatches) {
            groups.push_back(d.groups.x);
            for (auto& [n, v] : d.values) {
                if (n == "nodeCount") nodes.push_back(static_cast<int>(v.x));
                if (n == "ifViewClip") clip.push_back(static_cast<int>(v.x));
            }
        }
        // Whole lists are compared, so a missing, extra or reordered pass fails as well as a wrong
        // number.
        EXPECT_EQ(nodes, r.nodes) << r.mapSize;
        EXPECT_EQ(groups, r.groups) << r.mapSize;
        EXPECT_EQ(clip, r.clip) << r.mapSize;
        if (Device::ready()) {
            const uint32_t tiles = AppendBuffer::ReadCount(*b->frameBufferAppend);
            // The camera sees part of the map, so the cull must keep some tiles but not all of
            // them.
            EXPECT_GT(tiles, 0u) << r.mapSize;
            EXPECT_LT(tiles, static_cast<uint32_t>(b->maxBlockCount())) << r.mapSize;
        }
        // Both go before the next row, or its bench would run beside a second main camera.
        Object::destroyImmediate(b->object());
        Object::destroyImmediate(Camera::main()->object());
    }
}

// Segments that only share an end point do not cross; an X does. A square at the origin is in
// the view of a camera looking at it, not of one looking away.
TEST_F(BenchTest, SegmentAndBoxTests) {
    EXPECT_FALSE(GizmosTrangleAndBox::CheckLineInLine({0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}));
    EXPECT_TRUE(GizmosTrangleAndBox::CheckLineInLine({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}));
    // Parallel segments at z 0 and z 2 never meet.
    EXPECT_FALSE(GizmosTrangleAndBox::CheckLineInLine({0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {1, 0, 2}));
    EXPECT_TRUE(GizmosTrangleAndBox::CheckPointInTriangle({0.2f, 0, 0.2f}, {glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)}));
    // A point on an edge counts as inside. The next one, (1, 1), lies past the slanted edge, where
    // x + z is 1.
    EXPECT_TRUE(GizmosTrangleAndBox::CheckPointInTriangle({0, 0, 0.5f}, {glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)}));
    EXPECT_FALSE(GizmosTrangleAndBox::CheckPointInTriangle({1, 0, 1}, {glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)}));
    Object* c = Object::create("Main Camera");
    c->transform().setPosition({0, 5, -10});
    c->transform().setEulerAngles({20, 0, 0});
    c->addComponent<Camera>()->farClip = 50.f;
    auto* g = Object::create("Gizmos")->addComponent<GizmosTrangleAndBox>();
    EXPECT_TRUE(g->CheckInView2D({{0, 0, 0}, 3.f}));
    // Only the yaw changes: the camera stays at z -10 but now faces -z, so the square is behind
    // it. The same component must notice the turn.
    c->transform().setEulerAngles({20, 180, 0});
    EXPECT_FALSE(g->CheckInView2D({{0, 0, 0}, 3.f}));
}

// 2500 grass matrices: 1023, 1023 and 454, each once, shadows off; the click flips the material
// and takes the slider's count.
TEST_F(BenchTest, GrassProfileBatches) {
    Object* o = Object::create("Grass");
    o->setActive(false);
    auto* g = o->addComponent<GrassProfileTest>();
    g->grassCount = 2500;
    g->bounds.add({-10, 0, -10});
    g->bounds.add({10, 1, 10});
    g->m_mesh = std::make_shared<Mesh>("quad");
    g->mat1 = std::make_shared<Material>(Shader::find("World/Instanced"), "a");
    g->mat2 = std::make_shared<Material>(Shader::find("World/Instanced"), "b");
    o->setActive(true);
    Graphics::clear();
    g->update();
    std::vector<size_t> sizes;
    std::set<std::pair<float, float>> seen;
    for (auto& c : Graphics::queued()) {
        sizes.push_back(c.matrices.size());
        EXPECT_FALSE(c.castShadows);
        EXPECT_EQ(c.material, g->mat1);
        // Column 3 holds the translation. Equal positions collapse in the set, so 2500 entries
        // prove that no copy was drawn twice or left out.
        for (auto& m : c.matrices) seen.insert({m[3].x, m[3].z});
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{1023, 1023, 454}));
    EXPECT_EQ(seen.size(), 2500u);
    // Halfway between the two bounds' heights, 0 and 1.
    EXPECT_EQ(g->grassArray[0][3].y, 0.5f);
    g->slider = 0.1f;
    g->OnClick();
    EXPECT_TRUE(g->IfLit);
    EXPECT_EQ(g->grassCount, 3000);
    EXPECT_EQ(g->curMat(), g->mat2);
}

// A renderer without a material: nothing is set and no keyword is turned on; with one the
// plane and distance are fed every frame.
TEST_F(BenchTest, DirClipFeedsTheSharedMaterial) {
    Object* o = Object::create("Clip");
    o->setActive(false);
    auto* r = o->addComponent<MeshRenderer>();
    auto* clip = o->addComponent<DirClipTest>();
    clip->render = r;
    o->setActive(true);
    EXPECT_FALSE(clip->targetMat);
    // Must get through without a target material.
    clip->update();
    // Switched off and on again so that activation runs once more, this time with a material on
    // the renderer.
    o->setActive(false);
    auto mat = std::make_shared<Material>(Shader::find("Lit"), "lit");
    r->setSharedMaterial(mat);
    clip->clipRange = 2.f;
    o->transform().setPosition({0, 3, 0});
    o->setActive(true);
    EXPECT_TRUE(mat->isKeywordEnabled("DO_DIR_CLIP"));
    clip->update();
    // The plane faces up through the object: at height 3, 1 x 3 - 3 = 0. The clipRange of 2 does
    // not enter this vector.
    EXPECT_EQ(mat->getVector("dirClipFunc"), glm::vec4(0, 1, 0, -3));
    o->setActive(false);
    // The material is shared, so a keyword left on would keep clipping other renderers that use
    // it.
    EXPECT_FALSE(mat->isKeywordEnabled("DO_DIR_CLIP"));
    EXPECT_EQ(CDirClipManager::Instance(), CDirClipManager::Instance());
}

// The benches' links come from their template as checked references: the pusher moves the
// kernel's "_PusherPosition", and the clip's root and renderer are the named ones; a link that
// names nothing is refused and the bench goes on without it.
TEST_F(BenchTest, TemplateLinksThePusherAndTheClipRoot) {
    Object* root = Object::create("Bench");
    root->setActive(false);
    Object* pusher = Object::create("Pusher", root);
    pusher->transform().setPosition({3, 0, 4});
    Object* floor = Object::create("Floor", root);
    auto* r = floor->addComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>(Shader::find("Lit"), "lit");
    r->setSharedMaterial(mat);
    auto* demo = root->addComponent<DrawMeshInstancedIndirectDemo>();
    auto* clip = root->addComponent<DirClipTest>();
    TemplateContext ctx(root);
    demo->load({{"population", 4}, {"compute", "World/BenchPush"}, {"pusher", {{"$ref", "Pusher"}}}}, ctx);
    // The same name yields the object for rootTrans and its MeshRenderer for render. The links are
    // expected to be resolved as soon as load returns, while the root is still inactive.
    clip->load({{"rootTrans", {{"$ref", "Floor"}}}, {"render", {{"$ref", "Floor"}}}}, ctx);
    EXPECT_EQ(demo->pusher.get(), pusher);
    EXPECT_EQ(clip->rootTrans.get(), floor);
    EXPECT_EQ(clip->render.get(), r);
    root->setActive(true);
    EXPECT_TRUE(mat->isKeywordEnabled("DO_DIR_CLIP"));
    frames(1);
    ASSERT_TRUE(demo->compute);
    EXPECT_EQ(demo->compute->value("_PusherPosition"), glm::vec4(3, 0, 4, 0));
    floor->transform().setPosition({0, 2, 0});
    clip->update();
    // The bench stays at height 0 while the floor rises to 2, so in the floor's space the plane
    // sits at -2: 1 x -2 + 2 = 0.
    EXPECT_EQ(mat->getVector("dirClipFunc"), glm::vec4(0, 1, 0, 2)) << "the bench's plane in the floor's own space";

    // Capturing starts before the load, which is when the warning about the bad link is written.
    LogCapture log;
    auto* lost = Object::create("Lost")->addComponent<DirClipTest>();
    lost->load({{"rootTrans", {{"$ref", "Nowhere"}}}}, ctx);
    EXPECT_FALSE(lost->rootTrans.get());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "rootTrans"));
}
