/*
 * Checks the physics part of an avatar's agent: how it sets up its rigid body and capsule, and how
 * it drives them from a stored velocity and orientation. Some tests use a bare model with an agent
 * on it, others a complete player or dummy from the fixture. Logic calls store what is wanted, and
 * the late update of a simulated frame turns the node and applies the velocity. The tests
 * therefore step frames between giving an order and measuring its result.
 */
#include "AgentFixture.h"
#include "engine/physics/CharacterController.h"

using KernoAgentSpace::AvatarPhysics;
using KernoAgentSpace::KernoAvatarAgent;

namespace {
class AvatarPhysicsTest : public AgentFixture {
protected:
    // A bare model: an agent (with the given body radius) on an object, set up when activated.
    KernoAvatarAgent* bareAgent(float bodyRange, glm::vec3 pos, const std::function<void(eng::Object*)>& before = {}) {
        // The object stays inactive while it is assembled, because activation triggers the physics
        // setup. The callback's components and the body radius must be in place by then, or the
        // setup would not see them.
        eng::Object* o = eng::Object::create("Model");
        o->setActive(false);
        o->transform().setPosition(pos);
        if (before) before(o);
        auto* agent = o->addComponent<KernoAvatarAgent>();
        agent->unscaleAvatarBodyRange = bodyRange;
        o->setActive(true);
        return agent;
    }
    static eng::RigidBody& body(KernoAvatarAgent* a) { return *a->m_physics->m_rigid.get(); }
};
} // namespace

TEST_F(AvatarPhysicsTest, SetUpMakesAnUprightBodyAndACapsuleUnlessTheModelHasOne) {
    struct Case {
        float range;
        bool ownCapsule;
        glm::vec3 center;
        float radius, height;
    };
    // The capsule is 2 high. With radius 0.5 its centre sits at half the height plus 0.02, which
    // is 1.02. Radius 1.5 exceeds that half, so the centre rises to 1.5 + 0.02 and the foot stays
    // 0.02 above the origin. A capsule the model brings along keeps its own numbers.
    const Case cases[] = {
        {0.5f, false, {0.f, 1.02f, 0.f}, 0.5f, 2.f},
        {1.5f, false, {0.f, 1.52f, 0.f}, 1.5f, 2.f},
        {0.5f, true, {0.f, 0.7f, 0.f}, 0.3f, 1.4f},
    };
    for (const Case& c : cases) {
        bool controllerSeen = false;
        KernoAvatarAgent* agent = bareAgent(c.range, {}, [&](eng::Object* o) {
            // Added so that its removal by the setup can be checked below.
            o->addComponent<eng::CharacterController>();
            if (!c.ownCapsule) return;
            auto* cap = o->addComponent<eng::CapsuleCollider>();
            cap->setCenter({0.f, 0.7f, 0.f});
            cap->setRadius(0.3f);
            cap->setHeight(1.4f);
        });
        eng::Object* o = agent->object();
        auto* cap = o->getComponent<eng::CapsuleCollider>();
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap, agent->m_physics->m_collider.get());
        EXPECT_TRUE(near(cap->center(), c.center)) << c.range;
        EXPECT_FLOAT_EQ(cap->radius(), c.radius);
        EXPECT_FLOAT_EQ(cap->height(), c.height);
        eng::RigidBody& rb = body(agent);
        EXPECT_FALSE(rb.isKinematic());
        EXPECT_EQ(rb.constraints(), 80);
        EXPECT_EQ(rb.mass(), 60.f);
        EXPECT_EQ(rb.drag(), 0.f);
        EXPECT_EQ(rb.angularDrag(), 0.f);
        EXPECT_EQ(rb.collisionDetection(), eng::CollisionDetection::ContinuousSpeculative);
        EXPECT_TRUE(agent->m_physics->PhysicState());
        controllerSeen = o->getComponent<eng::CharacterController>() != nullptr;
        EXPECT_FALSE(controllerSeen) << "the character controller is taken off";
        // The models of successive cases share one position, so this one goes before the next is
        // made.
        eng::Object::destroyImmediate(o);
    }
}

// The body is heavy while the avatar's logic asks for (almost) no speed, so others cannot
// shove a standing avatar, and light while it moves.
TEST_F(AvatarPhysicsTest, TheBodyWeighsSixTonnesWhileItsStoredSpeedIsATenthOrLess) {
    floor();
    Avatar* dummy = this->dummy();
    ASSERT_NE(dummy, nullptr);
    AvatarPhysics& physics = *dummy->agent()->m_physics;
    eng::RigidBody& rb = *physics.m_rigid.get();
    struct Case {
        glm::vec3 velocity;
        float mass;
    };
    // The limit itself counts as standing: 0.1 gives the heavy body and 0.11 the light one. The
    // first case is about 0.07 long.
    const Case cases[] = {
        {{0.05f, 0.f, 0.05f}, 6000.f}, {{0.1f, 0.f, 0.f}, 6000.f}, {{0.f, 0.f, 0.11f}, 60.f},
        {{3.f, 0.f, 0.f}, 60.f},       {{0.f, 0.f, 0.f}, 6000.f},
    };
    for (const Case& c : cases) {
        physics.SetVelocity(c.velocity);
        EXPECT_EQ(rb.mass(), c.mass) << "applied at once for " << c.velocity.x << "," << c.velocity.z;
    }
    // The late update applies the stored velocity (and the rule) in every rendered frame.
    physics.velocity = glm::vec3(2.f, 0.f, 0.f);
    // Writing the field directly goes around SetVelocity, so the new mass and speed can come only
    // from this frame.
    frames(1, 0.02);
    EXPECT_EQ(rb.mass(), 60.f);
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-4f);
    physics.velocity = glm::vec3(0.f);
    frames(1, 0.02);
    EXPECT_EQ(rb.mass(), 6000.f);
}

// Without a floor and 5 metres apart, the two bodies touch nothing. After one frame the upward 3
// is cut to 0.1, while the downward 5 has grown.
TEST_F(AvatarPhysicsTest, ARisingBodyIsHeldAtATenthOfAMetrePerSecondAndAFallingOneKeepsFalling) {
    KernoAvatarAgent* rising = bareAgent(0.5f, {0.f, 50.f, 0.f});
    KernoAvatarAgent* falling = bareAgent(0.5f, {5.f, 50.f, 0.f});
    body(rising).setVelocity({0.f, 3.f, 0.f});
    body(falling).setVelocity({0.f, -5.f, 0.f});
    frames(1, 0.02);
    EXPECT_FLOAT_EQ(body(rising).velocity().y, 0.1f);
    EXPECT_LT(body(falling).velocity().y, -5.f) << "gravity adds to the fall";
}

TEST_F(AvatarPhysicsTest, LockingHoldsTheBodyAndClearsItsVelocitySoUnlockingLeavesItStanding) {
    floor();
    Avatar* player = this->player();
    ASSERT_NE(player, nullptr);
    KernoAvatarAgent& agent = *player->agent();
    AvatarPhysics& physics = *agent.m_physics;
    eng::RigidBody& rb = *physics.m_rigid.get();
    frames(10, 0.02);
    // The avatar has to be walking when it is locked, otherwise the cleared velocities would prove
    // nothing.
    agent.Move(glm::vec3(1.f, 0.f, 0.f), 4.f);
    frames(2, 0.02);

    physics.SetPhysicsLockState(true);
    EXPECT_FALSE(physics.PhysicState());
    EXPECT_TRUE(agent.physicsLocked());
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_FALSE(physics.m_collider->enabled());
    EXPECT_EQ(physics.velocity, glm::vec3(0.f));
    EXPECT_EQ(rb.velocity(), glm::vec3(0.f));
    // Locked, the late update still turns the node.
    physics.SetOrientations({0.f, 0.f, -1.f});
    frames(1, 0.02);
    EXPECT_TRUE(near(agent.transform().forward(), {0.f, 0.f, -1.f}));

    physics.SetPhysicsLockState(false);
    EXPECT_FALSE(rb.isKinematic());
    EXPECT_TRUE(physics.m_collider->enabled());
    const glm::vec3 at = agent.transform().position();
    frames(20, 0.02);
    // Twenty frames are 0.4 seconds, so a leftover speed of 4 would carry the avatar about 1.6
    // metres, far past this limit.
    EXPECT_LT(glm::distance(agent.transform().position(), at), 0.01f) << "nothing moves it until its logic does";
}

// An avatar walks on the floor at the speed its logic sets, turned toward its way late in the
// frame, and keeps walking until told otherwise.
TEST_F(AvatarPhysicsTest, AMovingAvatarWalksOnTheFloorFacingItsWay) {
    floor();
    Avatar* player = this->player();
    ASSERT_NE(player, nullptr);
    KernoAvatarAgent& agent = *player->agent();
    frames(25, 0.02); // settles on the floor
    const float ground = agent.transform().position().y;
    EXPECT_NEAR(ground, -0.02f, 0.02f) << "the capsule's foot is 0.02 above the origin";

    agent.Move(glm::vec3(1.f, 0.f, 0.f), 4.f);
    EXPECT_EQ(agent.transform().forward().x < 0.5f, true) << "the turn waits for the late update";
    frames(1, 0.02);
    EXPECT_TRUE(near(agent.transform().forward(), {1.f, 0.f, 0.f}, 1e-3f));
    const glm::vec3 start = agent.transform().position();
    frames(50, 0.02);
    const glm::vec3 end = agent.transform().position();
    // Fifty frames of 0.02 make one second, so a speed of 4 covers 4 metres. The start is measured
    // after the first frame, which leaves the turn out of the distance.
    EXPECT_NEAR(end.x - start.x, 4.f, 0.2f);
    EXPECT_NEAR(end.z, start.z, 0.01f);
    EXPECT_NEAR(end.y, ground, 0.02f);
    agent.Stop();
    frames(10, 0.02);
    const glm::vec3 v = agent.m_physics->m_rigid->velocity();
    // Height is left out of the speed, since only the walk along the ground has to end.
    EXPECT_LT(glm::length(glm::vec2(v.x, v.z)), 0.05f);
    EXPECT_NEAR(agent.transform().position().y, ground, 0.02f);
}
