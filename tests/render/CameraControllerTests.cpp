/*
 * Runs a camera controller through real frames and checks where it puts the camera and its look-at
 * point. The fixture makes an avatar the main one, then activates a configured camera object; from
 * there a test dispatches a re-centre event, advances frames and compares positions. A re-centre
 * has to come first, as the camera does not follow before it. Story pans move the same look-at
 * point towards a focus object held in a singleton, so that shared target is cleared before and
 * after each test.
 */
#include "core/GameFixture.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"
#include "render/camera/CameraController.h"
#include "render/camera/CameraStoryTarget.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/PlayerUIManager.h"
#include "support/VecNear.h"

#include <cmath>

using testing_support::near;

namespace {
class CameraControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The story target lives in a singleton that outlasts the controller, so one left behind
        // would draw this test's camera away from the avatar.
        CameraStoryTarget::Instance().tempTarget.reset();
        manager = makeManager();
        player = addAvatar(manager, Camp::player, {2.f, 0.f, 3.f}, "Player");
        BattleTool::Instance().MainAvatar = player.get();
        eng::Object* o = eng::Object::create("Main Camera");
        // Kept inactive until the field of view, offset and yaw are set, so the controller first
        // becomes active with its final values.
        o->setActive(false);
        o->addComponent<eng::Camera>()->fieldOfView = 40.f;
        controller = o->addComponent<CameraController>();
        controller->cameraOffset = {0.f, 6.f, 8.f};
        controller->yAngle = 3.1415925f;
        o->setActive(true);
    }
    void TearDown() override {
        CameraStoryTarget::Instance().tempTarget.reset();
        GameFixture::TearDown();
    }
    eng::Transform& cam() { return controller->transform(); }
    // Takes effect within the call: tests read the new camera position straight afterwards,
    // without a frame in between.
    void refresh() { BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera); }
    // Frames of 0.02 s until the running pan is over; their number.
    int runPan() {
        int n = 0;
        // The cap of 500 frames, 10 s of game time, turns a pan that never ends into a failed
        // count instead of a hang. Frames run before the call are not counted.
        while (controller->tasks().running(controller->co_SmoothForces) && n < 500) {
            frames(1, 0.02);
            ++n;
        }
        return n;
    }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player;
    CameraController* controller = nullptr;
};
} // namespace

// The yaw turns the offset round the look-at point; it is reduced modulo 360 and read as radians.
TEST_F(CameraControllerTest, TheYawPlacesTheCameraRoundTheAvatar) {
    EXPECT_EQ(CameraController::Instance(), controller);
    EXPECT_FLOAT_EQ(controller->cameraFOV(), 40.f);
    struct Case {
        float yAngle;
        glm::vec3 offset;
    };
    // With offset (0, 6, 8) the expected result is (-sin(yaw) * 8, 6, -cos(yaw) * 8). 370 reduces
    // to 10 radians, about (4.35, 6, 6.71). -370 must reduce to -10, keeping its sign: 350 radians
    // would point elsewhere.
    const Case cases[] = {
        {0.f, {0.f, 6.f, -8.f}},
        {3.1415925f, {0.f, 6.f, 8.f}},
        {1.5707963f, {-8.f, 6.f, 0.f}},
        {370.f, {-std::sin(10.f) * 8.f, 6.f, -std::cos(10.f) * 8.f}},
        {-370.f, {std::sin(10.f) * 8.f, 6.f, -std::cos(10.f) * 8.f}},
    };
    for (const Case& c : cases) {
        controller->yAngle = c.yAngle;
        controller->UpdateCameraOffset();
        EXPECT_TRUE(near(controller->_cameraOffset, c.offset, 1e-4f)) << c.yAngle;
        refresh();
        EXPECT_TRUE(near(cam().position(), player->position() + c.offset, 1e-4f)) << c.yAngle;
        // The camera looks back along its offset, so its forward is the negated offset at unit
        // length.
        EXPECT_TRUE(near(cam().forward(), glm::normalize(-c.offset), 1e-4f)) << c.yAngle;
    }
}

TEST_F(CameraControllerTest, FollowsOnlyAfterARecentreAndStopsWhileLocked) {
    const glm::vec3 start = cam().position();
    frames(3);
    EXPECT_EQ(cam().position(), start) << "not following before the first re-centre";
    refresh();
    EXPECT_TRUE(controller->initOver);
    EXPECT_EQ(controller->lastTargetPos, player->position());

    player->setPosition({-4.f, 0.f, 1.f});
    frames(1);
    // Avatar (-4, 0, 1) plus the offset (0, 6, 8) that a yaw of pi gives.
    EXPECT_TRUE(near(cam().position(), glm::vec3(-4.f, 6.f, 9.f)));
    EXPECT_EQ(controller->tempTargetPos, player->position());

    auto& bus = BattleTool::Instance().m_IEventGroup;
    bus.Dispatch(AvatarBattleEventType::lockCamera);
    player->setPosition({5.f, 0.f, 5.f});
    // Changed while locked, together with the avatar's position, so the frames below show that
    // neither gets through.
    controller->yAngle = 0.f;
    frames(2);
    EXPECT_TRUE(near(cam().position(), glm::vec3(-4.f, 6.f, 9.f))) << "frozen";
    bus.Dispatch(AvatarBattleEventType::unlockCamera);
    frames(1);
    // Avatar (5, 0, 5) plus (0, 6, -8), the offset at yaw 0; no re-centre is needed after
    // unlocking.
    EXPECT_TRUE(near(cam().position(), glm::vec3(5.f, 6.f, -3.f))) << "following again, the new yaw at once";

    // Without a main avatar (or its agent) nothing moves the camera.
    BattleTool::Instance().MainAvatar.reset();
    const glm::vec3 kept = cam().position();
    refresh();
    frames(2);
    EXPECT_EQ(cam().position(), kept);
    // The avatar is main again, so the missing agent alone has to keep the camera still.
    BattleTool::Instance().MainAvatar = player.get();
    eng::Object::destroyImmediate(player->agent()->object());
    refresh();
    frames(1);
    EXPECT_EQ(cam().position(), kept);
}

TEST_F(CameraControllerTest, APanGlidesToAMovingEndPointAndEndsExactlyOnIt) {
    refresh();
    frames(1);
    const glm::vec3 from = controller->tempTargetPos;
    eng::Object* focus = eng::Object::create("Focus");
    focus->transform().setPosition({10.f, 0.f, -6.f});

    controller->SmoothForces(focus, false);
    EXPECT_EQ(CameraStoryTarget::Instance().tempTarget.get(), focus);
    EXPECT_EQ(controller->tempTargetPos, from) << "nothing of the time has passed yet";
    frames(2, 0.02);
    // Two of 50 steps cover 0.04 of the way: from (2, 0, 3) towards (10, 0, -6) that is (2.32, 0,
    // 2.64).
    EXPECT_TRUE(near(controller->tempTargetPos, from + (focus->transform().position() - from) * (2.f / 50.f), 1e-3f))
        << "each step covers the share of the time passed";
    focus->transform().setPosition({12.f, 0.f, -8.f}); // moves during the pan
    // Adds the two frames already run above, so 49 are left for the loop.
    const int waits = runPan() + 2;
    EXPECT_EQ(waits, 51) << "50 steps of 0.02 s to the end, then one more wait";
    EXPECT_EQ(controller->tempTargetPos, focus->transform().position());
    EXPECT_EQ(CameraStoryTarget::Instance().tempTarget.get(), focus) << "kept: the camera stays on the story's focus";
    frames(1);
    EXPECT_TRUE(near(cam().position(), focus->transform().position() + controller->_cameraOffset, 1e-4f));

    // The story target outlives the controller; a reset of the engine (a new run) drops it.
    eng::Object::destroyImmediate(controller->object());
    EXPECT_EQ(CameraStoryTarget::Instance().tempTarget.get(), focus);
    eng::Engine::reset();
    ASSERT_TRUE(eng::Engine::start(parts));
    // The singleton may not exist after the restart, which also passes; existing() is asked so
    // that the check copes with null.
    EXPECT_FALSE(CameraStoryTarget::existing() && CameraStoryTarget::existing()->tempTarget);
}

// A story that ends before its opening pan is over: the second pan starts where the first one
// stopped, ends on the avatar and hands the camera back to it.
TEST_F(CameraControllerTest, ASecondPanStartsWhereTheFirstStoppedAndCanHandTheCameraBack) {
    // The player panel's stamina pips hide during the story and show again once handed back.
    eng::Object* display = eng::Object::create("BattleUIRoot");
    // The root stays inactive throughout, so the pips are checked by activeSelf, their own flag,
    // which a parent's state does not change.
    display->setActive(false);
    auto* ui = display->addComponent<BattleUIManager>();
    auto* panel = eng::Object::create("PlayerPanel", display)->addComponent<PlayerUIManager>();
    eng::Object* pips = eng::Object::create("Pips", display);
    panel->psRoot = pips->addComponent<eng::ui::RectTransform>();
    ui->m_PlayerUIManager = panel;
    BattleUIManager::instance = ui;

    refresh();
    frames(1);
    eng::Object* focus = eng::Object::create("Focus");
    focus->transform().setPosition({10.f, 0.f, -6.f});
    controller->SmoothForces(focus, false);
    EXPECT_FALSE(pips->activeSelf());
    // A fifth of the one-second pan: the point is near (3.6, 0, 1.2), well clear of both ends, so
    // a second pan starting from either end would be noticed.
    frames(10, 0.02);
    const glm::vec3 stopped = controller->tempTargetPos;
    EXPECT_GT(glm::distance(stopped, player->position()), 0.5f);
    EXPECT_GT(glm::distance(stopped, focus->transform().position()), 0.5f);

    controller->SmoothForces(player->m_go.get(), true);
    EXPECT_EQ(controller->tempTargetPos, stopped) << "from where the first pan stopped";
    // Handing back happens when the pan ends, not when it is requested, so the pips are still
    // hidden here.
    EXPECT_FALSE(pips->activeSelf());
    runPan();
    EXPECT_EQ(controller->tempTargetPos, player->position());
    EXPECT_FALSE(CameraStoryTarget::Instance().tempTarget) << "following the avatar again";
    EXPECT_TRUE(pips->activeSelf());
    BattleUIManager::instance.reset();
    player->setPosition({0.f, 0.f, 0.f});
    frames(1);
    // With the avatar at the origin the camera's position is the bare offset, which shows that it
    // follows the avatar and no longer the focus.
    EXPECT_TRUE(near(cam().position(), controller->_cameraOffset));

    // A pan of no length snaps to its end and is over after one wait.
    controller->storySmoothMoveTime = 0.f;
    // The point reaches the focus during the call itself, yet the task still counts as running
    // until the next frame, hence one frame from runPan.
    controller->SmoothForces(focus, true);
    EXPECT_EQ(controller->tempTargetPos, focus->transform().position());
    EXPECT_EQ(runPan(), 1);
}
