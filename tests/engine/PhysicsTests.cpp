/*
 * Drives physics through objects and components: tests build colliders and bodies, advance fixed
 * steps and compare poses, velocities and contacts with values worked out by hand. The PhysicsTest
 * helpers make the floor, plain bodies and upright crowd members, and ContactLog turns contact
 * calls into lines that can be counted or compared in order. steps() advances the simulation
 * alone, while frames() is used where a whole frame matters, as for deferred destruction or
 * drawing between steps. Several tests first wait until a body sleeps, because waking it is part
 * of what they check.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"

#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

using testing_support::near;

using namespace eng;

namespace {

// Records every contact call as "<step> <kind> <phase> <other>".
class ContactLog : public Component {
public:
    std::vector<std::string> log;
    std::function<void(const Contact&)> onEnter; // run on any enter

    void onTriggerEnter(const Contact& c) override { note("trigger enter", c); }
    void onTriggerStay(const Contact& c) override { note("trigger stay", c); }
    void onTriggerExit(const Contact& c) override { note("trigger exit", c); }
    void onCollisionEnter(const Contact& c) override { note("collision enter", c); }
    void onCollisionStay(const Contact& c) override { note("collision stay", c); }
    void onCollisionExit(const Contact& c) override { note("collision exit", c); }

    size_t count(const std::string& fragment) const {
        // Counts log lines that contain the text, each at most once. A short fragment covers more:
        // "collision" takes in enter, stay and exit, while "collision exit B" picks one phase and
        // one object.
        size_t n = 0;
        for (auto& l : log)
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }

private:
    void note(const char* what, const Contact& c) {
        // The step number lets a test pin an event to its exact step. The other object can be
        // null, as when it was destroyed before its exit is reported, hence "gone".
        log.push_back(fmt::format("{} {} {}", Time::fixedStepCount(), what, c.object ? c.object->name() : "gone"));
        // Runs after the line is stored, so a callback that destroys or disables something still
        // leaves its own event in the log. Trigger and collision enters both match.
        if (onEnter && std::string(what).find("enter") != std::string::npos) onEnter(c);
    }
};

class PhysicsTest : public testing_support::EngineFixture {
protected:

    // A static slab whose top face is at y = 0.
    Object* floor(int layer = 0) {
        Object* o = Object::create("Floor");
        // Set before the collider is added, so the collider starts out on this layer.
        o->setLayer(layer);
        o->transform().setPosition({0.f, -0.5f, 0.f});
        // There is no RigidBody on this object, which is what makes it static.
        o->addComponent<BoxCollider>()->setSize({40.f, 1.f, 40.f});
        return o;
    }
    template <typename Shape>
    Object* body(const std::string& name, glm::vec3 pos, Shape** shape = nullptr) {
        Object* o = Object::create(name);
        o->transform().setPosition(pos);
        auto* s = o->addComponent<Shape>();
        // Hands out the collider for tests that change it. Others rely on the defaults, a sphere
        // of radius 0.5 or a unit cube, both of which rest with their origin 0.5 above the floor.
        if (shape) *shape = s;
        o->addComponent<RigidBody>();
        return o;
    }
    // An upright capsule (radius 0.5) of the crowd.
    Object* member(const std::string& name, glm::vec3 at, float mass) {
        Object* o = body<CapsuleCollider>(name, at);
        auto* rb = o->getComponent<RigidBody>();
        // Turning about x and z is what would tip the capsule over; turning about y stays free.
        rb->setConstraints(RigidBody::FreezeRotationX | RigidBody::FreezeRotationZ);
        rb->setMass(mass);
        rb->setInCrowd(true);
        return o;
    }
};


} // namespace

// ---- falling and resting ----

TEST_F(PhysicsTest, BodiesFallAndRestOnTheFloorByTheirShape) {
    struct Case {
        const char* name;
        std::function<void(Object*)> shape;
        float restY; // height of the object's origin at rest
    };
    // At rest the lowest point touches y = 0, so restY is how far the shape reaches below its
    // origin. That is half of 0.4 for the box, the radius for the lying capsule, and 0.5 x 2 for
    // the sphere under scale 2.
    const Case cases[] = {
        {"sphere", [](Object* o) { o->addComponent<SphereCollider>()->setRadius(0.5f); }, 0.5f},
        {"box", [](Object* o) { o->addComponent<BoxCollider>()->setSize({1.f, 0.4f, 1.f}); }, 0.2f},
        // Total height 2 with the centre at 1: the capsule stands on its origin.
        {"capsule", [](Object* o) {
             auto* c = o->addComponent<CapsuleCollider>();
             c->setCenter({0.f, 1.f, 0.f});
         }, 0.f},
        {"lying capsule", [](Object* o) {
             auto* c = o->addComponent<CapsuleCollider>();
             c->setRadius(0.25f);
             c->setHeight(3.f);
             c->setDirection(CapsuleCollider::X);
         }, 0.25f},
        {"scaled sphere", [](Object* o) {
             o->transform().setLocalScale(glm::vec3(2.f));
             o->addComponent<SphereCollider>()->setRadius(0.5f);
         }, 1.f},
    };
    floor();
    float x = -12.f;
    std::vector<std::pair<const Case*, Object*>> made;
    for (const Case& c : cases) {
        Object* o = Object::create(c.name);
        // The step is added before use, so the objects stand at x = -7, -2, 3, 8 and 13. That
        // keeps them clear of each other, the 3 m long capsule included, and over the 40 m wide
        // floor.
        o->transform().setPosition({x += 5.f, 3.f, 0.f});
        c.shape(o);
        auto* rb = o->addComponent<RigidBody>();
        rb->setConstraints(RigidBody::FreezeRotation); // rest on the expected face
        made.push_back({&c, o});
    }
    steps(10);
    // Ten steps of 0.02 s let a body fall about 0.2 from height 3. Checking this first rules out a
    // body that merely happens to be placed near its resting height.
    for (auto& [c, o] : made) EXPECT_LT(o->transform().position().y, 2.9f) << c->name << " falls";
    steps(240);
    for (auto& [c, o] : made) {
        EXPECT_NEAR(o->transform().position().y, c->restY, 0.03f) << c->name;
        // The speed is checked as well, since a body passing through the right height would meet
        // the position test alone.
        EXPECT_LT(glm::length(o->getComponent<RigidBody>()->velocity()), 0.05f) << c->name;
    }
}

TEST_F(PhysicsTest, BodyOnAMeshFloorRests) {
    Object* ground = Object::create("Ground");
    // Both triangles are wound so that their normals point up, toward the ball.
    ground->addComponent<MeshCollider>()->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                  {0, 2, 1, 0, 3, 2});
    Object* ball = body<SphereCollider>("Ball", {0.f, 2.f, 0.f});
    steps(200);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, DragSlowsByItsFactorPerStep) {
    // Velocity is divided by 1 + drag x step time: 4 / 1.2 = 3.33 for drag 10 and about 0.02 for
    // 9999. The division can only slow a body, where a factor of 1 - drag x step time would
    // reverse it at large values.
    for (float drag : {0.f, 1.f, 10.f, 9999.f}) {
        Object* o = body<SphereCollider>("Ball", {0.f, 10.f, 0.f});
        auto* rb = o->getComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setDrag(drag);
        rb->setVelocity({4.f, 0.f, 0.f});
        steps(1);
        EXPECT_NEAR(rb->velocity().x, 4.f / (1.f + drag * Time::fixedDeltaTime()), 1e-3f) << drag;
        // Removed at once, because the next ball starts in the same place and would collide with
        // this one.
        Object::destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    // The wall fills x from 1.975 to 2.025. The ball goes from 0 to 4 in its first step, so tests
    // at the end positions alone never see the two touch.
    Object* wall = Object::create("Wall");
    wall->transform().setPosition({2.f, 0.f, 0.f});
    wall->addComponent<BoxCollider>()->setSize({0.05f, 4.f, 4.f});
    const std::pair<CollisionDetection, bool> cases[] = {
        {CollisionDetection::Discrete, true},
        {CollisionDetection::Continuous, false},
        {CollisionDetection::ContinuousDynamic, false},
        {CollisionDetection::ContinuousSpeculative, false},
    };
    // Discrete mode is expected to pass through. That case proves the speed is high enough for the
    // other modes to have something to stop.
    for (auto [mode, passes] : cases) {
        SphereCollider* s = nullptr;
        Object* ball = body<SphereCollider>("Ball", {0.f, 0.f, 0.f}, &s);
        s->setRadius(0.1f);
        auto* rb = ball->getComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setCollisionDetection(mode);
        rb->setVelocity({200.f, 0.f, 0.f}); // 4 units per step
        steps(3);
        EXPECT_EQ(ball->transform().position().x > 2.f, passes) << static_cast<int>(mode);
        Object::destroyImmediate(ball);
    }
}

// ---- kinematic bodies, teleports, constraints ----

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
    floor();
    BoxCollider* pusherBox = nullptr;
    Object* pusher = body<BoxCollider>("Pusher", {-2.f, 0.5f, 0.f}, &pusherBox);
    pusher->getComponent<RigidBody>()->setKinematic(true);
    Object* crate = body<BoxCollider>("Crate", {0.f, 0.5f, 0.f});
    crate->getComponent<RigidBody>()->setMass(5.f);
    steps(20); // settle
    for (int i = 0; i < 100; ++i) {
        // Moved through its transform, as game code does. In a step of 0.02 s this makes 2 units
        // per second, and 100 steps carry the pusher from x = -2 to 2.
        pusher->transform().translate({0.04f, 0.f, 0.f});
        steps(1);
    }
    // The pusher went where it was moved; the crate was pushed ahead of it without sinking in.
    EXPECT_NEAR(pusher->transform().position().x, 2.f, 1e-4f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);
    // Two touching unit cubes have centres 1 apart, so with the pusher at 2 the crate should be
    // near 3. The limit allows a slight overlap but no sinking in.
    EXPECT_GT(crate->transform().position().x, 2.9f);
    EXPECT_NEAR(crate->transform().position().z, 0.f, 0.1f);
}

TEST_F(PhysicsTest, WritingTheTransformTeleportsTheBody) {
    floor();
    Object* ball = body<SphereCollider>("Ball", {0.f, 0.5f, 0.f});
    auto* rb = ball->getComponent<RigidBody>();
    steps(400);
    // An ASSERT, because the part below is about waking a sleeping body and means nothing if it is
    // still awake.
    ASSERT_TRUE(rb->isSleeping());
    // A resting body put in the air falls from there.
    ball->transform().setPosition({3.f, 5.f, 1.f});
    steps(1);
    glm::vec3 p = ball->transform().position();
    EXPECT_NEAR(p.x, 3.f, 1e-4f);
    EXPECT_NEAR(p.z, 1.f, 1e-4f);
    // One step of falling is only a few millimetres, so the height must be just under 5. Exactly 5
    // would mean that the body was moved but still slept.
    EXPECT_LT(p.y, 5.f);
    EXPECT_GT(p.y, 4.9f);
    // A teleport keeps the velocity.
    rb->setVelocity({2.f, 0.f, 0.f});
    ball->transform().setPosition({-3.f, 5.f, 0.f});
    steps(1);
    // The new place plus one step of the velocity set before the move: -3 + 2 x 0.02 = -2.96.
    EXPECT_NEAR(ball->transform().position().x, -3.f + 2.f * Time::fixedDeltaTime(), 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintMasksFreezeAxes) {
    // 80: turns only about the vertical (rotation x 16 + z 64).
    Object* a = body<CapsuleCollider>("Upright", {0.f, 5.f, 0.f});
    auto* ra = a->getComponent<RigidBody>();
    ra->setUseGravity(false);
    ra->setConstraints(80);
    ra->setAngularVelocity({3.f, 2.f, 3.f});
    // The frozen axes are cleared as soon as the velocity is set, before any step runs.
    EXPECT_EQ(ra->angularVelocity(), glm::vec3(0.f, 2.f, 0.f));
    // 126: nothing moves, gravity or not.
    Object* b = body<BoxCollider>("Frozen", {5.f, 5.f, 0.f});
    b->getComponent<RigidBody>()->setConstraints(RigidBody::FreezeAll);
    // Frozen height with gravity on: flies level.
    Object* c = body<SphereCollider>("Level", {10.f, 5.f, 0.f});
    auto* rc = c->getComponent<RigidBody>();
    rc->setConstraints(RigidBody::FreezePositionY);
    // The upward 3 lies on the frozen axis and must have no effect, while the 2 along z has to
    // survive.
    rc->setVelocity({0.f, 3.f, 2.f});

    steps(50);
    glm::vec3 up = a->transform().up();
    EXPECT_NEAR(up.y, 1.f, 1e-4f) << "no tilt";
    // One second at 2 radians per second is roughly 115 degrees, so 10 leaves a wide margin.
    EXPECT_GT(std::abs(a->transform().eulerAngles().y - 0.f), 10.f) << "turned about y";
    // Compared exactly: a fully frozen body may not drift at all, even with gravity on.
    EXPECT_EQ(b->transform().position(), glm::vec3(5.f, 5.f, 0.f));
    EXPECT_NEAR(c->transform().position().y, 5.f, 1e-5f);
    EXPECT_NEAR(c->transform().position().z, 2.f, 0.01f);
}

TEST_F(PhysicsTest, KinematicSwitchHoldsAndReleasesTheBody) {
    floor();
    Object* o = body<BoxCollider>("Box", {0.f, 4.f, 0.f});
    auto* rb = o->getComponent<RigidBody>();
    steps(10);
    rb->setKinematic(true);
    // Clears the speed gained while falling, so that the release further down starts from rest.
    rb->setVelocity(glm::vec3(0.f));
    float held = o->transform().position().y;
    steps(30);
    // Exact equality, since gravity must not move a kinematic body by even a rounding error.
    EXPECT_EQ(o->transform().position().y, held);
    rb->setKinematic(false);
    steps(150);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.03f);
}

// ---- contacts ----

TEST_F(PhysicsTest, TriggerEnterStayExitArriveOnceEachInTheirSteps) {
    Object* zone = Object::create("Zone");
    // A unit cube at the origin. The mover's sphere of radius 0.5 is well clear of it at x = -3
    // and 3 and overlaps it at 0.
    zone->addComponent<BoxCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    Object* mover = body<SphereCollider>("Mover", {-3.f, 0.f, 0.f});
    mover->getComponent<RigidBody>()->setKinematic(true);
    auto* moverLog = mover->addComponent<ContactLog>();
    // Solid static scenery next to the zone reports nothing to it.
    Object* wall = Object::create("Wall");
    wall->transform().setPosition({0.5f, 0.f, 0.f});
    // The wall overlaps the zone from the start. Two static colliders form no reporting pair, and
    // the exact log comparison below would show any stray line.
    wall->addComponent<BoxCollider>();

    steps(1); // 1: outside
    mover->transform().setPosition({0.f, 0.f, 0.f});
    steps(3); // 2 enter, 3 and 4 stay
    mover->transform().setPosition({3.f, 0.f, 0.f});
    steps(2); // 5 exit, 6 nothing
    const std::vector<std::string> expected{"2 trigger enter Mover", "3 trigger stay Mover", "4 trigger stay Mover",
                                            "5 trigger exit Mover"};
    // Comparing whole logs checks the order, the step numbers and that nothing was reported twice
    // or to one side only.
    EXPECT_EQ(zoneLog->log, expected);
    EXPECT_EQ(moverLog->log, (std::vector<std::string>{"2 trigger enter Zone", "3 trigger stay Zone",
                                                       "4 trigger stay Zone", "5 trigger exit Zone"}));
}

TEST_F(PhysicsTest, CollisionContactsCarryPointsNormalAndVelocity) {
    Object* ground = floor();
    auto* groundLog = ground->addComponent<ContactLog>();
    Object* box = body<BoxCollider>("Box", {0.f, 1.5f, 0.f});
    // Without rotation the box lands flat on its face, which keeps the normal and the contact
    // heights predictable.
    box->getComponent<RigidBody>()->setConstraints(RigidBody::FreezeRotation);
    std::vector<Contact> enters;
    auto* boxLog = box->addComponent<ContactLog>();
    // Stores a copy, so the contact can be looked at after the steps have finished.
    boxLog->onEnter = [&](const Contact& c) { enters.push_back(c); };
    steps(100);
    ASSERT_EQ(boxLog->count("collision enter Floor"), 1u);
    ASSERT_EQ(groundLog->count("collision enter Box"), 1u);
    EXPECT_GT(boxLog->count("collision stay Floor"), 10u);
    ASSERT_EQ(enters.size(), 1u);
    const Contact& c = enters[0];
    EXPECT_EQ(c.object, ground);
    EXPECT_EQ(c.thisCollider, box->getComponent<BoxCollider>());
    // The body named is that of the other side, and the floor has none.
    EXPECT_EQ(c.rigidBody, nullptr);
    ASSERT_FALSE(c.points.empty());
    EXPECT_TRUE(near(c.normal, {0.f, 1.f, 0.f}, 0.01f)) << "from the floor toward the box";
    for (auto& p : c.points) EXPECT_NEAR(p.point.y, 0.f, 0.1f);
    // The box falls 1 m before touching, which gives about 4.4 m/s. The contact must carry the
    // speed of approach and not the near zero left after the solver has stopped the box.
    EXPECT_LT(c.relativeVelocity.y, -3.f) << "the speed of the impact";

    box->transform().setPosition({0.f, 5.f, 0.f});
    // Teleporting the box away ends the contact, and both sides must hear of it exactly once.
    steps(2);
    EXPECT_EQ(boxLog->count("collision exit Floor"), 1u);
    EXPECT_EQ(groundLog->count("collision exit Box"), 1u);
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSide) {
    // A static trigger over static scenery: nothing. A trigger carried by a kinematic body: events.
    Object* zone = Object::create("Zone");
    zone->addComponent<BoxCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    Object* rock = Object::create("Rock");
    rock->addComponent<SphereCollider>();
    Object* probe = Object::create("Probe");
    // Starts 3 above the zone, so the first two steps show that zone and rock alone produce
    // nothing.
    probe->transform().setPosition({0.f, 3.f, 0.f});
    auto* sensor = probe->addComponent<SphereCollider>();
    sensor->setTrigger(true);
    probe->addComponent<RigidBody>()->setKinematic(true);
    // The collider belongs to the body as soon as the body is added, without waiting for a step.
    EXPECT_EQ(sensor->attachedRigidBody(), probe->getComponent<RigidBody>());
    steps(2);
    EXPECT_TRUE(zoneLog->log.empty());
    probe->transform().setPosition({0.2f, 0.f, 0.f});
    steps(1);
    // Both colliders are triggers and the pair is still reported. The step number is 3 because two
    // steps have already run, and the rock must not appear in the log.
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"3 trigger enter Probe"}));
}

TEST_F(PhysicsTest, DestroyingAndDisablingFromInsideAContactIsSafe) {
    Object* ground = floor();
    auto* groundLog = ground->addComponent<ContactLog>();
    // A destroys its own object at its first touch; B switches its collider off.
    Object* a = body<BoxCollider>("A", {-2.f, 1.f, 0.f});
    auto* aLog = a->addComponent<ContactLog>();
    // The callback runs in the middle of contact reporting. destroy() is deferred, so the object
    // still exists while the remaining calls go out.
    aLog->onEnter = [a](const Contact&) { Object::destroy(a); };
    Object* b = body<BoxCollider>("B", {2.f, 1.f, 0.f});
    auto* bLog = b->addComponent<ContactLog>();
    bLog->onEnter = [b](const Contact&) { b->getComponent<BoxCollider>()->setEnabled(false); };
    auto* bLogAfter = b->addComponent<ContactLog>(); // later on B: the switched-off collider reports no more
    // A raw pointer could not be asked whether the object still exists; the Ref can.
    Ref<Object> aRef(a);
    // Frames are needed because deferred destruction happens at the end of one. Each frame is as
    // long as one fixed step, and the limit of 60 keeps a failure from looping forever.
    for (int i = 0; i < 60 && groundLog->count("collision exit") < 2; ++i) frames(1, Time::fixedDeltaTime());
    EXPECT_FALSE(aRef.alive());
    EXPECT_EQ(groundLog->count("collision enter A"), 1u);
    EXPECT_EQ(groundLog->count("collision enter B"), 1u);
    // Each ended once; the destroyed one is reported as gone.
    EXPECT_EQ(groundLog->count("collision exit gone"), 1u);
    EXPECT_EQ(groundLog->count("collision exit B"), 1u);
    // B's first log holds its enter and nothing else: once its collider is off, it gets neither a
    // stay nor an exit itself, although the floor is told of the exit.
    EXPECT_EQ(bLog->count("collision"), 1u);
    EXPECT_TRUE(bLogAfter->log.empty());
    // B falls through the floor without its collider.
    frames(30, Time::fixedDeltaTime());
    EXPECT_LT(b->transform().position().y, 0.f);
}

TEST_F(PhysicsTest, RemovingCollidersAndBodiesChangesWhatCollides) {
    Object* ground = floor();
    Object* box = body<BoxCollider>("Box", {0.f, 0.5f, 0.f});
    steps(400);
    ASSERT_TRUE(box->getComponent<RigidBody>()->isSleeping());
    // The floor goes: the sleeping box wakes and falls.
    Object::destroy(ground->getComponent<BoxCollider>());
    // A frame of zero length carries out the deferred destruction without letting any simulation
    // time pass.
    frames(1, 0.0);
    steps(20);
    EXPECT_LT(box->transform().position().y, 0.f);
    // The body goes: its collider stays behind as static scenery that others rest on.
    float stopped = box->transform().position().y;
    // Only the body is removed. The collider has to stay in the world and turn static where it
    // stands.
    Object::destroy(box->getComponent<RigidBody>());
    frames(1, 0.0);
    Object* ball = body<SphereCollider>("Ball", {0.f, stopped + 3.f, 0.f});
    steps(150);
    EXPECT_EQ(box->transform().position().y, stopped);
    // Half of the unit box plus the radius of the ball, 0.5 + 0.5, above the centre of the box.
    EXPECT_NEAR(ball->transform().position().y, stopped + 1.f, 0.03f);
    EXPECT_EQ(box->getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
}

TEST_F(PhysicsTest, SceneryThatAppearsReachesSleepingBodies) {
    floor();
    Object* ball = body<SphereCollider>("Ball", {0.f, 0.5f, 0.f});
    steps(400);
    ASSERT_TRUE(ball->getComponent<RigidBody>()->isSleeping());
    Object* zone = Object::create("Zone");
    // Inactive while it is being put together, so that the collider first enters the world
    // complete, with its trigger flag already set.
    zone->setActive(false);
    zone->transform().setPosition({0.f, 0.5f, 0.f});
    zone->addComponent<SphereCollider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    zone->setActive(true);
    steps(1);
    // The sleeping ball must be noticed by the new trigger in the very next step, without anything
    // else waking it.
    EXPECT_EQ(zoneLog->count("trigger enter Ball"), 1u);
    // A wall switched on half inside the ball pushes it out.
    Object* wall = Object::create("Wall");
    wall->transform().setPosition({0.7f, 0.5f, 0.f});
    // The left face of the wall is at 0.7 - 0.5 = 0.2 and the ball reaches to 0.5, so they overlap
    // by 0.3. Pushing the ball fully clear would put it near -0.3.
    wall->addComponent<BoxCollider>();
    steps(60);
    EXPECT_LT(ball->transform().position().x, -0.15f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorldAndComeBack) {
    floor();
    Object* ball = body<SphereCollider>("Ball", {0.f, 3.f, 0.f});
    ball->setActive(false);
    steps(50);
    // Unchanged after a second of steps: gravity does not act on an inactive object.
    EXPECT_EQ(ball->transform().position().y, 3.f);
    ball->setActive(true);
    steps(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

// ---- layers and queries ----

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
    floor(9);
    Object* ghost = body<SphereCollider>("Ghost", {0.f, 2.f, 0.f});
    ghost->setLayer(8);
    Object* solid = body<SphereCollider>("Solid", {3.f, 2.f, 0.f});
    // Set after the objects exist, so the change has to reach colliders that are already in the
    // world. Asking in the reverse order on the next line shows that the pair is symmetric.
    Physics::setLayersCollide(8, 9, false);
    EXPECT_FALSE(Physics::layersCollide(9, 8));
    steps(100);
    EXPECT_LT(ghost->transform().position().y, -1.f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);
    // Moving to a layer that collides brings it back into contact.
    solid->setLayer(8);
    steps(100);
    // On layer 8 the ball that was resting loses the floor on layer 9 and drops through it, as the
    // ghost did.
    EXPECT_LT(solid->transform().position().y, -1.f);
}

TEST_F(PhysicsTest, RaycastTakesTheNearestHitInTheMask) {
    // Unit cubes in a row along x. A ray from the origin meets the near face half a unit before
    // the centre, which gives the distances below: 3 becomes 2.5, 6 becomes 5.5 and 1.5 becomes 1.
    auto box = [](const char* name, float x, int layer, bool trigger = false) {
        Object* o = Object::create(name);
        o->setLayer(layer);
        o->transform().setPosition({x, 0.f, 0.f});
        o->addComponent<BoxCollider>()->setTrigger(trigger);
        return o;
    };
    box("Start", 0.f, 0);   // contains the origin: never hit
    box("Zone", 1.5f, 0, true);
    Object* near3 = box("Near", 3.f, 3);
    Object* far5 = box("Far", 6.f, 5);
    Object* moving = Object::create("Moving");
    moving->setLayer(6);
    moving->transform().setPosition({9.f, 0.f, 0.f});
    moving->addComponent<SphereCollider>();
    auto* movingBody = moving->addComponent<RigidBody>();
    movingBody->setUseGravity(false);

    struct Case {
        uint32_t mask;
        bool triggers;
        const char* hit; // or null
        float distance;
    };
    // The mask and the trigger flag decide which collider counts as nearest. Zone is closest but
    // appears only when triggers are asked for, and leaving out the layers in front uncovers Far
    // and then Moving.
    const Case cases[] = {
        {Physics::AllLayers, false, "Near", 2.5f},
        {Physics::AllLayers, true, "Zone", 1.f},
        {Physics::layerBit(5), false, "Far", 5.5f},
        {Physics::layerBit(6), false, "Moving", 8.5f},
        {Physics::layerBit(7), false, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        RayHit hit;
        bool got = Physics::raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, hit, c.mask, c.triggers);
        ASSERT_EQ(got, c.hit != nullptr) << c.mask;
        // A miss has no hit data to compare.
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.hit;
        EXPECT_TRUE(near(hit.normal, {-1.f, 0.f, 0.f}, 1e-3f)) << c.hit;
    }
    RayHit hit;
    // The ray ends at 2 while Near begins at 2.5, and the trigger zone in between is left out by
    // default.
    EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 2.f, hit)) << "too short";
    EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 20.f, hit)) << "no direction";
    ASSERT_TRUE(Physics::raycast({9.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.rigidBody, movingBody);
    // A moved collider is found where it now is, before any step.
    near3->transform().setPosition({0.f, 10.f, 0.f});
    // No step runs anywhere in this test, so queries must pick up new and moved colliders by
    // themselves.
    ASSERT_TRUE(Physics::raycast({0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.object, near3);
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
    (void)far5;
}

TEST_F(PhysicsTest, ClosestPointOfEachShape) {
    struct Case {
        const char* name;
        std::function<Collider*(Object*)> make;
        glm::vec3 query, expected;
    };
    auto cube = [](Object* o, bool convex) {
        auto* m = o->addComponent<MeshCollider>();
        m->setConvex(convex);
        std::vector<glm::vec3> v;
        // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5, for
        // example, is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        // Twelve triangles, two for each face of the cube.
        m->setMesh(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
        return m;
    };
    // For solid shapes a point inside is its own closest point. A mesh that is not convex is only
    // a surface, so the same inner point (0.1, 0, 0) moves out to the face at x = 0.5. The scaled
    // box is 2 long along its local x and turned onto z, hence the end at z = -1.
    const Case cases[] = {
        {"box", [](Object* o) { return o->addComponent<BoxCollider>(); }, {2.f, 0.2f, -3.f}, {0.5f, 0.2f, -0.5f}},
        {"inside box", [](Object* o) { return o->addComponent<BoxCollider>(); }, {0.1f, 0.2f, 0.f}, {0.1f, 0.2f, 0.f}},
        {"sphere", [](Object* o) { return o->addComponent<SphereCollider>(); }, {0.f, 3.f, 0.f}, {0.f, 0.5f, 0.f}},
        {"capsule side", [](Object* o) { return o->addComponent<CapsuleCollider>(); }, {2.f, 0.3f, 0.f}, {0.5f, 0.3f, 0.f}},
        {"capsule cap", [](Object* o) { return o->addComponent<CapsuleCollider>(); }, {0.f, 5.f, 0.f}, {0.f, 1.f, 0.f}},
        {"centre offset", [](Object* o) {
             auto* s = o->addComponent<SphereCollider>();
             s->setCenter({0.f, 1.f, 0.f});
             return s;
         }, {0.f, 3.f, 0.f}, {0.f, 1.5f, 0.f}},
        {"scaled and turned box", [](Object* o) {
             o->transform().setLocalScale({2.f, 1.f, 1.f});
             o->transform().setEulerAngles({0.f, 90.f, 0.f}); // local x now points along world -z
             return o->addComponent<BoxCollider>();
         }, {0.f, 0.f, -5.f}, {0.f, 0.f, -1.f}},
        {"convex mesh", [cube](Object* o) { return cube(o, true); }, {0.f, 0.f, 4.f}, {0.f, 0.f, 0.5f}},
        {"inside convex mesh", [cube](Object* o) { return cube(o, true); }, {0.1f, 0.f, 0.f}, {0.1f, 0.f, 0.f}},
        {"mesh surface", [cube](Object* o) { return cube(o, false); }, {0.1f, 0.f, 0.f}, {0.5f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        Object* o = Object::create(c.name);
        // Away from the origin, so that an answer given in local space by mistake cannot pass. The
        // query and the expected point are shifted by the same 10.
        o->transform().setPosition({10.f, 0.f, 0.f});
        Collider* col = c.make(o);
        EXPECT_TRUE(near(col->closestPoint(c.query + glm::vec3(10.f, 0.f, 0.f)), c.expected + glm::vec3(10.f, 0.f, 0.f), 1e-4f))
            << c.name;
        Object::destroyImmediate(o);
    }
}

// ---- compounds, joints ----

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBody) {
    floor();
    // A dumbbell: two spheres on children of one body.
    Object* bar = Object::create("Bar");
    bar->transform().setPosition({0.f, 3.f, 0.f});
    for (float x : {-1.f, 1.f}) {
        Object* end = Object::create("End", bar);
        end->transform().setLocalPosition({x, 0.f, 0.f});
        end->addComponent<SphereCollider>()->setRadius(0.3f);
    }
    auto* rb = bar->addComponent<RigidBody>();
    // The colliders on the children were made before the body. Adding the body to the parent has
    // to collect them.
    EXPECT_EQ(bar->child(0)->getComponent<SphereCollider>()->attachedRigidBody(), rb);
    steps(200);
    EXPECT_NEAR(bar->transform().position().y, 0.3f, 0.03f);
    // The ends keep their places of -1 and 1 relative to the body, so the two contacts may not
    // shift them.
    EXPECT_NEAR(bar->child(1)->transform().position().x - bar->child(0)->transform().position().x, 2.f, 1e-3f);
}

TEST_F(PhysicsTest, RagdollFollowsItsModelUntilReleasedThenComesToRest) {
    floor();
    // A model with a chain of limbs as nested bones: each limb a body with a box, joined to the
    // limb above it. While the ragdoll is off they are kinematic, frozen and without colliders.
    Object* model = Object::create("Model");
    model->transform().setPosition({0.f, 2.f, 0.f});
    // A kinematic model moves only by its transform, as an animated character would, and carries
    // the limbs along.
    model->addComponent<RigidBody>()->setKinematic(true);
    std::vector<Object*> limbs;
    Object* parent = model;
    for (int i = 0; i < 4; ++i) {
        Object* o = Object::create(fmt::format("Limb{}", i), parent);
        o->transform().setLocalPosition(i == 0 ? glm::vec3(0.f) : glm::vec3(0.8f, 0.f, 0.f));
        // Each limb is bent 25 degrees relative to the one above it, so the chain curves up to 75
        // degrees at its end.
        o->transform().setLocalEulerAngles({0.f, 0.f, i == 0 ? 0.f : 25.f});
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({0.8f, 0.2f, 0.2f});
        // Puts the limb's origin at one end of its box and the far end at local x = 0.8, exactly
        // where the next limb begins.
        box->setCenter({0.4f, 0.f, 0.f});
        box->setEnabled(false);
        auto* rb = o->addComponent<RigidBody>();
        rb->setMass(5.f);
        rb->setKinematic(true);
        rb->setDrag(9999.f);
        rb->setAngularDrag(9999.f);
        rb->setConstraints(RigidBody::FreezeAll);
        if (i > 0) {
            auto* j = o->addComponent<Joint>();
            // The parent's body was added in the previous round of the loop, so it already exists
            // when the joint asks for it.
            j->setConnectedBody(parent->getComponent<RigidBody>());
            j->setBallLimits(45.f, 20.f);
        }
        limbs.push_back(o);
        parent = o;
    }
    auto joints = model->getComponentsInChildren<Joint>();
    // Four limbs make three joints, since the first has no limb above it. This puts joints[2] on
    // the last limb.
    ASSERT_EQ(joints.size(), 3u);
    glm::vec3 tip = limbs[3]->transform().position();
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 0.1 add up to the 2 units expected of the tip. Large drag and frozen
        // axes must not hold the limbs back while they are kinematic.
        model->transform().translate({0.1f, 0.f, 0.f});
        steps(1);
    }
    EXPECT_TRUE(near(limbs[3]->transform().position(), tip + glm::vec3(2.f, 0.f, 0.f), 1e-4f)) << "limbs follow the model";
    for (auto* j : joints) EXPECT_FALSE(j->linked()) << "nothing to hold between kinematic limbs";

    // On: limbs free, colliders on.
    for (Object* o : limbs) {
        auto* rb = o->getComponent<RigidBody>();
        rb->setDrag(0.f);
        rb->setAngularDrag(0.f);
        rb->setConstraints(RigidBody::None);
        rb->setKinematic(false);
        // Clears any speed left over from following the model, so the chain drops from rest.
        rb->setVelocity(glm::vec3(0.f));
        o->getComponent<BoxCollider>()->setEnabled(true);
    }
    // Distance between the end of limb i-1 and the start of limb i.
    auto gap = [&](int i) {
        // The far end of the upper limb is taken in world space, so a joint that holds gives a
        // distance near zero whatever the pose.
        return glm::distance(limbs[i - 1]->transform().transformPoint({0.8f, 0.f, 0.f}), limbs[i]->transform().position());
    };
    steps(1);
    // Joints link by the first step after both of their bodies have become dynamic.
    for (auto* j : joints) EXPECT_TRUE(j->linked());
    steps(15); // falling: each limb is drawn where its bone hangs from the one above
    // Makes sure that the chain is still in fall; with limbs at rest the gap check below would
    // prove much less.
    ASSERT_LT(limbs[0]->getComponent<RigidBody>()->velocity().y, -2.f);
    for (int i = 1; i < 4; ++i) EXPECT_LT(gap(i), 0.02f) << "joint " << i << " while falling";
    steps(400);
    for (Object* o : limbs) {
        // The closest point to a spot 5 below the limb stands in for the lowest point of its box,
        // whichever way the limb has come to lie.
        float y = o->getComponent<BoxCollider>()->closestPoint(o->transform().position() - glm::vec3(0.f, 5.f, 0.f)).y;
        EXPECT_NEAR(y, 0.f, 0.05f) << o->name() << " lowest point on the floor";
        EXPECT_LT(glm::length(o->getComponent<RigidBody>()->velocity()), 0.1f) << o->name() << " at rest";
    }
    for (int i = 1; i < 4; ++i) EXPECT_LT(gap(i), 0.05f) << "joint " << i << " holds";
    // Taking a limb's body away unlinks its joints; the others stay.
    Object::destroy(limbs[3]->getComponent<RigidBody>());
    // Zero time passes: the body is destroyed and its joint unlinked without a step.
    frames(1, 0.0);
    EXPECT_FALSE(joints[2]->linked());
    EXPECT_TRUE(joints[1]->linked());
}

// ---- drawing between steps ----

namespace {
// Notes what the renderer would see.
class Peek : public EngineSystem {
public:
    Object* target = nullptr;
    glm::vec3 seen{0.f};
    glm::quat seenRot{1.f, 0.f, 0.f, 0.f};
    int order() const override { return 100; }
    void render() override {
        // Reads the transform while the frame is being rendered, when it may hold a pose between
        // steps instead of the simulated one.
        seen = target->transform().position();
        seenRot = target->transform().rotation();
    }
};
// Turns its object every frame, late, as game code does.
class Turner : public Component {
public:
    glm::vec3 seenInUpdate{0.f};
    glm::quat facing = eulerDegrees({0.f, 30.f, 0.f});

protected:
    void update() override { seenInUpdate = transform().position(); }
    // Only the rotation is written. This must not stop the position from being drawn between
    // steps.
    void lateUpdate() override { transform().setRotation(facing); }
};
} // namespace

TEST_F(PhysicsTest, DrawingShowsAPoseBetweenStepsWhileCodeSeesTheStep) {
    Object* ball = body<SphereCollider>("Ball", {0.f, 50.f, 0.f});
    auto* turner = ball->addComponent<Turner>();
    Peek peek;
    peek.target = ball;
    // The engine keeps a pointer to a local variable, so it has to be removed before this function
    // ends.
    Engine::addSystem(&peek);
    const double dt = Time::fixedDeltaTime();
    frames(3, dt); // falling
    float before = ball->transform().position().y;
    frames(1, dt * 1.5); // one step and half a step left over
    float after = ball->transform().position().y;
    // Removed before the first ASSERT, because a failed ASSERT leaves the function and the engine
    // would go on calling a dead object.
    Engine::removeSystem(&peek);
    ASSERT_LT(after, before);
    // The update of the last frame runs after its step and must read the position of that step,
    // not the drawn one.
    EXPECT_EQ(turner->seenInUpdate.y, after) << "game code reads the simulated pose";
    // Drawn halfway between the last two steps.
    EXPECT_GT(peek.seen.y, after);
    EXPECT_LT(peek.seen.y, before);
    // Half a step of time is left over, so the drawn height lies halfway between the previous and
    // the newest simulated height.
    EXPECT_NEAR(peek.seen.y, (before + after) * 0.5f, 1e-3f);
    // A rotation that game code wrote is drawn as written.
    EXPECT_TRUE(near(glm::vec3(peek.seenRot.x, peek.seenRot.y, peek.seenRot.z), {turner->facing.x, turner->facing.y, turner->facing.z}, 1e-5f));
    EXPECT_EQ(ball->transform().position().y, after) << "simulated pose back after drawing";
}

// ---- templates and bad input ----

TEST_F(PhysicsTest, TemplatesMakeBodiesCollidersAndJoints) {
    useDataFolder();
    // Two values are wrong on purpose: capsule direction 7 and the detection mode "Sideways". The
    // rest of the template must load as if they were not there.
    writeResource("Doll.tpl", R"({
        "name": "Doll", "position": [0, 3, 0],
        "components": [
            {"type": "RigidBody", "mass": 60, "drag": 0, "angularDrag": 0, "constraints": 80,
             "collisionDetection": "ContinuousSpeculative"},
            {"type": "CapsuleCollider", "center": [0, 1.02, 0], "radius": 0.5, "height": 2, "direction": 7}
        ],
        "children": [
            {"name": "Arm", "position": [1, 1.5, 0], "components": [
                {"type": "RigidBody", "mass": 2, "collisionDetection": "Sideways"},
                {"type": "SphereCollider", "radius": 0.2},
                {"type": "Joint", "connectedBody": {"$ref": "."}, "jointType": "Hinge", "axis": [0, 0, 1],
                 "lowLimit": -45, "highLimit": 45}
            ]},
            {"name": "Sensor", "components": [{"type": "SphereCollider", "radius": 0.3, "isTrigger": true}]},
            {"name": "Feet", "components": [
                {"type": "CharacterController", "radius": 0.3, "height": 1, "center": [0, 0.6, 0]}]}
        ]})");
    // Made before the template is instantiated, because the warnings are written while its fields
    // load.
    LogCapture capture;
    Object* doll = Templates::instantiate("Doll");
    ASSERT_NE(doll, nullptr);
    auto* rb = doll->getComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 60.f);
    EXPECT_EQ(rb->constraints(), 80);
    EXPECT_EQ(rb->collisionDetection(), CollisionDetection::ContinuousSpeculative);
    auto* cap = doll->getComponent<CapsuleCollider>();
    EXPECT_EQ(cap->center(), glm::vec3(0.f, 1.02f, 0.f));
    EXPECT_EQ(cap->height(), 2.f);
    // The refused direction leaves the default in place, which is Y.
    EXPECT_EQ(cap->direction(), CapsuleCollider::Y);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Doll: capsule collider direction 7 is not 0, 1 or 2; kept"));
    Object* arm = doll->findChild("Arm");
    EXPECT_EQ(arm->getComponent<RigidBody>()->collisionDetection(), CollisionDetection::Discrete);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Sideways"));
    auto* sensor = doll->findChild("Sensor")->getComponent<SphereCollider>();
    EXPECT_TRUE(sensor->isTrigger());
    // The sensor has no body of its own, so it belongs to the one on its parent. The arm differs:
    // it carries a body itself.
    EXPECT_EQ(sensor->attachedRigidBody(), rb);
    auto* joint = arm->getComponent<Joint>();
    EXPECT_EQ(joint->type(), Joint::Type::Hinge);
    // The "." in the template leads to the root object, not to the arm that holds the joint.
    EXPECT_EQ(joint->connectedBody(), rb);
    auto* feet = doll->findChild("Feet")->getComponent<CharacterController>();
    EXPECT_EQ(feet->attachedRigidBody(), rb);
    floor();
    steps(200);
    EXPECT_NEAR(doll->transform().position().y, -0.02f, 0.01f) << "the capsule's bottom is 0.02 above the origin";
    EXPECT_TRUE(joint->linked());
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithAWarning) {
    LogCapture capture;
    Object* o = body<SphereCollider>("Ball", {0.f, 5.f, 0.f});
    auto* rb = o->getComponent<RigidBody>();
    rb->setUseGravity(false);
    rb->setMass(0.f);
    // Zero mass has no usable inverse, so the earlier positive value has to stay.
    EXPECT_GT(rb->mass(), 0.f);
    float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN would spread through the solver to whatever the body touches, so it must be stopped
    // at the setter.
    rb->setVelocity({nan, 0.f, 0.f});
    rb->addForce({0.f, std::numeric_limits<float>::infinity(), 0.f});
    Object* m = Object::create("Mesh");
    m->addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7, 2});
    // The size counts indices. Of the seven given, only 0, 1, 2 form a usable triangle: the second
    // triple names vertex 7 of three, and the last index has no partners.
    EXPECT_EQ(m->getComponent<MeshCollider>()->triangles().size(), 3u);
    steps(5);
    // Gravity is off, so any change of place would come from one of the refused values. NaN would
    // fail this comparison too, as it equals nothing.
    EXPECT_EQ(o->transform().position(), glm::vec3(0.f, 5.f, 0.f));
    EXPECT_GE(capture.count("mass"), 1u);
    EXPECT_GE(capture.count("velocity"), 1u);
    EXPECT_GE(capture.count("force"), 1u);
    EXPECT_GE(capture.count("bad indices"), 1u);
}

// Collider sizes from templates follow the shape-size rule: anything beyond it is logged and
// the class default stays, and the collider still collides.
TEST_F(PhysicsTest, TemplateColliderSizesBeyondTheShapeRuleAreRefused) {
    useDataFolder();
    const struct Case {
        const char* component;
        const char* key;
        // Answers whether the refused fields still have their class defaults after loading.
        std::function<bool(Object&)> keptDefault;
    } cases[] = {
        {R"({"type": "CapsuleCollider", "radius": 1e38, "height": -5})", "radius",
         [](Object& o) {
             auto* c = o.getComponent<CapsuleCollider>();
             return c->radius() == 0.5f && c->height() == 2.f;
         }},
        {R"({"type": "BoxCollider", "size": [1, -1, 1]})", "size",
         [](Object& o) { return o.getComponent<BoxCollider>()->size() == glm::vec3(1.f); }},
        {R"({"type": "BoxCollider", "size": 2e6})", "size",
         [](Object& o) { return o.getComponent<BoxCollider>()->size() == glm::vec3(1.f); }},
        {R"({"type": "SphereCollider", "radius": -0.5, "center": [0, 1e9, 0]})", "center",
         [](Object& o) {
             auto* c = o.getComponent<SphereCollider>();
             return c->radius() == 0.5f && c->center() == glm::vec3(0.f);
         }},
        {R"({"type": "CharacterController", "height": 1e30})", "height",
         [](Object& o) { return o.getComponent<CharacterController>()->height() == 2.f; }},
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1e7, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2]})",
         "vertices", [](Object& o) { return o.getComponent<MeshCollider>()->triangles().empty(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The template name inside the JSON is the same each time, but the file names run Huge0,
        // Huge1 and so on. That way each case loads its own file and the warning can be matched by
        // name.
        const std::string name = "Huge" + std::to_string(n++);
        writeResource(name + ".tpl", std::string(R"({"name": "Huge", "components": [)") + c.component + "]}");
        LogCapture log;
        Object* o = Templates::instantiate(name);
        ASSERT_TRUE(o);
        EXPECT_TRUE(c.keptDefault(*o));
        EXPECT_TRUE(log.contains(LogLevel::Warning, fmt::format("{}: field {} has the wrong kind", name, c.key)));
        // The warning also has to tell the upper limit of the allowed range.
        EXPECT_TRUE(log.contains(" to 1000;"));
        // Destroyed right away, so that the ray at the end finds only the capsule made for it.
        Object::destroyImmediate(o);
    }
    // The capsule of the first case is there at its default size (top at height 1).
    Object* capsule = Templates::instantiate("Huge0");
    RayHit hit;
    ASSERT_TRUE(Physics::raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.object, capsule);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
}

// ---- crowds ----

TEST_F(PhysicsTest, CrowdMembersPartOnTheGroundByTheirMassesWithoutContactEvents) {
    floor();
    // Two upright capsules (radius 0.5) driven into each other, and a light one against a wall.
    Object* light = member("Light", {-1.f, 1.02f, 0.f}, 60.f);
    Object* heavy = member("Heavy", {1.f, 1.02f, 0.f}, 6000.f);
    auto* log = light->addComponent<ContactLog>();
    Object* wall = Object::create("Wall");
    wall->transform().setPosition({0.f, 1.f, 5.f});
    wall->addComponent<BoxCollider>()->setSize({4.f, 2.f, 1.f});
    Object* walker = member("Walker", {0.f, 1.02f, 3.f}, 60.f);

    // Velocities are set again before each step, since contacts and pushes would otherwise use
    // them up. This stands for characters that keep walking.
    for (int i = 0; i < 100; ++i) {
        light->getComponent<RigidBody>()->setVelocity({3.f, 0.f, 0.f});
        heavy->getComponent<RigidBody>()->setVelocity({-3.f, 0.f, 0.f});
        walker->getComponent<RigidBody>()->setVelocity({0.f, 0.f, 3.f});
        steps(1);
    }
    const glm::vec3 a = light->transform().position(), b = heavy->transform().position();
    // Two radii of 0.5 keep the centres 1 apart, and 0.03 of overlap is allowed. The distance is
    // taken in the ground plane, so a difference in height cannot hide an overlap.
    EXPECT_GT(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), 0.97f) << "they do not pass into each other";
    // With a hundred times the mass, the heavy one is hardly slowed: 2 s at 3 units per second
    // would take it from 1 to -5 if nothing stood in the way.
    EXPECT_LT(b.x, -2.f) << "the heavy one walks on";
    EXPECT_LT(a.x, b.x - 0.9f) << "the light one gives way ahead of it";
    EXPECT_EQ(log->count("Heavy"), 0u) << "no contact events between members";
    // The wall is met by the solver as always.
    EXPECT_LT(walker->transform().position().z, 5.f - 0.5f - 0.5f + 0.05f);
    // Only contacts between members are silent; those with the floor are still reported.
    EXPECT_GT(log->count("collision stay Floor"), 0u);
}

TEST_F(PhysicsTest, CrowdPushNeverCarriesAMemberThroughAWall) {
    floor();
    // A thin wall at x = 2 (1.85 to 2.15); a light member against it, a heavy one walking into it.
    Object* wall = Object::create("Wall");
    wall->transform().setPosition({2.f, 1.f, 0.f});
    wall->addComponent<BoxCollider>()->setSize({0.3f, 2.f, 6.f});
    // Its side is at 1.8, only 0.05 from the face of the wall, so nearly any push toward the wall
    // has to be cut short.
    Object* light = member("Light", {1.3f, 1.02f, 0.f}, 60.f);
    // Slightly off in z, so the push is not straight along x and can also send the light one
    // sideways along the wall.
    Object* heavy = member("Heavy", {0.2f, 1.02f, 0.1f}, 6000.f);
    for (int i = 0; i < 150; ++i) {
        light->getComponent<RigidBody>()->setVelocity({4.5f, 0.f, 0.f});
        heavy->getComponent<RigidBody>()->setVelocity({3.f, 0.f, 0.f});
        steps(1);
        // Checked in each step, because a member that slips into the wall could be out again by
        // the end. The centre may never reach the near face, and ASSERT stops at the first step
        // that breaks this.
        ASSERT_LT(light->transform().position().x, 1.85f) << "step " << i << " heavy " << heavy->transform().position().x;
    }
    // A push away from the wall still parts them.
    Object* other = member("Other", {1.2f, 1.02f, 2.6f}, 60.f);
    // The heavy one stands between the light one and the wall, almost in the same place as the
    // light one, so parting them means moving the light one away from the wall.
    Object* pusher = member("Pusher", {1.3f, 1.02f, 2.6f}, 6000.f);
    // No velocity is given to this pair. Whatever parts them within these steps is the push alone.
    steps(5);
    EXPECT_LT(other->transform().position().x, 0.9f);
    EXPECT_LT(pusher->transform().position().x, 1.85f);
}

// A query right after a step sees a pushed member where the push left it.
TEST_F(PhysicsTest, ARayAfterTheStepFindsAPushedMemberWhereItWasPushedTo) {
    floor();
    Object* light = member("Light", {0.f, 1.02f, 0.f}, 60.f);
    // The centres are 0.6 apart where 1 is needed. At a hundredth of the mass, the light one takes
    // nearly the whole missing 0.4, which leads to the limit of -0.3 below.
    member("Heavy", {0.6f, 1.02f, 0.f}, 6000.f);
    steps(1);
    const float x = light->transform().position().x;
    ASSERT_LT(x, -0.3f) << "pushed away from the heavy one";
    // Down through the side of the capsule that the push moved past its old bounds.
    RayHit hit;
    // The ray goes down 0.45 from the new centre, inside the radius of 0.5. With x below -0.3 that
    // is beyond -0.75, while the capsule used to end at -0.5, so a query that used the old bounds
    // would miss it.
    ASSERT_TRUE(Physics::raycast({x - 0.45f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, hit));
    EXPECT_EQ(hit.object, light);
}

// The floor a member stands on never stops a push; low or tilted still geometry beside it
// still does: a kerb below the capsule's core, a leaning wall and a raised slab. Each
// lane has a light member at rest and a heavy one walking into it from behind.
TEST_F(PhysicsTest, CrowdPushStopsAtLowAndTiltedGeometryButNotAtTheFloor) {
    struct Lane {
        const char* what;
        glm::vec3 size, at;
        float tilt; // degrees about z
        Object* light = nullptr;
        Object* heavy = nullptr;
    };
    // Kerb and slab both begin at x = 1.85 and are 0.45 high, lower than the 0.52 where the
    // straight part of the capsule starts. The leaning wall tilts its top toward the members.
    // Lanes are 8 apart in z, so they do not disturb each other.
    Lane lanes[] = {
        {"kerb", {0.3f, 0.45f, 4.f}, {2.f, 0.225f, -12.f}, 0.f},
        {"leaning wall", {0.3f, 2.f, 4.f}, {2.2f, 1.f, -4.f}, 15.f},
        {"slab", {4.f, 0.45f, 4.f}, {3.85f, 0.225f, 4.f}, 0.f},
        {"open floor", {0.f, 0.f, 0.f}, {0.f, 0.f, 12.f}, 0.f},
    };
    floor();
    for (Lane& l : lanes) {
        // A size of zero marks the lane without an obstacle.
        if (l.size.x > 0.f) {
            Object* obstacle = Object::create(l.what);
            obstacle->transform().setPosition(l.at);
            obstacle->transform().setRotation(glm::angleAxis(glm::radians(l.tilt), glm::vec3(0.f, 0.f, 1.f)));
            obstacle->addComponent<BoxCollider>()->setSize(l.size);
        }
        // The side of the light member is at 1.7, just short of the obstacle, and the heavy one
        // starts 0.1 clear of it.
        l.light = member("Light", {1.2f, 1.02f, l.at.z}, 60.f);
        l.heavy = member("Heavy", {0.1f, 1.02f, l.at.z}, 6000.f);
    }
    // Lets the capsules settle on the floor before the pushing begins.
    steps(2);
    for (int i = 0; i < 40; ++i) {
        // Only the heavy members are given a velocity, so the light ones move by being pushed. In
        // 40 steps the heavy one walks up to 2.4, to about 2.5, which puts a light one on open
        // floor near 3.5.
        for (Lane& l : lanes) l.heavy->getComponent<RigidBody>()->setVelocity({3.f, 0.f, 0.f});
        steps(1);
    }
    for (const Lane& l : lanes) {
        const float x = l.light->transform().position().x;
        // Held near where the obstacle begins instead of carried through it; on open floor
        // the same push carries it far.
        if (l.size.x > 0.f) EXPECT_LT(x, 1.8f) << l.what;
        else EXPECT_GT(x, 3.f) << l.what;
    }
}
