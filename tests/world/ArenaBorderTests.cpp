/*
 * Checks the fences of an arena: five box colliders round a rectangular space, and a wall mesh
 * built round a closed ring of points. Both components build when switched on, so changed settings
 * take effect at the next enable or activation. BuildRing is also tested alone, without engine
 * objects.
 */
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "world/arena/ArenaBorders.h"

#include <cmath>

using namespace eng;
using testing_support::expectNear;

namespace {
using ArenaBorderTest = testing_support::EngineFixture;
}

// Floor and four walls around the inner box; re-enabling reuses the five colliders.
TEST_F(ArenaBorderTest, BoxBorderTable) {
    Object* o = Object::create("Arena");
    auto* b = o->addComponent<BoxBorderCreater>();
    // The free space is 5 x 5 x 5 and each piece is 3 thick: the +x wall is centred at 2.5 + 1.5 =
    // 4, and the floor spans 5 + 2 * 3 = 11 with its top at y = 0.
    struct Row {
        glm::vec3 center, size;
    } rows[] = {{{0, -1.5f, 0}, {11, 3, 11}},
                {{4, 2.5f, 0}, {3, 5, 11}},
                {{0, 2.5f, 4}, {5, 5, 3}},
                {{-4, 2.5f, 0}, {3, 5, 11}},
                {{0, 2.5f, -4}, {5, 5, 3}}};
    ASSERT_EQ(b->colliderList.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        expectNear(b->colliderList[i]->center(), rows[i].center, "centre " + std::to_string(i));
        expectNear(b->colliderList[i]->size(), rows[i].size, "size " + std::to_string(i));
    }
    b->setEnabled(false);
    b->xLength = 20.f;
    b->setEnabled(true);
    EXPECT_EQ(o->getComponents<BoxCollider>().size(), 5u);
    expectNear(b->colliderList[1]->center(), {11.5f, 2.5f, 0.f});
    expectNear(b->colliderList[0]->size(), {26.f, 3.f, 11.f});
}

// A square of four points gives 16 vertices and 120 indices; each outer corner lies 3 further
// out along the diagonal. Fewer than three points leave the collider without a mesh.
TEST_F(ArenaBorderTest, RingMesh) {
    Object* o = Object::create("Ring");
    // Kept inactive until controlList is filled, because activation builds the mesh from the
    // points present then.
    o->setActive(false);
    auto* collider = o->addComponent<MeshCollider>();
    auto* ring = o->addComponent<CustomMeshBorderCreater>();
    const glm::vec3 corners[] = {{5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {-5, 0, 5}};
    for (const glm::vec3& c : corners) {
        Object* p = Object::create("Point");
        p->transform().setPosition(c);
        ring->controlList.emplace_back(p);
    }
    o->setActive(true);
    ASSERT_TRUE(ring->m_mesh);
    EXPECT_EQ(ring->m_mesh->name(), "CustomMeshBorder-4");
    const auto& v = ring->m_mesh->vertices();
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(ring->m_mesh->indices().size(), 120u);
    // Each point gives inner bottom, outer bottom, outer top and inner top, so v[9] is point 2's
    // outer bottom (2 * 4 + 1).
    const float d = 3.f / std::sqrt(2.f);
    expectNear(v[0].position, {5, 0, 5});
    expectNear(v[1].position, {5 + d, 0, 5 + d});
    expectNear(v[2].position, {5 + d, 5, 5 + d});
    expectNear(v[3].position, {5, 5, 5});
    expectNear(v[9].position, {-5 - d, 0, -5 - d});
    EXPECT_EQ(collider->vertices().size(), 16u);
    EXPECT_EQ(collider->triangles().size(), 120u);

    o->setActive(false);
    EXPECT_FALSE(ring->m_mesh);
    EXPECT_TRUE(collider->vertices().empty());

    ring->controlList.resize(2);
    o->setActive(true);
    EXPECT_FALSE(ring->m_mesh);
    EXPECT_TRUE(collider->vertices().empty());
}

// A point on the straight line between its neighbours still pushes its wall outward.
TEST(ArenaRingTest, StraightPointStaysFinite) {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
    // At point 1 the directions to both neighbours cancel, and normalising their zero sum would
    // give NaN. The ring lies on the +z side, so outward is -z and v[5] lands at z = -1.
    CustomMeshBorderCreater::BuildRing({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {5, 0, 8}}, 2.f, 1.f, v, t);
    ASSERT_EQ(v.size(), 16u);
    for (const glm::vec3& p : v) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    expectNear(v[5], {5.f, 0.f, -1.f});
}
