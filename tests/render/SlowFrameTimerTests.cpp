/*
 * Runs four timed view effects at a low frame rate and checks that each one reaches its exact end
 * state on time. The fixture resets the shared area list and story target around each test, then
 * builds a battle manager and a main avatar. Small builders supply the camera, trail and
 * character, and the test hands a table of start actions and end conditions to one shared check.
 */
#include "AreaSetup.h"
#include "core/GameFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "render/area/VirtualArea_PostProcess.h"
#include "render/area/VirtualArea_PostProcessManager.h"
#include "render/camera/CameraController.h"
#include "render/camera/CameraStoryTarget.h"
#include "render/slash/SlashRender.h"
#include "render/trail/TrailTool.h"
#include "support/SlowFrames.h"

namespace {
class SlowFrameTimerTest : public GameFixture {
protected:
    // The area list and story target are singletons that outlive a test, so both are emptied
    // before anything new is built on them.
    void SetUp() override {
        GameFixture::SetUp();
        VirtualArea_PostProcessManager::Instance().Clear();
        CameraStoryTarget::Instance().tempTarget.reset();
        manager = makeManager();
        player = addAvatar(manager, Camp::player, {2.f, 0.f, 3.f}, "Player");
        BattleTool::Instance().MainAvatar = player.get();
    }
    // The story target is dropped before the base fixture tears down, and the areas are cleared
    // only after it.
    void TearDown() override {
        CameraStoryTarget::Instance().tempTarget.reset();
        GameFixture::TearDown();
        VirtualArea_PostProcessManager::Instance().Clear();
    }
    CameraController* controller() {
        eng::Object* o = eng::Object::create("Main Camera");
        // The object stays inactive until the offset is set, so the controller never becomes
        // active without it.
        o->setActive(false);
        o->addComponent<eng::Camera>();
        auto* c = o->addComponent<CameraController>();
        c->cameraOffset = {0.f, 6.f, 8.f};
        o->setActive(true);
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::RefreshMainCamera);
        return c;
    }
    // A trail between the two ends of a rod, shown.
    TrailTool* trail() {
        eng::Object* rod = eng::Object::create("Rod");
        eng::Object* top = eng::Object::create("Top", rod);
        // The rod itself is the lower end, which gives a strip 0.6 high.
        top->transform().setLocalPosition({0.f, 0.6f, 0.f});
        eng::Object* o = eng::Object::create("Trail");
        o->setActive(false);
        auto* t = o->addComponent<TrailTool>();
        t->beginePos1 = top;
        t->beginePos2 = rod;
        o->setActive(true);
        t->SwitchState(true);
        return t;
    }
    // A character with a capsule and a skinned renderer, which carries the slash light.
    static eng::MeshRenderer* character(eng::Object*& out) {
        // The caller gets the root through the parameter, to aim the slash at, and the renderer as
        // the result, to read its material.
        out = eng::Object::create("Monster");
        out->addComponent<eng::CapsuleCollider>();
        auto* r = eng::Object::create("Body", out)->addComponent<eng::SkinnedMeshRenderer>();
        r->setSharedMaterial(std::make_shared<eng::Material>(eng::Shader::find("Avatar"), "skin"));
        return r;
    }

    BattleManager* manager = nullptr;
    eng::Ref<Avatar> player;
};
} // namespace

// At five frames a second the story pan, the trail's fade, the slash light's fade and an area's
// glide each end within a frame of their length (counting 0.02 s a wait, each took ten times as
// long).
TEST_F(SlowFrameTimerTest, TheViewsTimersHoldTheirLengthAtFiveFramesASecond) {
    using testing_support::TimedCase;
    CameraController* camera = controller();
    // The pan's expected length is read from this field, so its value is pinned first: 1 s is five
    // frames of 0.2 s.
    ASSERT_FLOAT_EQ(camera->storySmoothMoveTime, 1.f);
    eng::Object* focus = eng::Object::create("Focus");
    focus->transform().setPosition({10.f, 0.f, -6.f});
    TrailTool* strip = trail();
    eng::Object* monster = nullptr;
    eng::MeshRenderer* body = character(monster);
    eng::Object* blow = eng::Object::create("Blow");
    VirtualArea_PostProcess* covered = makeArea("Covered", {0.f, 0.f, 0.f}, 10.f);
    VirtualArea_PostProcess* top = makeArea("Top", {4.f, 0.f, 2.f}, 30.f);
    // Each row gives a name, a length in seconds, the start action and the end condition. The
    // slash light's length is a 0.2 s hold plus ten steps of 0.02 s from 100 down to 0. Its
    // condition fetches the material anew on each call because AddSlash gives the renderer its own
    // instance, so a pointer taken earlier would miss the fade.
    testing_support::expectEachEndsWithinAFrame({
        {"the story pan reaches its end", camera->storySmoothMoveTime, [&] { camera->SmoothForces(focus, false); },
         [&] { return camera->tempTargetPos == focus->transform().position(); }},
        {"the trail fades and hides", 0.4, [&] { strip->FadeTrailEffect(); },
         [&] { return !strip->m_meshRender->enabled(); }},
        {"the slash light holds, then fades to nothing", 0.2 + 0.2,
         [&] { SlashRender::AddSlash(monster, blow->transform()); },
         [&] { return body->sharedMaterial()->getFloat("slashColorPow") == 0.f; }},
        {"an area glides back from the one taken off", 0.4,
         [&] { top->setEnabled(false); }, [&] { return covered->range == 10.f && covered->Pos() == glm::vec3(0.f); }},
    });
}
