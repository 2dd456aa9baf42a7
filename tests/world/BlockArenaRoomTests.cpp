#include "core/GameFixture.h"
#include "core/resource/ResourcesManager.h"
#include "engine/physics/Physics.h"
#include "world/arena/ArenaBorders.h"
#include "world/block/BlockFieldPainters.h"

#include <cmath>

namespace {
class BlockArenaRoomTest : public GameFixture {};
} // namespace

// The block arena room: its block wall stands around the free floor, and the fence's colliders
// hold avatars on the floor inside the wall.
TEST_F(BlockArenaRoomTest, WallsStandAroundAFloorThatHolds) {
    eng::Object* room = ResourcesManager::instance().LoadSceneTemplateSynchronous("DefaultMap/Room_BlockArena");
    ASSERT_TRUE(room);
    room->setActive(true);
    auto* field = room->getComponentInChildren<VolumRandomMap>();
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->m_mat && field->m_mesh && field->seedPic);
    ASSERT_FALSE(field->drawList.empty());
    const float inner = 11.f;
    for (const glm::mat4& m : field->drawList) {
        const float x = m[3].x, z = m[3].z;
        // Block centres lie at least half a block outside the free floor.
        EXPECT_TRUE(std::abs(x) >= inner + 0.99f || std::abs(z) >= inner + 0.99f) << x << ", " << z;
    }
    auto* fence = room->getComponentInChildren<BoxBorderCreater>();
    ASSERT_TRUE(fence);
    ASSERT_EQ(fence->colliderList.size(), 5u);

    eng::RayHit hit;
    ASSERT_TRUE(eng::Physics::raycast({3.f, 5.f, -4.f}, {0.f, -1.f, 0.f}, 20.f, hit));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    for (glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        ASSERT_TRUE(eng::Physics::raycast({0.f, 1.f, 0.f}, dir, 30.f, hit));
        EXPECT_NEAR(hit.distance, inner, 0.6f);
    }
    eng::Object::destroyImmediate(room);
}
