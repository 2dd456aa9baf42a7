#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineFixture.h"
#include "support/SlowFrames.h"
#include "support/VecNear.h"
#include "world/block/BlockFieldPainters.h"
#include "world/block/BlockMapTools.h"

#include <map>

using namespace eng;

namespace {
using BlockFieldTest = testing_support::EngineFixture;

// A field whose noise reads red everywhere, made inactive so fields can be set first.
VolumRandomMap* field(uint8_t red) {
    Object* o = Object::create("Field");
    o->setActive(false);
    auto* f = o->addComponent<VolumRandomMap>();
    f->seedPic = Image(4, 4, glm::u8vec4(red, 0, 0, 255));
    return f;
}

// Blocks per cell, from the block centres (a unit mesh scaled by blockLength).
std::map<std::pair<int, int>, int> blocksPerCell(const VolumRandomMap& f) {
    std::map<std::pair<int, int>, int> cells;
    const int sx = (f.widthCount - f.moveableWidthCount) / 2, sy = (f.heighCount - f.moveableHeighCount) / 2;
    for (const glm::mat4& m : f.drawList) {
        const int i = static_cast<int>(std::lround(m[3].x / f.blockLength + sx + 0.5f));
        const int j = static_cast<int>(std::lround(m[3].z / f.blockLength + sy + 0.5f));
        ++cells[{i, j}];
    }
    return cells;
}
} // namespace

// Defaults: 22 x 22 cells with cells 6 to 15 free; with all four corridors open the corridor
// columns 10, 11 and rows 10, 11 hold one block each, the other wall cells a column of 2
// (noise 0).
TEST_F(BlockFieldTest, FieldLayoutAndCorridors) {
    VolumRandomMap* f = field(0);
    f->object()->setActive(true);
    EXPECT_EQ(f->widthCount, 22);
    EXPECT_EQ(f->heighCount, 22);
    EXPECT_EQ(f->moveableWidthCount, 11);
    EXPECT_EQ(f->moveableHeighCount, 11);
    for (int i : {5, 6, 15, 16}) EXPECT_EQ(f->IsFree(i, 10), i >= 6 && i <= 15) << i;
    EXPECT_FALSE(f->IsFree(10, 16));

    auto cells = blocksPerCell(*f);
    EXPECT_EQ(cells.size(), 22u * 22u - 10u * 10u);
    for (auto [cell, n] : cells) {
        auto [i, j] = cell;
        const bool corridor = i == 10 || i == 11 || j == 10 || j == 11;
        EXPECT_EQ(n, corridor ? 1 : 2) << i << "," << j;
    }
    EXPECT_EQ(f->drawList.size(), 48u + 336u * 2u);
    // A corridor block lies at level 0.
    for (const glm::mat4& m : f->drawList)
        if (std::lround(m[3].x / 2.f + 5.5f) == 10 && std::lround(m[3].z / 2.f + 5.5f) == 0) {
            EXPECT_NEAR(m[3].y, 0.f, 1e-5f);
        }

    // Only the +z corridor open: the -z side of columns 10, 11 is walled again.
    f->object()->setActive(false);
    f->blockMapState = {1, 0, 0, 0};
    f->object()->setActive(true);
    cells = blocksPerCell(*f);
    EXPECT_EQ(cells[std::make_pair(10, 20)], 1);
    EXPECT_EQ(cells[std::make_pair(10, 2)], 2);
    EXPECT_EQ(cells[std::make_pair(20, 10)], 2);
    EXPECT_EQ(f->drawList.size(), 12u + 372u * 2u);
}

// Column height: floor(noise x maxHeighCount) + 2.
TEST_F(BlockFieldTest, NoiseSetsColumnHeight) {
    VolumRandomMap* f = field(255);
    f->blockMapState = glm::vec4(0.f);
    f->object()->setActive(true);
    EXPECT_FLOAT_EQ(f->GetNoisResult(3, 4), 1.f);
    EXPECT_EQ(f->drawList.size(), 384u * 5u);
    EXPECT_FLOAT_EQ(VolumRandomMap::ShaderSmoothstep(0.f, 1.f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(VolumRandomMap::ShaderSmoothstep(0.f, 1.f, 2.f), 1.f);
    // Without a noise texture every column has the least height.
    f->seedPic.reset();
    EXPECT_FLOAT_EQ(f->GetNoisResult(3, 4), 0.f);
}

TEST(InstancePainterTest, ReAssembleCutsBatchesOf1023) {
    struct Case {
        size_t n;
        std::vector<size_t> sizes;
    } cases[] = {{2047, {1023, 1023, 1}}, {1023, {1023}}, {1024, {1023, 1}}, {0, {}}};
    for (const Case& c : cases) {
        MatrixList list(c.n, glm::mat4(1.f));
        for (size_t i = 0; i < c.n; ++i) list[i][3].x = static_cast<float>(i);
        MatrixBatches batches{MatrixList(3)};
        GPU_InstancePainter::ReAssemble(list, batches);
        std::vector<size_t> sizes;
        for (auto& b : batches) sizes.push_back(b.size());
        EXPECT_EQ(sizes, c.sizes) << c.n;
        if (c.n > 1023) {
            EXPECT_EQ(batches[1][0][3].x, 1023.f);
        }
    }
    MeshBuilder b;
    b.box(glm::vec3(1.f), glm::vec4(1.f));
    auto mesh = b.build("block");
    auto mat = std::make_shared<Material>(Shader::find("Lit"), "block");
    MatrixBatches three;
    GPU_InstancePainter::ReAssemble(MatrixList(2047), three);
    EXPECT_EQ(GPU_InstancePainter::SafeDraw(mat, mesh, three), 3);
    EXPECT_EQ(GPU_InstancePainter::SafeDraw(mat, mesh, {}), 0);
    EXPECT_EQ(GPU_InstancePainter::SafeDraw(nullptr, mesh, three), 0);
    EXPECT_EQ(GPU_InstancePainter::SafeDraw(mat, nullptr, three), 0);
}

// Ring 0 is the 10 x 10 outline (36 blocks) at level 0, ring 1 the 9 x 9 outline (32 blocks)
// one block lower; from ring 9 on every ring is a single block.
TEST_F(BlockFieldTest, RingPitRings) {
    Object* o = Object::create("Pit");
    o->transform().setPosition({100.f, 0.f, 0.f});
    auto* p = o->addComponent<GPU_InstancePainter>();
    std::map<int, int> perLevel;
    for (const glm::mat4& m : p->drawList) ++perLevel[static_cast<int>(std::lround(-m[3].y / p->blockWidth))];
    EXPECT_EQ(perLevel[0], 36);
    EXPECT_EQ(perLevel[1], 32);
    EXPECT_EQ(perLevel[8], 4);
    for (int a = 9; a < 30; ++a) EXPECT_EQ(perLevel[a], 1) << a;
    EXPECT_EQ(perLevel.size(), 30u);
    // The offset is added in world axes after the component's placement.
    EXPECT_FLOAT_EQ(p->drawList.front()[3].x, 100.f + 2.5f);
    EXPECT_FLOAT_EQ(p->drawList.front()[3].z, 2.5f + 5.f);
    EXPECT_EQ(p->drawListAssemble.size(), 1u);
}

namespace {
// A pad under a group root with a linked portal 10 along x; the pad's right axis is x.
struct Pad {
    BlockRotationGroup* pad;
    Object* root;
    Object* body;
};
Pad makePad(float tiltDegrees) {
    Object* root = Object::create("Group");
    Object::create("Block", root)->transform().setPosition({5.f, 0.f, 5.f});
    Object* portal = Object::create("Portal");
    portal->transform().setPosition({0.f, 0.f, 10.f});
    portal->transform().setEulerAngles({-90.f, 0.f, 0.f});
    Object* padObj = Object::create("Pad");
    padObj->transform().setEulerAngles({tiltDegrees, 0.f, 0.f});
    auto* pad = padObj->addComponent<BlockRotationGroup>();
    pad->root = root;
    pad->portalNext = portal;
    Object* body = Object::create("Body");
    body->addComponent<BoxCollider>();
    body->addComponent<RigidBody>();
    return {pad, root, body};
}
void land(const Pad& p) {
    Contact c;
    c.object = p.body;
    c.rigidBody = p.body->getComponent<RigidBody>();
    p.pad->onCollisionEnter(c);
}
} // namespace

// A landing throws the body up; only an upright pad with no turn running starts a turn, which
// takes a second of engine time.
TEST_F(BlockFieldTest, LandingPadGating) {
    Pad tilted = makePad(0.5f);
    land(tilted);
    testing_support::expectNear(tilted.body->getComponent<RigidBody>()->velocity(), {0.f, 5.f, 0.f});
    EXPECT_FALSE(BlockMapFramework::BlockMapManager::Instance().ifRotaioning);

    Pad p = makePad(0.f);
    ASSERT_TRUE(p.pad->ifEnable());
    land(p);
    EXPECT_TRUE(BlockMapFramework::BlockMapManager::Instance().ifRotaioning);
    frames(10, 0.021);
    p.body->getComponent<RigidBody>()->setVelocity(glm::vec3(0.f));
    land(p);  // during the turn: thrown again, no second turn
    testing_support::expectNear(p.body->getComponent<RigidBody>()->velocity(), {0.f, 5.f, 0.f});
    land(tilted);  // no other group starts either
    frames(60, 0.021);
    EXPECT_FALSE(BlockMapFramework::BlockMapManager::Instance().ifRotaioning);
    // Turned a quarter about the x axis through (0, 0, 5): the block at (5, 0, 5) stays, the
    // group's up axis now lies along z.
    const glm::vec3 up = p.root->transform().up();
    EXPECT_NEAR(std::abs(up.z), 1.f, 1e-3f);
    testing_support::expectNear(p.root->findChild("Block")->transform().position(), {5.f, 0.f, 5.f}, 1e-3f);
    EXPECT_NEAR(std::abs(tilted.root->transform().up().y), 1.f, 1e-6f);

    // Without a root nothing turns.
    p.pad->root.reset();
    p.pad->PortalRotation();
    EXPECT_FALSE(BlockMapFramework::BlockMapManager::Instance().ifRotaioning);
}

// At five frames a second the quarter turn still takes its second, and ends square (by 1.8
// degrees a wait, it took ten).
TEST_F(BlockFieldTest, AtFiveFramesASecondATurnTakesItsSecond) {
    Pad p = makePad(0.f);
    testing_support::expectEachEndsWithinAFrame({
        {"a quarter turn of the group", 1.0, [&] { land(p); },
         [] { return !BlockMapFramework::BlockMapManager::Instance().ifRotaioning; }},
    });
    EXPECT_NEAR(std::abs(p.root->transform().up().z), 1.f, 1e-5f);
    testing_support::expectNear(p.root->findChild("Block")->transform().position(), {5.f, 0.f, 5.f}, 1e-4f);
}
