#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"
#include "world/voxel/VolumBuilders.h"

using namespace eng;

namespace {
using BuilderTest = testing_support::EngineFixture;
using BlockFaceTest = testing_support::GfxFixture;

// A voxel at p; every state given as (sides +x, -x, +z, -z), diagonals, (above, below).
GPU_Volum voxel(glm::vec3 p, glm::vec4 sides, glm::vec4 diagonals, glm::vec2 upDown) {
    GPU_Volum v;
    v.posWS = glm::vec4(p, 1.f);
    v.neighbor = sides;
    v.neighbor1 = diagonals;
    v.neighbor2 = glm::vec4(upDown, 0.f, 0.f);
    return v;
}

std::shared_ptr<Mesh> boxMesh(const char* name) {
    MeshBuilder b;
    b.box(glm::vec3(1.f), glm::vec4(1.f));
    return b.build(name);
}

std::vector<float> flags(const VolumFaceMesh& m) {
    std::vector<float> f;
    for (const auto& v : m.mesh->vertices()) f.push_back(v.uv1.x);
    return f;
}
} // namespace

// A buried voxel makes nothing; one open only above gets its object with a single top face.
TEST_F(BuilderTest, QuadFacesSkipBuriedVoxelsAndMakeOpenFaces) {
    auto* b = Object::create("Builder")->addComponent<BlockMapRender>();
    b->InitializeMapPrefab();
    b->InitGameObjectStruct(0, voxel({0, 0, 0}, glm::vec4(2), glm::vec4(2), {2, 2}), 5.f);
    EXPECT_EQ(b->floorRoot->childCount(), 0u);
    b->InitGameObjectStruct(1, voxel({5, 0, 0}, glm::vec4(2), glm::vec4(2), {1, 2}), 5.f);
    ASSERT_EQ(b->floorRoot->childCount(), 1u);
    Object* v = b->floorRoot->child(0);
    EXPECT_EQ(v->name(), "Volum-1");
    EXPECT_EQ(v->transform().position(), glm::vec3(5, 0, 0));
    ASSERT_EQ(v->childCount(), 1u);
    Object* top = v->child(0);
    EXPECT_EQ(top->name(), "(0.0, 2.5, 0.0)--floor");
    testing_support::expectNear(top->transform().position(), {5.f, 2.5f, 0.f});
    EXPECT_EQ(b->objectCount, 1);

    // All open: six faces, each turned to face out.
    b->InitGameObjectStruct(2, voxel({0, 10, 0}, glm::vec4(1), glm::vec4(1), {1, 1}), 2.f);
    Object* open = b->floorRoot->child(1);
    ASSERT_EQ(open->childCount(), 6u);
    Object* px = open->findChild("(1.0, 0.0, 0.0)--wall");
    ASSERT_TRUE(px);
    testing_support::expectNear(px->transform().up(), {1.f, 0.f, 0.f});
    testing_support::expectNear(px->transform().lossyScale(), glm::vec3(1.f));
    b->InitializeOver();
    EXPECT_EQ(b->objectCount, 0);

    // A new build starts from nothing.
    b->InitializeMapPrefab();
    EXPECT_EQ(b->object()->childCount(), 1u);
    EXPECT_EQ(b->floorRoot->childCount(), 0u);
}

// The top face's flags: a side flag follows its neighbour, a corner needs both sides solid
// and the diagonal above 1; the centre is always flagged.
TEST(BlockMapRenderTest, TopFaceFlags) {
    struct Case {
        const char* what;
        glm::vec4 sides, diagonals;
        std::vector<float> expected;
    } cases[] = {
        {"all solid", glm::vec4(2), glm::vec4(2), {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"all open", glm::vec4(1), glm::vec4(2), {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"-x only", {1, 2, 1, 1}, glm::vec4(2), {0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"-x and -z, diagonal open", {1, 2, 1, 2}, {2, 2, 2, 1}, {0, 1, 0, 0, 0, 0, 0, 1, 1}},
        {"-x and -z, diagonal solid", {1, 2, 1, 2}, {1, 1, 1, 2}, {1, 1, 0, 0, 0, 0, 0, 1, 1}},
        {"+x and +z with (+x,+z) solid", {2, 1, 2, 1}, {1, 2, 1, 1}, {0, 0, 0, 1, 1, 1, 0, 0, 1}},
        {"side states truncate", {2.7f, 1, 1, 1}, glm::vec4(1), {0, 0, 0, 0, 0, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        VolumFaceMesh m = BlockMapRender::GetQuadMeshTop(c.sides, c.diagonals);
        EXPECT_EQ(flags(m), c.expected) << c.what;
        EXPECT_EQ(m.mesh->vertices().size(), 9u);
        EXPECT_EQ(m.mesh->indices().size(), 24u);
        EXPECT_EQ(m.mesh->name(), "_TempMesh_0-0-0-0");
    }
    VolumFaceMesh side = BlockMapRender::GetQuadMesh();
    EXPECT_EQ(side.mesh->name(), "_TempMesh_0000");
    EXPECT_EQ(flags(side), std::vector<float>(6, -1.f));
    // Seen from above the quad winds clockwise (it faces up).
    const auto& v = side.mesh->vertices();
    EXPECT_GT(glm::cross(v[1].position - v[0].position, v[2].position - v[0].position).y, 0.f);
}

// Dungeon pieces: a wall for every open side, facing in, and a floor when below is open;
// decorations by chance (p + 1) / 100, one per wall at most.
TEST_F(BuilderTest, DungeonPiecesAndDecorationChances) {
    auto* d = Object::create("Dungeon")->addComponent<DungeonMapRender>();
    d->meshWallList = {boxMesh("wallA"), boxMesh("wallB")};
    d->meshFloorList = {boxMesh("floor")};
    d->random.seed(7);
    d->InitializeMapPrefab();
    d->InitGameObjectStruct(0, voxel({0, 0, 0}, {1, 2, 1, 1}, glm::vec4(1), {2, 1}), 4.f);
    ASSERT_EQ(d->wallRoot->childCount(), 3u);
    ASSERT_EQ(d->floorRoot->childCount(), 1u);
    Object* px = d->wallRoot->findChild("(2.0, 0.0, 0.0)");
    ASSERT_TRUE(px);
    testing_support::expectNear(px->transform().forward(), {-1.f, 0.f, 0.f});
    ASSERT_TRUE(px->getComponent<MeshRenderer>()->mesh());

    struct Chance {
        int probability;
        double low, high;
    } chances[] = {{0, 0.003, 0.02}, {49, 0.46, 0.54}, {99, 1.0, 1.0}, {100, 1.0, 1.0}};
    Object* target = Object::create("Target");
    for (const Chance& c : chances) {
        FloorElementGroup g;
        g.probability = c.probability;
        g.m_mesh = boxMesh("Rock");
        d->floorElementGroupList = {g};
        d->InitializeMapPrefab();
        constexpr int kTrials = 4000;
        for (int i = 0; i < kTrials; ++i) d->InitFloorElement(target);
        const double share = static_cast<double>(d->floorElementRoot->childCount()) / kTrials;
        EXPECT_GE(share, c.low) << c.probability;
        EXPECT_LE(share, c.high) << c.probability;
    }
    EXPECT_EQ(d->floorElementRoot->child(0)->name(), "Target--Rock");

    // Two groups that always pass: floors get both, walls only the first.
    FloorElementGroup f;
    f.probability = 100;
    d->floorElementGroupList = {f, f};
    WallElementGroup w;
    w.probability = 100;
    w.centerOffset = {0.f, 1.f, 0.f};
    w.m_mesh = boxMesh("Torch");
    d->wallElementGroupList = {w, w};
    d->InitializeMapPrefab();
    d->InitFloorElement(target);
    d->InitWallElement(target);
    EXPECT_EQ(d->floorElementRoot->childCount(), 2u);
    ASSERT_EQ(d->wallElementRoot->childCount(), 1u);
    EXPECT_EQ(d->wallElementRoot->child(0)->name(), "Target--Torch");
    testing_support::expectNear(d->wallElementRoot->child(0)->transform().position(), {0.f, 1.f, 0.f});
}

// The unused helpers: offsets by type, the rotation order and one draw of a type's matrices.
TEST_F(BuilderTest, DungeonDrawHelpers) {
    auto* d = Object::create("Dungeon")->addComponent<DungeonMapRender>();
    d->offsetMatrix = {glm::mat4(2.f), glm::mat4(3.f)};
    EXPECT_EQ(d->GetElementOffset(DungeonElement::floor), glm::mat4(2.f));
    EXPECT_EQ(d->GetElementOffset(DungeonElement::wall), glm::mat4(3.f));
    const glm::mat4 r = DungeonMapRender::GetElementRotation({0.f, 90.f, 0.f});
    testing_support::expectNear(glm::vec3(r * glm::vec4(0, 0, 1, 0)), {1.f, 0.f, 0.f});

    auto mat = std::make_shared<Material>(Shader::find("Lit"), "pieces");
    d->ifReciveShadow = false;
    EXPECT_EQ(d->DrawElement(boxMesh("piece"), mat, DungeonElement::wall), 0);
    d->DungeonMapElementDic[DungeonElement::wall] = std::vector<glm::mat4>(3, glm::mat4(1.f));
    EXPECT_EQ(d->DrawElement(boxMesh("piece"), mat, DungeonElement::wall), 3);
    EXPECT_FALSE(mat->isKeywordEnabled("SHADOWRECEP"));
}

// The block shader reads uv channel 1 from the face meshes: a top face whose neighbours are
// all solid keeps its colour to the edge, an open one falls off to the edge colour, and a side
// face (marked -1) takes the side colour.
TEST_F(BlockFaceTest, TheBlockShaderReadsTheSecondUvChannel) {
    auto* b = Object::create("Builder")->addComponent<BlockMapRender>();
    b->m_material = Material::load("Material/VoxelFace");
    ASSERT_TRUE(b->m_material && !b->m_material->shader()->isError());
    b->CastShadowCastingMode = false;
    b->InitializeMapPrefab();
    b->InitGameObjectStruct(0, voxel({-3, 0, 0}, glm::vec4(2), glm::vec4(2), {1, 2}), 4.f);  // walled in
    b->InitGameObjectStruct(1, voxel({3, 0, 0}, glm::vec4(1), glm::vec4(1), {1, 2}), 4.f);   // open all round
    b->InitGameObjectStruct(2, voxel({0, 0, 20}, {2, 2, 2, 1}, glm::vec4(2), {2, 2}), 4.f); // open to -z only
    Object::create("Sun")->addComponent<Light>()->transform().lookAlong({0.f, -1.f, 1.f});
    auto* cam = Object::create("Camera")->addComponent<Camera>();
    cam->clearColor = {0.f, 0.f, 0.f, 1.f};
    cam->transform().setPosition({0.f, 12.f, 0.f});
    cam->transform().lookAlong({0.f, -1.f, 0.f}, {0.f, 0.f, 1.f});
    auto at = [&](glm::vec3 w) {
        frames(1);
        Image img = Renderer::instance()->readScreen();
        const glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec4 walledEdge = at({-3.f + 1.8f, 2.f, 0.f}), openEdge = at({3.f + 1.8f, 2.f, 0.f});
    const glm::vec4 walledCentre = at({-3.f, 2.f, 0.f}), openCentre = at({3.f, 2.f, 0.f});
    EXPECT_GT(walledEdge.g, 0.1f);
    EXPECT_NEAR(walledEdge.g, walledCentre.g, 0.03f);
    EXPECT_NEAR(openCentre.g, walledCentre.g, 0.03f);
    EXPECT_LT(openEdge.g, walledEdge.g * 0.85f);
    EXPECT_GT(walledCentre.g, walledCentre.r);

    cam->transform().setPosition({0.f, 0.f, 10.f});
    cam->transform().lookAlong({0.f, 0.f, 1.f});
    const glm::vec4 side = at({0.f, 0.f, 18.f});
    EXPECT_GT(side.r, side.g);
    EXPECT_GT(side.r, 0.05f);
}
