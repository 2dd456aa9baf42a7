#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"
#include "world/voxel/VolumBuilders.h"
#include "world/voxel/VolumChunkRender.h"

#include <algorithm>

using namespace eng;

namespace {
std::shared_ptr<VolumChunk> chunk(int w, int h, std::vector<int> layers, VolumBlockState fill = VolumBlockState::nothing) {
    auto c = std::make_shared<VolumChunk>();
    c->width = w;
    c->height = h;
    for (int l : layers) c->AddVolum(l, static_cast<int>(fill));
    return c;
}

std::shared_ptr<Mesh> cube() {
    MeshBuilder b;
    b.box(glm::vec3(1.f), glm::vec4(1.f));
    return b.build("cube");
}
} // namespace

// Index maths and the edits: layer after layer, row after row, cell after cell.
TEST(VolumChunkTest, IndexMathsAndEdits) {
    auto c = chunk(8, 8, {0, 1, 2});
    EXPECT_EQ(c->horizontalCount(), 64);
    EXPECT_EQ(c->totalCount(), 192);
    EXPECT_EQ(c->cellIndex(2, 0, 0), 128);
    EXPECT_EQ(c->cellIndex(1, 3, 5), 64 + 24 + 5);
    ASSERT_EQ(c->ChunkInfo.size(), 192u);

    // dataDefault -> solid -> nothing; out-of-range indices are ignored.
    c->ChunkInfo[5] = static_cast<int>(VolumBlockState::dataDefault);
    c->SetVolumState(5);
    EXPECT_EQ(c->ChunkInfo[5], 2);
    c->SetVolumState(5);
    EXPECT_EQ(c->ChunkInfo[5], 1);
    const auto before = c->ChunkInfo;
    c->SetVolumState(-1);
    c->SetVolumState(192);
    EXPECT_EQ(c->ChunkInfo, before);

    // A height no layer has changes nothing.
    c->RemoveVolum(7, 0);
    EXPECT_EQ(c->ChunkHorizontalInfo.size(), 3u);
    EXPECT_EQ(c->ChunkInfo, before);

    // The matching layer's own cells go, whatever index is passed with it.
    c->ChunkInfo[64] = 2;  // first cell of the layer at height 1
    c->RemoveVolum(0, 2);
    EXPECT_EQ(c->ChunkHorizontalInfo, (std::vector<int>{1, 2}));
    ASSERT_EQ(c->ChunkInfo.size(), 128u);
    EXPECT_EQ(c->ChunkInfo[0], 2);
    c->Clear();
    EXPECT_EQ(c->totalCount(), 0);
}

// Stored chunks read back as they were written; a cell list that does not fill the layers is
// fitted to them.
TEST(VolumChunkTest, JsonRoundTripAndShortCellList) {
    auto c = chunk(2, 3, {0, 4});
    c->blockLength = 2.5f;
    c->ChunkInfo[7] = 2;
    nlohmann::json j = c->toJson();
    auto back = std::dynamic_pointer_cast<VolumChunk>(ConfigRegistry::make(j, "chunk"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ChunkInfo, c->ChunkInfo);
    EXPECT_EQ(back->ChunkHorizontalInfo, c->ChunkHorizontalInfo);
    EXPECT_FLOAT_EQ(back->blockLength, 2.5f);

    j["ChunkInfo"] = {2, 2};
    auto fitted = std::dynamic_pointer_cast<VolumChunk>(ConfigRegistry::make(j, "chunk"));
    ASSERT_TRUE(fitted);
    ASSERT_EQ(fitted->ChunkInfo.size(), 12u);
    EXPECT_EQ(fitted->ChunkInfo[1], 2);
    EXPECT_EQ(fitted->ChunkInfo[11], 1);
}

TEST(VolumChunkTest, DispatchSizes) {
    struct Case {
        int w, h;
        size_t layers;
        glm::ivec3 groups;
    } cases[] = {{8, 8, 3, {1, 3, 1}}, {12, 8, 1, {1, 1, 1}}, {7, 16, 2, {0, 2, 2}}, {16, 24, 4, {2, 4, 3}}};
    for (const Case& k : cases) {
        auto c = chunk(k.w, k.h, std::vector<int>(k.layers, 0));
        EXPECT_EQ(VolumChunkRender::DispatchSize(*c), k.groups) << k.w << " x " << k.h;
    }
}

namespace {
class VolumChunkRenderTest : public testing_support::GfxFixture {
protected:
    VolumChunkRender* render(std::shared_ptr<VolumChunk> c) {
        Object* o = Object::create("Chunk");
        auto* r = o->addComponent<VolumChunkRender>();
        r->m_VolumChunk = std::move(c);
        r->m_mesh = cube();
        r->m_material = std::make_shared<Material>(Shader::find("Lit"), "voxel");
        r->m_cs = ComputeShader::load("VolumChunkCS");
        return r;
    }
    // The instance count of the indirect arguments, as the GPU holds it.
    static uint32_t instanceCount(VolumChunkRender& r) {
        uint32_t n = 0;
        if (!r.argsBuffer || !r.argsBuffer->read(&n, 4, 4)) return 0;
        return n;
    }
    // A main camera 50 above (2.5, 2.5), looking straight down.
    Camera* downCamera() {
        Object* o = Object::create("Main Camera");
        o->transform().setPosition({2.5f, 50.f, 2.5f});
        o->transform().lookAlong({0.f, -1.f, 0.f}, {0.f, 0.f, 1.f});
        return o->addComponent<Camera>();
    }
};
} // namespace

// The kernel lists solid cells (default cells under the chunk's default state) with their
// neighbours; the dispatch and buffers follow the chunk.
TEST_F(VolumChunkRenderTest, KernelListsSolidCellsWithNeighbours) {
    auto c = chunk(8, 8, {0, 1});
    c->ChunkInfo[c->cellIndex(0, 4, 3)] = 2;
    c->ChunkInfo[c->cellIndex(0, 4, 4)] = 2;  // +x neighbour
    c->ChunkInfo[c->cellIndex(1, 4, 3)] = 2;  // above
    c->ChunkInfo[c->cellIndex(0, 5, 2)] = 0;  // default, drawn as nothing
    VolumChunkRender* r = render(c);
    ASSERT_TRUE(r->m_cs);
    r->RefreshData();
    ASSERT_TRUE(r->ifInitOver);
    const auto& d = r->m_cs->dispatches.back();
    EXPECT_EQ(d.groups, glm::ivec3(1, 2, 1));
    EXPECT_EQ(instanceCount(*r), 3u);
    const std::vector<GPU_Volum> volums = r->readVisibleVolums();
    ASSERT_EQ(volums.size(), 3u);
    auto it = std::find_if(volums.begin(), volums.end(), [](const GPU_Volum& v) { return v.posWS.y < 5.f && v.posWS.x < 20.f; });
    ASSERT_NE(it, volums.end());
    EXPECT_EQ(it->pos(), glm::vec3(17.5f, 2.5f, 22.5f));
    EXPECT_EQ(it->neighbor, glm::vec4(2, 1, 1, 1));
    EXPECT_EQ(it->neighbor2.x, 2.f);
    EXPECT_EQ(it->neighbor2.y, 1.f);

    c->defaultBlockState = VolumBlockState::entity;
    r->RefreshData();
    EXPECT_EQ(instanceCount(*r), 4u);

    // Without a compute shader nothing is rebuilt.
    r->m_cs.reset();
    r->ifInitOver = false;
    r->RefreshData();
    EXPECT_FALSE(r->ifInitOver);
}

// A click in the middle of the view, straight down onto cell (column 1, row 1) of layer index
// 2, toggles index 128 and rebuilds; a click beside the chunk changes nothing.
TEST_F(VolumChunkRenderTest, ClickTogglesTheCellOfTheEditedLayer) {
    downCamera();
    auto c = chunk(8, 8, {0, 1, 2});
    VolumChunkRender* r = render(c);
    r->ifEditorMode = true;
    r->drawChunkIndex = 2;
    r->RefreshData();
    EXPECT_EQ(r->readVisibleVolums().size(), 0u);

    r->OnMouseDown({kWidth / 2.f, kHeight / 2.f}, {kWidth, kHeight});
    EXPECT_EQ(c->ChunkInfo[128], 2);
    EXPECT_EQ(std::count(c->ChunkInfo.begin(), c->ChunkInfo.end(), 2), 1);
    testing_support::expectNear(r->tempLine, {0.f, -40.f, 0.f}, 1e-3f);
    ASSERT_EQ(r->readVisibleVolums().size(), 1u);

    const auto before = c->ChunkInfo;
    r->OnMouseDown({-1000.f, -1000.f}, {kWidth, kHeight});  // far off the chunk
    EXPECT_EQ(c->ChunkInfo, before);
    r->drawChunkIndex = 5;  // no such layer
    r->OnMouseDown({kWidth / 2.f, kHeight / 2.f}, {kWidth, kHeight});
    EXPECT_EQ(c->ChunkInfo, before);
    r->drawChunkIndex = 2;
    r->ifEditorMode = false;
    r->OnMouseDown({kWidth / 2.f, kHeight / 2.f}, {kWidth, kHeight});
    EXPECT_EQ(c->ChunkInfo, before);
}

// Building objects hands every visible voxel to the builder, which then disables the preview.
TEST_F(VolumChunkRenderTest, InitMapGameObjectBuildsThroughTheBuilder) {
    auto c = chunk(8, 8, {0});
    c->ChunkInfo[c->cellIndex(0, 0, 0)] = 2;
    c->ChunkInfo[c->cellIndex(0, 0, 1)] = 2;
    VolumChunkRender* r = render(c);
    auto* maker = r->object()->addComponent<BlockMapRender>();
    r->m_PrefabMaker = maker;
    r->RefreshData();
    r->InitMapGameObject();
    EXPECT_FALSE(r->enabled());
    Object* floorRoot = r->object()->findChild("BlockMap/floorRoot");
    ASSERT_TRUE(floorRoot);
    ASSERT_EQ(floorRoot->childCount(), 2u);
    // Two voxels side by side: 5 open faces each.
    EXPECT_EQ(floorRoot->child(0)->childCount() + floorRoot->child(1)->childCount(), 10u);
}

// The preview is one indirect draw of the cube per listed voxel: a cell toggled by a click
// shows at once, with nothing read back, and the arguments carry the kernel's count.
TEST_F(VolumChunkRenderTest, ThePreviewIsOneIndirectDrawOfTheListedVoxels) {
    Camera* cam = downCamera();
    cam->clearColor = {0.f, 0.f, 0.f, 1.f};
    auto c = chunk(8, 8, {0});
    c->blockLength = 1.f;
    c->ChunkInfo[c->cellIndex(0, 1, 1)] = 2;
    VolumChunkRender* r = render(c);
    r->m_material = Material::load("Material/VoxelPreview");
    ASSERT_TRUE(r->m_material && !r->m_material->shader()->isError());
    r->gizmosCubeScale = 1.f;
    r->ifEditorMode = true;
    r->RefreshData();
    auto brightAt = [&](glm::vec3 w) {
        frames(1);
        Image img = Renderer::instance()->readScreen();
        const glm::vec3 s = cam->worldToScreenPoint(w);
        const glm::vec4 col = img.color(static_cast<int>(s.x), static_cast<int>(s.y));
        return col.r + col.g + col.b > 0.3f;
    };
    EXPECT_TRUE(brightAt({1.5f, 1.f, 1.5f}));
    EXPECT_FALSE(brightAt({2.5f, 1.f, 2.5f}));
    Graphics::resetCounters();
    frames(1);
    EXPECT_EQ(Graphics::counters().indirectCalls, 1);
    EXPECT_EQ(Graphics::counters().instancedCalls, 0);

    // The click under the camera's centre falls on cell (2, 2) and toggles it.
    r->OnMouseDown({kWidth / 2.f, kHeight / 2.f}, {kWidth, kHeight});
    EXPECT_EQ(c->ChunkInfo[c->cellIndex(0, 2, 2)], 2);
    EXPECT_TRUE(brightAt({2.5f, 1.f, 2.5f}));
    EXPECT_EQ(instanceCount(*r), 2u);
    EXPECT_EQ(r->argsBuffer->size(), 20u);

    // Off, nothing is drawn.
    r->ifGraw = false;
    EXPECT_FALSE(brightAt({2.5f, 1.f, 2.5f}));
}
