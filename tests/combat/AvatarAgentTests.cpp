/*
 * Drives a player avatar's agent directly and reads back what each call leaves in the stored
 * velocity and heading, the animator, the body, the materials and the position trail. Each test
 * starts from the avatar that SetUp stands on a floor, and time passes only when a test runs
 * frames, mostly of 0.02 s, so the expected step counts follow from that length. A turn shows in
 * two places: the stored heading changes inside the call, while the transform may follow only once
 * a frame has run. Fades and shakes run over frames too, and the tests judge their progress by the
 * avatar's first material.
 */
#include "AgentFixture.h"
#include "core/input/ExternalInput.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/physics/SphereCollider.h"

#include <string>

using KernoAgentSpace::KernoAvatarAgent;

namespace {
class AvatarAgentTest : public AgentFixture {
protected:
    // The base SetUp has to run first, because it loads the value table and makes the manager that
    // standingPlayer spawns through. The assertion comes before the agent is fetched, so a player
    // that could not be made ends the test here instead of being dereferenced.
    void SetUp() override {
        AgentFixture::SetUp();
        avatar = standingPlayer();
        ASSERT_NE(avatar, nullptr);
        agent = avatar->agent();
    }
    // This is the velocity the agent has asked for, not the rigid body's own, so it can be checked
    // right after a call without a frame in between.
    glm::vec3 storedVelocity() const { return agent->m_physics->velocity; }
    // The stored heading changes as soon as a move or turn is accepted. Compare it with
    // transform().forward() to tell a turn that is pending from one already applied.
    glm::vec3 facing() const { return agent->m_physics->m_orientations; }
    eng::Animator& anim() const { return *agent->animator(); }
    // The first material's float after each rendered frame of 0.02 s, while it keeps changing.
    std::vector<float> floatsOverFrames(const char* name, int maxFrames) {
        // The starting value is stored first, so the size is one more than the number of changes
        // seen, and back() is the value the run ended on.
        std::vector<float> seen;
        eng::Material* m = materialsOf(*agent).front();
        seen.push_back(m->getFloat(name));
        // The loop runs all maxFrames even after the value has settled, and repeats add nothing.
        // With 80 frames a caller sees the state 1.6 s later, however short the fade was.
        for (int i = 0; i < maxFrames; ++i) {
            frames(1, 0.02);
            if (m->getFloat(name) != seen.back()) seen.push_back(m->getFloat(name));
        }
        return seen;
    }

    Avatar* avatar = nullptr;
    KernoAvatarAgent* agent = nullptr;
};
} // namespace

// A screen input becomes a ground direction through the main camera's right and up vectors,
// both flattened: up on the screen is away from a camera that looks down at the avatar.
TEST_F(AvatarAgentTest, MovingFollowsTheCamerasFlattenedRightAndUp) {
    // A row gives the camera's name and pose, the screen input, and the expected ground direction,
    // which is of unit length or zero. The name "none" means that no camera is made and the pose
    // is unused.
    struct Case {
        const char* camera;
        glm::vec3 pos, dir, up;
        glm::vec2 input;
        glm::vec3 way;
    };
    const glm::vec3 worldUp(0.f, 1.f, 0.f);
    // Without a camera, screen x maps to world x and screen y to world z. The camera behind on +z
    // has the up vector (0, 0.71, -0.71); flattened and brought back to length 1 it is (0, 0, -1),
    // and its right is (-1, 0, 0). Input (0.6, 0.8) therefore gives 0.6 * (-1, 0, 0) + 0.8 * (0,
    // 0, -1) = (-0.6, 0, -0.8).
    const Case cases[] = {
        {"none", {}, {}, {}, {0.f, 1.f}, {0.f, 0.f, 1.f}},
        {"none", {}, {}, {}, {1.f, 0.f}, {1.f, 0.f, 0.f}},
        {"straight down", {0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 1.f}, {0.f, 0.f, 1.f}},
        {"straight down", {0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f}, {1.f, 0.f, 0.f}},
        {"behind on +z", {0.f, 6.f, 6.f}, {0.f, -1.f, -1.f}, worldUp, {0.f, 1.f}, {0.f, 0.f, -1.f}},
        {"behind on +z", {0.f, 6.f, 6.f}, {0.f, -1.f, -1.f}, worldUp, {1.f, 0.f}, {-1.f, 0.f, 0.f}},
        {"behind on +z", {0.f, 6.f, 6.f}, {0.f, -1.f, -1.f}, worldUp, {0.6f, 0.8f}, {-0.6f, 0.f, -0.8f}},
        // A level camera's up has no ground part: only the sideways input moves.
        {"level", {0.f, 1.f, -5.f}, {0.f, 0.f, 1.f}, worldUp, {0.f, 1.f}, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        eng::Camera* cam = std::string(c.camera) == "none" ? nullptr : camera(c.pos, c.dir, c.up);
        const std::string what = std::string(c.camera) + " " + std::to_string(c.input.x) + "," + std::to_string(c.input.y);
        EXPECT_TRUE(near(agent->TransformCameraInputToWorld(c.input), c.way, 1e-4f)) << what;
        agent->Move(c.input, 4.f);
        EXPECT_TRUE(near(storedVelocity(), c.way * 4.f, 1e-3f)) << what;
        // A zero direction gives nothing to face, so the heading is checked only for rows that
        // move.
        if (c.way != glm::vec3(0.f)) {
            EXPECT_TRUE(near(facing(), c.way, 1e-4f)) << what;
            frames(1, 0.02);
            EXPECT_TRUE(near(agent->transform().forward(), c.way, 1e-3f)) << what << ": turned late in the frame";
        }
        agent->Stop();
        // The camera is destroyed at once because no frame runs before the next row, which must
        // find either its own camera or none.
        if (cam) eng::Object::destroyImmediate(cam->object());
    }
}

TEST_F(AvatarAgentTest, TheMoveFormsSetVelocityAndFacingOnTheGroundPlane) {
    // Facing +x is a known start for the first two rows, which must leave the heading as it was.
    agent->Move(glm::vec3(1.f, 0.f, 0.f), 1.f);
    frames(1, 0.02); // facing +x
    // The rows run in order with no reset between them, so an expected heading may come from an
    // earlier row: "stop" keeps the -x that "strafe" set. Reordering them changes the expected
    // values.
    struct Case {
        const char* what;
        std::function<void()> call;
        glm::vec3 velocity, facing;
    };
    // The form with a single vector reverses it and drops its height without scaling: (1, 2, 3)
    // becomes (-1, 0, -3). "toward" flattens (0, 5, 2), brings it to length 1 and multiplies by 3,
    // giving (0, 0, 3). "strafe" takes the heading first and the travel second, so (0, 1, -2) at
    // speed 2 gives (0, 0, -2) while the avatar faces -x.
    const Case cases[] = {
        {"zero input", [&] { agent->Move(glm::vec2(0.f), 4.f); }, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
        {"knock-back", [&] { agent->Move(glm::vec3(1.f, 2.f, 3.f)); }, {-1.f, 0.f, -3.f}, {1.f, 0.f, 0.f}},
        {"toward", [&] { agent->Move(glm::vec3(0.f, 5.f, 2.f), 3.f); }, {0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}},
        {"strafe", [&] { agent->Move(glm::vec3(-1.f, 0.f, 0.f), glm::vec3(0.f, 1.f, -2.f), 2.f); }, {0.f, 0.f, -2.f}, {-1.f, 0.f, 0.f}},
        {"stop", [&] { agent->Stop(); }, {0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(near(storedVelocity(), c.velocity, 1e-4f)) << c.what;
        EXPECT_TRUE(near(facing(), c.facing, 1e-4f)) << c.what;
    }
    // One frame lets the transform catch up with the stored -x heading before the avatar's forward
    // is compared with it.
    frames(1, 0.02);
    agent->SetVelocity(2.5f);
    EXPECT_TRUE(near(storedVelocity(), agent->GetAvatarForward() * 2.5f)) << "along the facing";
    EXPECT_TRUE(near(agent->GetAvatarForward(), {-1.f, 0.f, 0.f}, 1e-3f));
}

TEST_F(AvatarAgentTest, TurningAtOnceOrLateAndSmallInputsIgnored) {
    const glm::vec3 before = agent->transform().forward();
    // The input is too short to count as a direction, so neither the transform nor the stored
    // heading moves, even though the flag asks for a turn at once.
    agent->Rotation(glm::vec2(0.07f, 0.07f), true); // length 0.099
    EXPECT_TRUE(near(agent->transform().forward(), before));
    EXPECT_TRUE(near(facing(), before));

    // The flag chooses when the transform turns: true does it inside the call, false only stores
    // the heading and leaves the transform until a frame runs.
    agent->Rotation(glm::vec2(1.f, 0.f), true);
    EXPECT_TRUE(near(agent->transform().forward(), {1.f, 0.f, 0.f}, 1e-4f)) << "at once";
    agent->Rotation(glm::vec2(0.f, -1.f), false);
    EXPECT_TRUE(near(agent->transform().forward(), {1.f, 0.f, 0.f}, 1e-4f));
    EXPECT_TRUE(near(facing(), {0.f, 0.f, -1.f}));
    frames(1, 0.02);
    EXPECT_TRUE(near(agent->transform().forward(), {0.f, 0.f, -1.f}, 1e-4f)) << "late in the frame";

    // Looking at a point above the ground turns only about the vertical, late.
    const glm::vec3 p = agent->transform().position();
    // The offset (-3, 5, 0) loses its height and leaves -x as the heading. Unlike in Rotation, the
    // true passed here does not turn the transform at once, as the next check shows.
    agent->LookAt(p + glm::vec3(-3.f, 5.f, 0.f), true);
    EXPECT_TRUE(near(agent->transform().forward(), {0.f, 0.f, -1.f}, 1e-4f));
    frames(1, 0.02);
    EXPECT_TRUE(near(agent->transform().forward(), {-1.f, 0.f, 0.f}, 1e-4f));
}

TEST_F(AvatarAgentTest, PlayClipPlaysAtOnceWithoutAFadeAndCrossFadesByTheTargetsLength) {
    // The arm bone serves as a probe: its local rotation changes only if the new pose has really
    // been evaluated.
    eng::Object* arm = agent->object()->findDescendant("ArmR");
    ASSERT_NE(arm, nullptr);
    // Half speed is set beforehand so that the reset to 1 by a clip without a fade can be seen.
    agent->PlayClipScale(0.5f);
    EXPECT_FLOAT_EQ(anim().speed(), 0.5f);

    // No fade: speed back to 1, the state from its start, the pose at once.
    const glm::quat idleArm = arm->transform().localRotation();
    agent->PlayClip("Attack1", 0.f);
    EXPECT_FLOAT_EQ(agent->clipScale(), 1.f);
    EXPECT_EQ(anim().stateName(), "Attack1");
    EXPECT_FALSE(anim().isInTransition());
    EXPECT_NE(arm->transform().localRotation(), idleArm) << "evaluated in this frame";

    // The smallest fade cross-fades and leaves the speed as the speed buffer set it.
    agent->PlayClipScale(0.5f);
    agent->PlayClip("Idle", 0.0001f);
    EXPECT_TRUE(anim().isInTransition());
    EXPECT_FLOAT_EQ(anim().speed(), 0.5f);

    // A fade of 0.5 lasts half the target's length: half of that gives half the weight.
    agent->PlayClipScale(1.f);
    // Starting Attack2 without a fade puts the animator in a plain state, so the transition
    // measured next is the one to Run.
    agent->PlayClip("Attack2", 0.f);
    agent->PlayClip("Run", 0.5f);
    const float run = anim().stateLength("Run");
    ASSERT_GT(run, 0.f);
    // For a Run of 0.8 s the fade lasts 0.4 s, so 0.2 s gives a weight of 0.5. The second step
    // adds the other quarter of the length and 1 ms more, so that rounding cannot leave the fade
    // just short of its end.
    frames(1, run * 0.25f);
    EXPECT_NEAR(anim().transitionWeight(), 0.5f, 1e-3f);
    frames(1, run * 0.25f + 0.001f);
    EXPECT_FALSE(anim().isInTransition());

    // The number here is a normalized start time and not a fade: 0.5 begins Walk halfway through,
    // and it can be read back before any frame runs.
    agent->PlayClipAt("Walk", 0.5f);
    EXPECT_EQ(anim().stateName(), "Walk");
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 0.5f);
}

// With root motion the animation moves the avatar: its body turns kinematic and pushes what
// stands in the way; switching it off hands the body back to physics.
TEST_F(AvatarAgentTest, RootMotionMovesTheBodyWhileItIsOn) {
    eng::RigidBody& body = *agent->m_physics->m_rigid.get();
    // A move at speed 0 only turns the avatar. Facing +z makes the clip's forward travel show up
    // in z alone.
    agent->Move(glm::vec3(0.f, 0.f, 1.f), 0.f);
    frames(1, 0.02);
    const glm::vec3 start = agent->transform().position();
    // A crate just in front of the avatar's capsule.
    eng::Object* crate = eng::Object::create("Crate");
    // The crate is 0.6 m deep, so its near face lies 0.75 - 0.3 = 0.45 m ahead of the avatar's
    // centre. A travel of 0.7 m therefore pushes it by about 0.25 m plus the capsule's radius.
    crate->transform().setPosition(start + glm::vec3(0.f, 0.3f, 0.75f));
    crate->addComponent<eng::BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
    crate->addComponent<eng::RigidBody>()->setMass(5.f);
    // The crate gets 0.2 s to settle, so that its own landing is not counted as a push.
    frames(10, 0.02);
    const float crateStart = crate->transform().position().z;

    agent->ifApplyRootMotion(true);
    EXPECT_TRUE(agent->ifApplyRootMotion());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.velocity(), glm::vec3(0.f));
    agent->PlayClip("Attack3", 0.f); // travels 0.7 m
    // These 45 frames last 0.9 s, enough for the clip's whole travel.
    frames(45, 0.02);
    const glm::vec3 moved = agent->transform().position() - start;
    EXPECT_NEAR(moved.z, 0.7f, 0.03f);
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_GT(crate->transform().position().z, crateStart + 0.3f) << "the body pushed the crate";

    agent->ifApplyRootMotion(false);
    EXPECT_FALSE(body.isKinematic());

    // Locked, only the animator's switch changes.
    agent->m_physics->SetPhysicsLockState(true);
    agent->ifApplyRootMotion(true);
    EXPECT_TRUE(anim().applyRootMotion());
    // Without the lock this call would hand the body back to physics, as above. While the lock
    // holds, the body must stay kinematic.
    agent->ifApplyRootMotion(false);
    EXPECT_TRUE(body.isKinematic()) << "still held by the lock";
}

// A wall stops the animation's travel: the capsule halts at its face instead of passing into it.
TEST_F(AvatarAgentTest, RootMotionStopsAtAWall) {
    agent->Move(glm::vec3(0.f, 0.f, 1.f), 0.f);
    frames(1, 0.02);
    const glm::vec3 start = agent->transform().position();
    const float radius = agent->m_physics->m_collider->radius();
    eng::Object* wall = eng::Object::create("Wall");
    // The centre is placed at the radius, plus the gap of 0.3 m, plus half the wall's thickness,
    // which leaves exactly 0.3 m between the capsule and the near face.
    wall->transform().setPosition(start + glm::vec3(0.f, 1.f, radius + 0.3f + 0.15f));
    wall->addComponent<eng::BoxCollider>()->setSize({4.f, 2.f, 0.3f});
    frames(2, 0.02);

    agent->ifApplyRootMotion(true);
    agent->PlayClip("Attack3", 0.f); // would travel 0.7 m
    frames(45, 0.02);
    const glm::vec3 moved = agent->transform().position() - start;
    // The two bounds belong together: the lower one shows that root motion still moves the avatar,
    // the upper one that the remaining 0.4 m or so is cut off at the wall.
    EXPECT_GT(moved.z, 0.2f) << "it travels up to the wall";
    EXPECT_LT(moved.z, 0.3f + 1e-3f) << "and no further";
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    agent->ifApplyRootMotion(false);
}

// At frames of 0.02 s: 1.0, 0.98, ... 0.02 and, at 1 s, 0.
TEST_F(AvatarAgentTest, AOneSecondFadeOutStepsDownToNothingAndStaysLocked) {
    agent->BeginAvatarFadeOut(1.f);
    EXPECT_TRUE(agent->physicsLocked());
    eng::Material* m = materialsOf(*agent).front();
    EXPECT_TRUE(m->isKeywordEnabled("_CLIP_FADE"));
    std::vector<float> amounts = floatsOverFrames("fadeBlockRange", 80);
    // The starting value and 50 steps of 0.02 make 51 entries, with entry k equal to 1 - 0.02 * k.
    // The 30 frames left over stay at 0 and add none.
    ASSERT_EQ(amounts.size(), 51u);
    EXPECT_FLOAT_EQ(amounts.front(), 1.f);
    EXPECT_NEAR(amounts[1], 0.98f, 1e-5f);
    EXPECT_NEAR(amounts[49], 0.02f, 1e-5f);
    EXPECT_EQ(amounts.back(), 0.f);
    EXPECT_TRUE(agent->physicsLocked());
    // The keyword and the lock outlast a fade-out, whereas a fade-in clears both when it ends.
    EXPECT_TRUE(m->isKeywordEnabled("_CLIP_FADE"));
}

TEST_F(AvatarAgentTest, TheDeathOnTheAgentsGroupFadesTheModelOut) {
    // The event goes out on the agent's own group and the avatar's state is not touched, so the
    // fade must come from the agent's reaction to the event.
    agent->m_eventGroup.Dispatch(AvatarBattleEventType::avatarDead);
    EXPECT_TRUE(agent->physicsLocked());
    EXPECT_EQ(floatsOverFrames("fadeBlockRange", 80).back(), 0.f);
}

TEST_F(AvatarAgentTest, FadingInHoldsInputAndBodyUntilTheEnd) {
    // The input object is shared, so it is switched on first to make sure that the fade is what
    // switches it off.
    auto& input = ExternalInput::Instance();
    input.enable = true;
    agent->DoAvatarFadeIn(0.01f); // less than one step: over after one
    EXPECT_FALSE(input.enable);
    frames(1, 0.02);
    EXPECT_TRUE(input.enable);
    EXPECT_FALSE(agent->physicsLocked());
    eng::Material* m = materialsOf(*agent).front();
    EXPECT_FALSE(m->isKeywordEnabled("_CLIP_FADE"));
    EXPECT_EQ(m->getFloat("fadeBlockRange"), 1.f);

    agent->DoAvatarFadeIn(0.2f);
    EXPECT_FALSE(input.enable);
    EXPECT_TRUE(agent->physicsLocked());
    std::vector<float> amounts = floatsOverFrames("fadeBlockRange", 30);
    // A fade of 0.2 s takes ten steps of 0.02 s, each adding 0.1, and the starting 0 makes eleven
    // entries.
    ASSERT_EQ(amounts.size(), 11u); // hidden, then 0.1 .. 0.9, then shown
    EXPECT_NEAR(amounts[0], 0.f, 1e-5f);
    EXPECT_NEAR(amounts[1], 0.1f, 1e-5f);
    EXPECT_EQ(amounts.back(), 1.f);
    EXPECT_TRUE(input.enable);
    EXPECT_FALSE(agent->physicsLocked());
    EXPECT_FALSE(m->isKeywordEnabled("_CLIP_FADE"));
}

// A shake stops the agent's fades, but one that was fading the avatar in still gives back the
// body and the input it held, and shows the model.
TEST_F(AvatarAgentTest, AShakeDuringAFadeInStillReleasesTheBodyAndTheInput) {
    auto& input = ExternalInput::Instance();
    agent->DoAvatarFadeIn(1.f);
    // Five frames are a tenth of the fade, so input is still held when the shake begins, and the
    // assertion makes sure of it.
    frames(5, 0.02);
    ASSERT_FALSE(input.enable);
    // The release happens inside this call: no frame runs before the checks that follow.
    agent->BeginShake({1.f, 0.f, 0.f});
    EXPECT_TRUE(input.enable);
    EXPECT_FALSE(agent->physicsLocked());
    eng::Material* m = materialsOf(*agent).front();
    EXPECT_FALSE(m->isKeywordEnabled("_CLIP_FADE"));
    EXPECT_EQ(m->getFloat("fadeBlockRange"), 1.f);
    frames(60, 0.02);
    EXPECT_EQ(m->getFloat("fadeBlockRange"), 1.f) << "the fade does not come back";
}

TEST_F(AvatarAgentTest, AShakesRangeFallsOverItsTimeThenItSwitchesOff) {
    const auto& settings = GloableMaterialSettingConfig::config();
    // The step counts and the fraction 0.34 / 0.35 below hold only for this shake time, so it is
    // checked first.
    ASSERT_FLOAT_EQ(settings.shakeTime, 0.35f);
    // The direction has length 2 and is stored with length 1. The fourth component of the same
    // vector carries the phase, which starts at 0.
    agent->BeginShake({0.f, 0.f, 2.f});
    eng::Material* m = materialsOf(*agent).front();
    EXPECT_TRUE(m->isKeywordEnabled("VERTEX_MOTION"));
    EXPECT_EQ(m->getVector("_vertexMotionDir"), glm::vec4(0.f, 0.f, 1.f, 0.f));
    std::vector<float> ranges{m->getFloat("_vertexMotionRange")};
    std::vector<float> phases{m->getVector("_vertexMotionDir").w};
    // The limit of 40 frames keeps the loop finite should the keyword never go off.
    for (int i = 0; i < 40 && m->isKeywordEnabled("VERTEX_MOTION"); ++i) {
        frames(1, 0.02);
        ranges.push_back(m->getFloat("_vertexMotionRange"));
        phases.push_back(m->getVector("_vertexMotionDir").w);
    }
    EXPECT_FALSE(m->isKeywordEnabled("VERTEX_MOTION"));
    // Steps at 0, 0.02, ... 0.34 s, the range falling by the time passed; over at 0.36 s.
    ASSERT_EQ(ranges.size(), 19u);
    EXPECT_FLOAT_EQ(ranges.front(), settings.shakeRange);
    // Entry 17 is read after 17 frames, at 0.34 s, when 1 - 0.34 / 0.35, or about 0.029 of the
    // range, is left. Entry 18 is the final 0.
    EXPECT_NEAR(ranges[17], settings.shakeRange * (1.f - 0.34f / 0.35f), 1e-5f);
    EXPECT_EQ(ranges.back(), 0.f);
    // The phase grows by the frequency setting once per step and is not scaled by the frame time.
    EXPECT_FLOAT_EQ(phases[17], settings.shakeFrequence * 17.f);

    agent->BeginShake({1.f, 0.f, 0.f});
    frames(3, 0.02);
    // Ending a shake early only switches the keyword off. After 0.06 s about 0.83 of the range is
    // left, and it stays in the material.
    agent->EndShake();
    EXPECT_FALSE(m->isKeywordEnabled("VERTEX_MOTION"));
    const float left = m->getFloat("_vertexMotionRange");
    EXPECT_GT(left, 0.f) << "the range is left as it was";
    // These 0.4 s are longer than a whole shake, so a task that was still running would have
    // changed the range.
    frames(20, 0.02);
    EXPECT_EQ(m->getFloat("_vertexMotionRange"), left) << "the shake task is gone";
}

TEST_F(AvatarAgentTest, ThePositionTrailFillsWhileStandingThenTakesOnlyLongSteps) {
    agent->object()->setActive(false);
    agent->object()->setActive(true); // enabling empties the trail
    EXPECT_TRUE(agent->positionBuffer.empty());
    const glm::vec3 p = agent->transform().position();
    // While the trail is short, a point is added every frame whatever the distance, so the sizes
    // run 1, 2, 3, 4, 5, 5, 5.
    for (int i = 1; i <= 7; ++i) {
        frames(1, 0.02);
        EXPECT_EQ(agent->positionBuffer.size(), static_cast<size_t>(std::min(i, 5)));
    }
    for (const glm::vec3& q : agent->positionBuffer) EXPECT_TRUE(near(q, p, 1e-3f));
    EXPECT_TRUE(agent->posBufferEnable());

    agent->SetPosition(p + glm::vec3(1.5f, 0.f, 0.f));
    // SetPosition leaves three points, so two more frames are needed to fill the trail before the
    // distance rule can be tried.
    EXPECT_EQ(agent->positionBuffer.size(), 3u);
    frames(2, 0.02);
    ASSERT_EQ(agent->positionBuffer.size(), 5u);
    // The transform is moved directly because SetPosition would change the trail itself. The step
    // from 1.5 to 1.9 is only 0.4 m.
    agent->transform().setPosition(p + glm::vec3(1.9f, 0.f, 0.f)); // less than 2 m from the last point
    frames(1, 0.02);
    EXPECT_EQ(agent->positionBuffer.size(), 5u);
    EXPECT_TRUE(near(agent->positionBuffer.back(), p + glm::vec3(1.5f, 0.f, 0.f), 0.01f));
    // From 1.5 to 4 is 2.5 m, which is enough for a new point. The size stays at five, so an
    // earlier point makes room for it.
    agent->transform().setPosition(p + glm::vec3(4.f, 0.f, 0.f));
    frames(1, 0.02);
    EXPECT_EQ(agent->positionBuffer.size(), 5u);
    EXPECT_TRUE(near(agent->positionBuffer.back(), p + glm::vec3(4.f, 0.f, 0.f), 0.01f));

    agent->m_physics->SetPhysicsLockState(true);
    // A jump of 5 m would be recorded if the body were not locked.
    agent->transform().setPosition(p + glm::vec3(9.f, 0.f, 0.f));
    frames(1, 0.02);
    EXPECT_TRUE(near(agent->positionBuffer.back(), p + glm::vec3(4.f, 0.f, 0.f), 0.01f)) << "locked: no trail";
}

TEST_F(AvatarAgentTest, OnlyThePlayersAgentPublishesTheCullTarget) {
    // Earlier frames may already have published the value, so it is cleared to let the next check
    // speak for one frame alone.
    eng::ShaderGlobals::clear();
    Avatar* dummy = this->dummy({3.f, 0.f, 0.f});
    ASSERT_NE(dummy, nullptr);
    // The camp decides who publishes, not the row id: the same avatar stops as an Enemy and starts
    // again as the player, with the dummy present all along.
    avatar->SetObjectCamp(Camp::Enemy);
    frames(1, 0.02);
    EXPECT_FALSE(eng::ShaderGlobals::has("cullTargetPosWS"));
    avatar->SetObjectCamp(Camp::player);
    frames(1, 0.02);
    EXPECT_EQ(eng::ShaderGlobals::getVector("cullTargetPosWS"), glm::vec4(avatar->position() + glm::vec3(0.f, 1.f, 0.f), 0.f));
    EXPECT_FLOAT_EQ(agent->avatarRange(), agent->unscaleAvatarBodyRange);
}
