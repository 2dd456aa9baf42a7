#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "core/GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/object/Template.h"
#include "render/camera/CameraController.h"

namespace {
// The first playable scene as the game starts it: the training ground, the player placed at its
// start with the fade-in, the dummy at its own.
class TrainingGroundTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        manager = makeManager();
        scene = eng::Templates::instantiate("Scenes/TrainingGround");
        ASSERT_NE(scene, nullptr);
        const glm::vec3 dummyStart = scene->findChild("DummyStart")->transform().position();
        manager->AddAvatar(GlobalValuePropertyConfig::config().playerRoomNpcID, [&](Avatar* a) {
            dummy = a;
            if (a) a->setPosition(dummyStart);
        });
        BattleTool::Instance().RefreshPlayer(scene->findChild("PlayerStart")->transform().position(),
                                             [&](Avatar* a) { player = a; });
        ASSERT_TRUE(player && dummy);
        for (int i = 0; i < 200 && !ExternalInput::Instance().enable; ++i) frames(1, 0.02); // the fade-in
        ASSERT_TRUE(ExternalInput::Instance().enable);
        frames(5, 0.02);
    }
    CameraController* controller() const { return CameraController::Instance(); }
    static glm::vec3 flat(glm::vec3 v) { return glm::vec3(v.x, 0.f, v.z); }

    BattleManager* manager = nullptr;
    eng::Object* scene = nullptr;
    Avatar* player = nullptr;
    Avatar* dummy = nullptr;
};
} // namespace

TEST_F(TrainingGroundTest, ThePlayerStandsFacingTheDummyUnderAFollowCameraAndAShadowingSun) {
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(eng::Camera::main(), controller()->m_camera.get());
    ASSERT_NE(eng::Light::main(), nullptr);
    EXPECT_TRUE(eng::Light::main()->shadows);
    EXPECT_TRUE(controller()->initOver);
    EXPECT_NEAR(player->position().y, -0.02f, 0.02f) << "on the floor";
    EXPECT_NEAR(dummy->position().y, -0.02f, 0.02f);
    const glm::vec3 cam = controller()->transform().position();
    EXPECT_NEAR(glm::distance(cam, player->position() + controller()->_cameraOffset), 0.f, 1e-3f);
    // The camera sees both: the dummy stands further up the screen.
    const glm::vec3 p = controller()->m_camera->worldToViewportPoint(player->position());
    const glm::vec3 d = controller()->m_camera->worldToViewportPoint(dummy->position());
    EXPECT_GT(p.z, 0.f);
    EXPECT_GT(d.y, p.y);
    EXPECT_GT(d.y, 0.f);
    EXPECT_LT(d.y, 1.f);
}

// The follow camera frames the player low, so what lies ahead is on screen: the player stands
// in the lower half and the monsters' starts, ahead of it, are in view below the top edge.
TEST_F(TrainingGroundTest, TheFollowCameraShowsTheGroundAheadOfThePlayer) {
    eng::Camera* cam = controller()->m_camera.get();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 body = cam->worldToViewportPoint(player->position() + glm::vec3(0.f, 0.9f, 0.f));
    EXPECT_LT(body.y, 0.47f) << "the player in the lower half";
    EXPECT_GT(body.y, 0.2f);
    for (const char* name : {"MonsterStart_0", "MonsterStart_1", "MonsterStart_2"}) {
        const glm::vec3 start = scene->findChild(name)->transform().position();
        const glm::vec3 head = cam->worldToViewportPoint(start + glm::vec3(0.f, 1.8f, 0.f));
        const glm::vec3 feet = cam->worldToViewportPoint(start);
        EXPECT_LT(head.y, 0.95f) << name << ": a monster standing there is seen whole";
        EXPECT_GT(feet.y, body.y) << name;
        EXPECT_GT(head.x, 0.f) << name;
        EXPECT_LT(head.x, 1.f) << name;
    }
}

// With W held the player runs up the screen, away from the camera, which follows; let go, it
// stops into its idle with a cross-fade.
TEST_F(TrainingGroundTest, HoldingWRunsAwayFromTheCameraAndLettingGoFadesIntoIdle) {
    const glm::vec3 away = glm::normalize(flat(controller()->m_camera->forward()));
    const glm::vec3 start = player->position();
    eng::Animator* anim = player->agent()->animator();
    eng::Input::injectKey(eng::Key::W, true);
    frames(30, 0.02);
    const glm::vec3 walked = player->position() - start;
    EXPECT_GT(glm::dot(walked, away), 1.f);
    EXPECT_LT(glm::length(walked - away * glm::dot(walked, away)), 0.05f) << "straight up the screen";
    EXPECT_GT(glm::dot(player->forward(), away), 0.99f);
    EXPECT_TRUE(anim->stateName() == "Run" || anim->stateName() == "Walk") << anim->stateName();
    // It follows the player as drawn, between the last two physics steps.
    EXPECT_LT(glm::distance(controller()->transform().position(), player->position() + controller()->_cameraOffset), 0.12f);

    eng::Input::injectKey(eng::Key::W, false);
    bool faded = false;
    for (int i = 0; i < 10; ++i) {
        frames(1, 0.02);
        faded = faded || (anim->stateName() == "Idle" && anim->isInTransition());
    }
    EXPECT_TRUE(faded);
    EXPECT_EQ(anim->stateName(), "Idle");
    const glm::vec3 stopped = player->position();
    frames(10, 0.02);
    EXPECT_LT(glm::distance(player->position(), stopped), 0.02f);
}

// A light attack swings the blade's ribbon into view: while the swing lasts the trail samples
// the blade, builds its ribbon, and the ribbon's bounds stand on screen, so it is drawn.
TEST_F(TrainingGroundTest, ALightAttackDrawsTheBladesRibbonOnScreen) {
    WeaponHandle* handle = player->agent()->weaponHandle();
    ASSERT_TRUE(handle && handle->weapon());
    auto* trail = handle->weapon()->object()->getComponent<MeleeWeaponTrail>();
    ASSERT_NE(trail, nullptr);
    eng::Camera* cam = controller()->m_camera.get();
    eng::Input::injectKey(eng::Key::LeftArrow, true);
    frames(1, 1.f / 60.f);
    eng::Input::injectKey(eng::Key::LeftArrow, false);
    int shown = 0;
    for (int i = 0; i < 45; ++i) {
        frames(1, 1.f / 60.f);
        eng::Object* ribbon = trail->trailObject();
        if (!ribbon || !ribbon->activeInHierarchy() || trail->trailMesh()->indices().empty()) continue;
        const eng::Bounds b = ribbon->getComponent<eng::MeshRenderer>()->worldBounds();
        ASSERT_FALSE(b.empty);
        const glm::vec3 v = cam->worldToViewportPoint(b.center());
        if (v.z > 0.f && v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f) ++shown;
    }
    EXPECT_GE(shown, 5) << "frames with the ribbon on screen";
}
