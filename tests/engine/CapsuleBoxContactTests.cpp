// The closed-form capsule-box contact against Bullet's general convex test on the same poses.
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The deepest contact as seen from the box, whichever body the manifold calls A. A negative
// distance means the shapes overlap by that much.
struct Found {
    float distance;
    btVector3 normalFromBox; // toward the capsule
    btVector3 onBox;
};

// Two objects in a collision world of their own; the deepest point of their manifold.
std::optional<Found> contact(bool closedForm, bool boxFirst, const btTransform& capsulePose,
                             const btTransform& boxPose, const btVector3& boxHalf) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    // Registered on the dispatcher before the world runs; without it the pair goes to Bullet's
    // general convex test, which serves as the yardstick.
    if (closedForm) eng::useCapsuleBoxContacts(dispatcher);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCapsuleShape capsuleShape(0.5f, 1.f);
    btBoxShape boxShape(boxHalf);
    btCollisionObject capsule, box;
    capsule.setCollisionShape(&capsuleShape);
    capsule.setWorldTransform(capsulePose);
    box.setCollisionShape(&boxShape);
    box.setWorldTransform(boxPose);
    // The order of adding can change which object becomes body A, so the manifold itself is asked
    // below instead of assuming it from boxFirst.
    world.addCollisionObject(boxFirst ? &box : &capsule);
    world.addCollisionObject(boxFirst ? &capsule : &box);
    world.performDiscreteCollisionDetection();
    std::optional<Found> best;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const bool capsuleIsA = m->getBody0() == &capsule;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (best && p.getDistance() >= best->distance) continue;
            // Bullet's normal is on body B, toward body A.
            best = Found{p.getDistance(), capsuleIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB,
                         capsuleIsA ? p.getPositionWorldOnB() : p.getPositionWorldOnA()};
        }
    }
    // Both objects are declared after the world and so are destroyed before it; they must leave
    // the world first.
    world.removeCollisionObject(&capsule);
    world.removeCollisionObject(&box);
    return best;
}

btTransform pose(const btVector3& at, const btVector3& axis = {0, 0, 1}, float angle = 0.f) {
    return btTransform(btQuaternion(axis, angle), at);
}

TEST(CapsuleBoxContactTest, MatchesTheGeneralTestOnCommonPoses) {
    const btVector3 floor(10.f, 0.5f, 10.f), crate(1.f, 1.f, 1.f);
    struct Case {
        const char* name;
        btTransform capsule;
        btTransform box;
        btVector3 half;
        bool onePoint = true; // false where a whole side touches and any point of it will do
    } cases[] = {
        // The capsule's core is 1 m long, its radius 0.5: it stands 2 m tall.
        {"standing just above", pose({1.f, 0.5f + 1.f + 0.005f, -2.f}), pose({0, 0, 0}), floor},
        {"standing sunk a little", pose({0.f, 0.5f + 1.f - 0.01f, 0.f}), pose({0, 0, 0}), floor},
        {"lying on its side", pose({0.f, 0.5f + 0.5f - 0.004f, 0.f}, {0, 0, 1}, SIMD_HALF_PI), pose({0, 0, 0}), floor, false},
        {"leaning on a crate's edge", pose({1.36f, 1.36f, 0.f}, {0, 0, 1}, 0.5f), pose({0, 0, 0}), crate},
        {"against a wall", pose({1.f + 0.5f + 0.003f, 0.f, 0.3f}), pose({0, 0, 0}), crate, false},
        {"on a turned crate", pose({0.2f, 1.f + 1.f + 0.002f, 0.1f}), pose({0, 0, 0}, {0, 1, 0}, 0.7f), crate},
        {"on a tilted ramp", pose({0.f, 1.54365f, 0.f}), pose({0, 0, 0}, {1, 0, 0}, 0.3f), floor},
    };
    // The poses sit within about a centimetre of touching. For the ramp, the core's lower end is
    // at 1.54365 - 0.5 = 1.04365; times cos 0.3 that is 0.997 from the ramp's middle plane, and
    // taking off the half thickness 0.5 and the radius 0.5 leaves about -0.003.
    for (const Case& c : cases) {
        for (bool boxFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (boxFirst ? ", box first" : ", capsule first"));
            auto general = contact(false, boxFirst, c.capsule, c.box, c.half);
            auto ours = contact(true, boxFirst, c.capsule, c.box, c.half);
            ASSERT_TRUE(general.has_value());
            ASSERT_TRUE(ours.has_value());
            EXPECT_NEAR(ours->distance, general->distance, 2e-3f);
            EXPECT_GT(ours->normalFromBox.dot(general->normalFromBox), 0.999f);
            // Where a side lies flat the two tests may choose different points, so there the
            // offset along the normal is compared instead.
            if (c.onePoint) EXPECT_LT((ours->onBox - general->onBox).length(), 0.02f);
            else EXPECT_NEAR((ours->onBox - general->onBox).dot(general->normalFromBox), 0.f, 0.02f);
        }
    }
}

TEST(CapsuleBoxContactTest, FarApartMakesNoPoint) {
    const btTransform high = pose({0.f, 5.f, 0.f});
    EXPECT_FALSE(contact(true, false, high, pose({0, 0, 0}), {10.f, 0.5f, 10.f}).has_value());
    EXPECT_FALSE(contact(true, true, high, pose({0, 0, 0}), {10.f, 0.5f, 10.f}).has_value());
}

TEST(CapsuleBoxContactTest, ACoreInsideTheBoxLeavesThroughTheNearestFace) {
    // The lower end of the core is 0.7 below the floor's top: the capsule must rise 1.2 m.
    for (bool boxFirst : {false, true}) {
        // The core spans y -0.2 to 0.8. Going up, it clears the top at 0.5 after 0.7; going down,
        // its upper end would have to travel 1.3 to the bottom at -0.5. So the top wins although
        // the lower end is closer to the bottom, and the radius turns 0.7 into 1.2.
        auto c = contact(true, boxFirst, pose({0.f, 0.3f, 0.f}), pose({0, 0, 0}), {10.f, 0.5f, 10.f});
        ASSERT_TRUE(c.has_value());
        EXPECT_NEAR(c->distance, -1.2f, 1e-4f);
        EXPECT_GT(c->normalFromBox.dot(btVector3(0, 1, 0)), 0.9999f);
        EXPECT_NEAR(c->onBox.y(), 0.5f, 1e-4f);
    }
}

} // namespace
