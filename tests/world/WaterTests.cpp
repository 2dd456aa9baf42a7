#include "engine/app/SystemInfo.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"
#include "world/water/DynamicWater.h"
#include "world/water/DynamicWaterTarget.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using namespace eng;
using testing_support::near;

namespace {
constexpr int kWaterLayer = 8;

// A water area of box (20, 4, 10) around (2, 0, 3), seeing layer 8, with its surface material.
class WaterTest : public testing_support::GfxFixture {
protected:
    template <typename T>
    T* water(bool active = true) {
        Object* o = Object::create("Water");
        o->setActive(false);
        o->transform().setPosition({2.f, 0.f, 3.f});
        o->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>(Shader::find("Water"), "water"));
        T* w = o->addComponent<T>();
        w->m_CustomOrthographicRender.bounds.size = {20.f, 4.f, 10.f};
        w->m_CustomOrthographicRender.renderLayer = Camera::layerBit(kWaterLayer);
        if (active) o->setActive(true);
        return w;
    }
    void TearDown() override {
        DynamicWaterTarget::Instance().targetTrans.reset();
        GfxFixture::TearDown();
    }
};
} // namespace

// The area is extents x by extents z (10 x 5): a 512 x 256 grid under an upward camera 2 below
// the box centre with far clip 3 and height 2.5 either side, stepped in 65 x 33 groups; the
// surface mesh has 11 x 11 vertices and 200 triangles.
TEST_F(WaterTest, TheGridCameraAndMeshFollowTheBox) {
    Camera* mainCamera = Object::create("Main Camera")->addComponent<Camera>();
    ShallowWater* w = water<ShallowWater>();
    ASSERT_TRUE(w->m_enable());
    const CustomOrthographicRender& r = w->m_CustomOrthographicRender;
    EXPECT_EQ(r.rt_heigh, 256);
    EXPECT_EQ(w->width, 512);
    EXPECT_EQ(w->height, 256);
    ASSERT_TRUE(r.renderResult());
    EXPECT_EQ(r.renderResult()->width(), 512);
    EXPECT_EQ(r.renderResult()->height(), 256);
    Camera* cam = r.orthographicCamera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->object()->name(), "DepthCamera");
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
    EXPECT_TRUE(near(cam->transform().position(), {2.f, -2.f, 3.f}));
    EXPECT_FLOAT_EQ(cam->farClip, 3.f);
    EXPECT_TRUE(near(cam->transform().forward(), {0.f, 1.f, 0.f}));
    EXPECT_EQ(Camera::main(), mainCamera);
    EXPECT_EQ(w->bufferA->size(), 512u * 256u * 4u);

    frames(1);
    ASSERT_FALSE(w->shallowWaterCS->dispatches.empty());
    EXPECT_EQ(w->shallowWaterCS->dispatches.back().groups, glm::ivec3(65, 33, 1));
    EXPECT_EQ(w->shallowWaterCS->value("waterInfo"), glm::vec4(256.f, 512.f, 0.2f, 0.5f));

    const auto& mesh = w->m_mesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices().size(), 121u);
    EXPECT_EQ(mesh->triangleCount(), 200u);
    EXPECT_TRUE(near(mesh->vertices().front().position, {-5.f, 0.f, -2.5f}));
    EXPECT_EQ(mesh->vertices().front().uv, glm::vec2(1.f, 1.f));
    EXPECT_EQ(mesh->vertices().back().uv, glm::vec2(0.f, 0.f));

    // Disabled, everything goes; enabled again it starts from flat water.
    w->object()->setActive(false);
    EXPECT_FALSE(w->bufferA);
    EXPECT_TRUE(w->bufferQueue.empty());
    frames(1);
    EXPECT_EQ(w->object()->findChild("DepthCamera"), nullptr);
}

// Frame after frame, the buffer just written is read as the newest field next frame, and the
// newest becomes the previous; the material always gets the one just written.
TEST_F(WaterTest, TheThreeBuffersRotate) {
    ShallowWater* w = water<ShallowWater>();
    std::vector<ComputeShader::DispatchRecord> seen;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        seen.push_back(w->shallowWaterCS->dispatches.back());
    }
    auto buf = [](const ComputeShader::DispatchRecord& d, const char* name) {
        for (auto& [n, b] : d.buffers)
            if (n == name) return b.lock();
        return std::shared_ptr<GpuBuffer>();
    };
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(buf(seen[i], "PrevBuffer"), buf(seen[i - 1], "CurrentBuffer")) << i;
        EXPECT_EQ(buf(seen[i], "PrevPrevBuffer"), buf(seen[i - 1], "PrevBuffer")) << i;
        EXPECT_NE(buf(seen[i], "CurrentBuffer"), buf(seen[i - 1], "CurrentBuffer")) << i;
    }
    EXPECT_EQ(w->bufferQueue[1], buf(seen.back(), "CurrentBuffer"));
}

// Something standing in the water disturbs the field around it; still water stays flat.
TEST_F(WaterTest, WhatStandsInTheWaterMakesRipples) {
    ShallowWater* w = water<ShallowWater>();
    frames(3);
    auto field = [&] {
        std::vector<float> f(static_cast<size_t>(w->width * w->height));
        EXPECT_TRUE(w->bufferQueue[1]->read(f.data(), f.size() * 4));
        return f;
    };
    auto flat = field();
    EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [](float v) { return v == 0.f; }));

    MeshBuilder b;
    // A foot-high block: its underside is within the band the camera sees.
    b.box({0.6f, 1.f, 0.6f}, glm::vec4(1.f));
    Object* post = Object::create("Post");
    post->setLayer(kWaterLayer);
    post->transform().setPosition({3.f, 0.f, 3.5f});
    auto* r = post->addComponent<MeshRenderer>();
    r->setMesh(b.build("post"));
    r->setSharedMaterial(std::make_shared<Material>(Shader::find("Lit"), "post"));
    frames(6);
    auto rippled = field();
    const auto moved = std::count_if(rippled.begin(), rippled.end(), [](float v) { return std::abs(v) > 1e-4f; });
    EXPECT_GT(moved, 200);
    // Where the post stands: x = 3 is 1 right of the centre (cell 512/2 - 51), z = 3.5 is
    // 0.5 forward (cell 256/2 - 26): the cells run against x and z as the surface's uv.
    EXPECT_LT(rippled[static_cast<size_t>((128 - 26) * 512 + (256 - 51))], -0.05f);
    // The far corner is still flat.
    EXPECT_EQ(rippled[5], 0.f);
}

// The dynamic water follows its target at most once per 0.04167 s; a move of (+1, +0.5) in
// the (20, 4, 10) box shifts the fields by (-51, 26) cells, both shifts before the step.
TEST_F(WaterTest, TheDynamicWaterShiftsItsFieldsAsItFollows) {
    SystemInfo::setSystemMemorySizeForTests(8192);
    Object* player = Object::create("Player");
    player->transform().setPosition({2.f, 5.f, 3.f});
    DynamicWaterTarget::Instance().targetTrans = player;
    DynamicWater* w = water<DynamicWater>();
    ASSERT_TRUE(w->shiftCopyCS);
    frames(1, 0.02); // the first frame steps
    const size_t first = w->shiftCopyCS->dispatches.size();
    EXPECT_EQ(first, 2u);
    player->transform().setPosition({3.f, 5.f, 3.5f});
    frames(1, 0.02); // 0.02 s: no step yet
    EXPECT_EQ(w->shiftCopyCS->dispatches.size(), first);
    EXPECT_TRUE(near(w->transform().position(), {2.f, 0.f, 3.f}));
    frames(1, 0.03);
    ASSERT_EQ(w->shiftCopyCS->dispatches.size(), first + 2);
    EXPECT_TRUE(near(w->transform().position(), {3.f, 0.f, 3.5f}));
    EXPECT_EQ(w->ShiftCells({1.f, 0.5f}), glm::ivec2(-51, 26));
    EXPECT_EQ(w->shiftCopyCS->value("shiftOffset"), glm::vec4(-51.f, 26.f, 0.f, 0.f));
    EXPECT_EQ(w->shiftCopyCS->value("bufferWidth").x, 512.f);
    EXPECT_EQ(w->shiftCopyCS->dispatches.back().groups, glm::ivec3(65, 33, 1));
    EXPECT_EQ(w->ShiftCells({0.f, 0.f}), glm::ivec2(0, 0));
}

// Below the memory minimum the dynamic water switches its object off when enabled.
TEST_F(WaterTest, TooLittleMemorySwitchesTheWaterOff) {
    SystemInfo::setSystemMemorySizeForTests(6144);
    DynamicWater* w = water<DynamicWater>();
    EXPECT_FALSE(w->object()->activeSelf());
    EXPECT_FALSE(w->bufferA);
}

namespace {
// The drawn sheet's extent across the ground: the surface mesh where its renderer draws it.
Bounds sheetOf(const ShallowWater& w) { return w.object()->getComponent<MeshRenderer>()->worldBounds(); }

// The water of box (20, 4, 10) (a 10 x 5 sheet) in a room 24 x 18 standing at (280, 0, 0), as
// the sea map places its lagoon; the player at a point of the room or past its walls.
class RoomWaterTest : public WaterTest {
protected:
    DynamicWater* roomWater(glm::vec3 roomSize) {
        SystemInfo::setSystemMemorySizeForTests(8192);
        player = Object::create("Player");
        DynamicWaterTarget::Instance().targetTrans = player;
        room = Object::create("Room");
        room->transform().setPosition(kRoom);
        DynamicWater* w = water<DynamicWater>(false);
        w->object()->setParent(room, false);
        w->object()->transform().setLocalPosition({0.f, 0.04f, 0.f});
        w->roomBounds = {glm::vec3(0.f), roomSize};
        w->object()->setActive(true);
        return w;
    }
    // The player stands at (x, z) of the room; the water follows at its next step.
    void standAt(float x, float z) {
        player->transform().setPosition(kRoom + glm::vec3(x, 0.f, z));
        frames(1, 0.05);
    }
    static constexpr glm::vec3 kRoom{280.f, 0.f, 0.f};
    Object* player = nullptr;
    Object* room = nullptr;
};
} // namespace

// Wherever the player stands, in the room's corners too and past its walls, the sheet stays
// inside the room; it keeps following the player, who stands on it anywhere in the room, and
// the fields shift by the sheet's own move.
TEST_F(RoomWaterTest, TheSheetFollowsThePlayerInsideTheRoomOnly) {
    DynamicWater* w = roomWater({24.f, 4.f, 18.f});
    ASSERT_TRUE(w->shiftCopyCS);
    // Past the walls, on them, inside by less than half the sheet, and well inside.
    for (float x : {-14.f, -12.f, -9.f, -6.f, 0.f, 5.f, 8.f, 12.f, 14.f})
        for (float z : {-11.f, -9.f, -7.f, -5.f, 0.f, 4.f, 7.f, 9.f, 11.f}) {
            SCOPED_TRACE(testing::Message() << "player at " << x << ", " << z);
            standAt(x, z);
            const Bounds s = sheetOf(*w);
            EXPECT_GE(s.min.x, kRoom.x - 12.f - 1e-3f);
            EXPECT_LE(s.max.x, kRoom.x + 12.f + 1e-3f);
            EXPECT_GE(s.min.z, kRoom.z - 9.f - 1e-3f);
            EXPECT_LE(s.max.z, kRoom.z + 9.f + 1e-3f);
            EXPECT_NEAR(s.max.x - s.min.x, 10.f, 1e-3f);
            EXPECT_NEAR(s.max.z - s.min.z, 5.f, 1e-3f);
            EXPECT_NEAR(w->transform().position().y, 0.04f, 1e-5f) << "at its own height";
            if (std::abs(x) <= 12.f && std::abs(z) <= 9.f) {
                const glm::vec3 p = player->transform().position();
                EXPECT_TRUE(p.x >= s.min.x && p.x <= s.max.x && p.z >= s.min.z && p.z <= s.max.z) << "the player stands on it";
            }
        }
    // Away from the walls it stands under the player, as it always did.
    standAt(1.f, -2.f);
    EXPECT_TRUE(near(w->transform().position(), kRoom + glm::vec3(1.f, 0.04f, -2.f)));
    // Along the wall only the move it makes shifts the ripples: 3 m east where it may go 6.
    standAt(4.f, -2.f);
    standAt(10.f, -2.f);
    EXPECT_TRUE(near(w->transform().position(), kRoom + glm::vec3(7.f, 0.04f, -2.f)));
    EXPECT_EQ(w->shiftCopyCS->value("shiftOffset"), glm::vec4(w->ShiftCells({3.f, 0.f}).x, 0.f, 0.f, 0.f));
}

// A room narrower than the sheet keeps it centred on the room across that way (and says so);
// without room bounds it follows the player anywhere.
TEST_F(RoomWaterTest, ASheetWiderThanItsRoomStaysCentred) {
    LogCapture log;
    DynamicWater* w = roomWater({8.f, 4.f, 18.f});
    EXPECT_TRUE(log.contains("larger than its roomBounds"));
    standAt(3.f, 7.5f);
    EXPECT_TRUE(near(w->transform().position(), kRoom + glm::vec3(0.f, 0.04f, 6.5f)));
    w->roomBounds.size = glm::vec3(0.f);
    standAt(30.f, -20.f);
    EXPECT_TRUE(near(w->transform().position(), kRoom + glm::vec3(30.f, 0.04f, -20.f)));
}

// The room's bounds come from the template; a size below zero or a value that is not a box is
// said and leaves the follow unbounded.
TEST_F(WaterTest, TheRoomBoundsAreReadFromTheTemplate) {
    auto read = [](const nlohmann::json& fields) {
        Object* o = Object::create("Water");
        o->setActive(false);
        auto* w = o->addComponent<DynamicWater>();
        TemplateContext ctx(o);
        w->load(fields, ctx);
        return w->roomBounds;
    };
    const auto room = read({{"roomBounds", {{"center", {1, 0, -2}}, {"size", {24, 4, 18}}}}});
    EXPECT_EQ(room.center, glm::vec3(1.f, 0.f, -2.f));
    EXPECT_EQ(room.size, glm::vec3(24.f, 4.f, 18.f));
    EXPECT_EQ(read(nlohmann::json::object()).size, glm::vec3(0.f));
    for (const nlohmann::json& bad : {nlohmann::json{{"roomBounds", {{"size", {-24, 4, 18}}}}}, nlohmann::json{{"roomBounds", 5}}}) {
        LogCapture log;
        EXPECT_EQ(read(bad).size, glm::vec3(0.f)) << bad.dump();
        EXPECT_TRUE(log.contains("roomBounds is not a box")) << bad.dump();
    }
}
