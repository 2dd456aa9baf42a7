/*
 * Checks a stack of sphere-shaped areas whose top one is published as (x, y, z, radius) to the
 * battle manager and to the shader vector, and the screen effect that reads it. AreaStackTest
 * compares the published numbers while areas are added, disabled, destroyed and cleared.
 * AreaEffectTest draws a floor and reads its pixels to see what the same sphere does on screen.
 * The stack and the effect's on/off table outlive a single test, so both fixtures reset them
 * before and after. Glides and closings advance as frames are stepped, so the number and length of
 * the frames are part of what each test expects.
 */
#include "AreaSetup.h"
#include "combat/battle/BattleManager.h"
#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "render/area/VirtualArea_PostProcess.h"
#include "render/area/VirtualArea_PostProcessManager.h"
#include "render/postprocess/CustomPostProcessFeature.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/BattleSetup.h"

#include <string>
#include <vector>

namespace {
VirtualArea_PostProcessManager& areas() { return VirtualArea_PostProcessManager::Instance(); }
// Looks the name up with find, because operator[] would insert an entry just by asking. A missing
// entry counts as off, which is the state after resetAreas.
bool effectOn() {
    auto& dic = CustomPostProcessPass::cPostProcessStateDic;
    auto it = dic.find("VirtualAreaPostProcess");
    return it != dic.end() && it->second;
}
glm::vec4 shaderInfo() { return eng::ShaderGlobals::getVector("VirtualAreaInfo"); }

// The stack is process-wide: every test starts from an empty one.
void resetAreas() {
    areas().Clear();
    // Zero stands for no glide. Tests that expect none compare the id with it, so an id left by an
    // earlier test would make them fail.
    areas().smoothCoro = 0;
    CustomPostProcessPass::cPostProcessStateDic.clear();
}

class AreaStackTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetAreas();
        eng::ShaderGlobals::clear();
        // Areas copy their sphere into this manager and their glides run among its tasks, so it
        // has to exist before the first makeArea.
        manager = eng::Object::create("BattleManager")->addComponent<BattleManager>();
    }
    void TearDown() override {
        // The engine goes down first: areas that leave the stack on the way can still change it
        // and the effect switch, and the reset then wipes that too.
        EngineFixture::TearDown();
        resetAreas();
    }
    BattleManager* manager = nullptr;
};
} // namespace

TEST_F(AreaStackTest, ACoveredAreaGlidesBackFromTheRemovedOneAndSnapsAFrameAfterItsLastStep) {
    auto* a = makeArea("A", {0, 0, 0}, 10.f);
    EXPECT_TRUE(effectOn());
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(0, 0, 0, 10));
    auto* b = makeArea("B", {4, 0, 2}, 30.f);
    EXPECT_EQ(areas().Peek(), b);
    EXPECT_FALSE(a->ifEnable);
    EXPECT_TRUE(b->ifEnable);
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(4, 0, 2, 30));

    b->setEnabled(false);
    EXPECT_EQ(areas().Peek(), a);
    EXPECT_TRUE(a->ifEnable);
    EXPECT_TRUE(manager->tasks().running(areas().smoothCoro));
    // At once: at B's place and size.
    EXPECT_FLOAT_EQ(a->range, 30.f);
    EXPECT_FLOAT_EQ(a->Pos().x, 4.f);
    // The manager's copy shows the displaced radius of 30 as well, without waiting for a frame.
    EXPECT_EQ(manager->virtualAreaInfo.w, a->range);

    // A step every 0.02 s of real time by the time passed, at its end after 0.4 s; the snap a
    // frame later.
    std::vector<float> ranges{a->range};
    // The glide needs about 20 frames and one more for the snap; the limit of 40 keeps one that
    // never ends from hanging the test.
    for (int i = 0; i < 40 && manager->tasks().running(areas().smoothCoro); ++i) {
        frames(1, 0.02);
        if (ranges.back() != a->range) ranges.push_back(a->range);
    }
    EXPECT_FALSE(manager->tasks().running(areas().smoothCoro));
    // The start value and twenty steps: 0.02 s of 0.4 s is a twentieth of the way from 30 to 10,
    // so the radius falls by 1 each time, 30, 29 and on to 10. Equal values are not recorded, so
    // the snap adds no entry.
    ASSERT_EQ(ranges.size(), 21u);
    EXPECT_NEAR(ranges[1], 29.f, 1e-4f);
    EXPECT_NEAR(ranges[20], 10.f, 1e-4f);
    EXPECT_EQ(a->range, 10.f);
    EXPECT_EQ(a->Pos(), glm::vec3(0.f)); // exact end values
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(0, 0, 0, 10));
    EXPECT_EQ(shaderInfo(), glm::vec4(0, 0, 0, 10));
}

TEST_F(AreaStackTest, RemovingACoveredAreaKeepsTheTopButStillGlidesItFromTheRemovedOne) {
    auto* a = makeArea("A", {-6, 0, 0}, 5.f);
    auto* b = makeArea("B", {2, 0, 0}, 12.f);
    // A lies under B here, so the top does not change, yet B is moved to A's sphere and has to
    // glide back to its own.
    a->setEnabled(false);
    ASSERT_EQ(areas().runtimeList.size(), 1u);
    EXPECT_EQ(areas().Peek(), b);
    EXPECT_TRUE(manager->tasks().running(areas().smoothCoro));
    EXPECT_FLOAT_EQ(b->range, 5.f); // from A's radius
    // 0.6 s, longer than the 0.4 s glide, so B is back at its exact values.
    frames(30, 0.02);
    EXPECT_EQ(b->range, 12.f);
    EXPECT_EQ(b->Pos(), glm::vec3(2, 0, 0));
}

TEST_F(AreaStackTest, TheLastAreaGoneSwitchesTheEffectOffAndKeepsTheShaderValue) {
    auto* a = makeArea("A", {1, 2, 3}, -10.f);
    // A negative radius is published as it is.
    EXPECT_EQ(shaderInfo(), glm::vec4(1, 2, 3, -10));
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(1, 2, 3, -10));
    a->range = 6.f;
    frames(1);
    EXPECT_EQ(shaderInfo(), glm::vec4(1, 2, 3, 6)); // the top writes it every frame
    a->setEnabled(false);
    EXPECT_FALSE(effectOn());
    EXPECT_FALSE(areas().IfProcessRunning());
    EXPECT_EQ(areas().Peek(), nullptr);
    // Without an area the manager holds the origin and radius -1, while the shader vector keeps
    // the last sphere. The two agree only while an area is on the stack.
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(0, 0, 0, -1));
    EXPECT_EQ(shaderInfo(), glm::vec4(1, 2, 3, 6));
    EXPECT_EQ(areas().smoothCoro, 0u); // nothing left to glide
}

TEST_F(AreaStackTest, ClearForgetsTheAreasButLeavesTheEffectAsItWas) {
    auto* a = makeArea("A", {0, 0, 0}, -10.f);
    // Clear empties the stack and resets the manager's copy, but it neither disables the area
    // components nor touches the effect switch or the shader vector.
    areas().Clear();
    EXPECT_FALSE(areas().IfProcessRunning());
    EXPECT_EQ(areas().Peek(), nullptr);
    EXPECT_TRUE(effectOn()); // still drawing the last sphere
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(0, 0, 0, -1));
    EXPECT_EQ(shaderInfo(), glm::vec4(0, 0, 0, -10));
    // The next area takes over as usual.
    makeArea("B", {5, 0, 0}, 8.f);
    // Checked with no frame in between: an added area is copied at once, without a glide from the
    // forgotten one.
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(5, 0, 0, 8));
}

TEST_F(AreaStackTest, ADestroyedAreaLeavesTheStackAndAGlideEndsWithItsArea) {
    auto* a = makeArea("A", {3, 0, 0}, 7.f);
    auto* b = makeArea("B", {9, 0, 0}, 4.f);
    eng::Object::destroy(b->object());
    // The removal comes at the end of this frame, so the glide it starts has not stepped yet and A
    // still stands at x = 9 instead of its own 3.
    frames(1, 0.02); // destroyed at the end of the frame: taken off like a disabled area
    ASSERT_EQ(areas().runtimeList.size(), 1u);
    EXPECT_EQ(areas().Peek(), a);
    EXPECT_TRUE(manager->tasks().running(areas().smoothCoro));
    EXPECT_FLOAT_EQ(a->Pos().x, 9.f); // gliding from where B was

    // The reference turns false once the area is destroyed. The plain pointer would not show that
    // and must not be used after the frames below.
    eng::Ref<VirtualArea_PostProcess> gone(a);
    eng::Object::destroy(a->object());
    // 0.06 s is well short of the 0.4 s a glide takes, so a task no longer running was ended by
    // the area's destruction and not by reaching its end.
    frames(3, 0.02);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(manager->tasks().running(areas().smoothCoro));
    EXPECT_FALSE(areas().IfProcessRunning());
    EXPECT_FALSE(effectOn());
    EXPECT_EQ(manager->virtualAreaInfo, glm::vec4(0, 0, 0, -1));
}

TEST_F(AreaStackTest, WithoutABattleManagerNothingGlidesAndNothingIsCopied) {
    eng::Object::destroy(manager->object());
    // Destruction waits for the end of the frame, so the instance is gone only after this step.
    frames(1);
    ASSERT_EQ(BattleManager::instance.get(), nullptr);
    auto* a = makeArea("A", {0, 0, 0}, 3.f);
    auto* b = makeArea("B", {4, 0, 0}, 9.f);
    b->setEnabled(false);
    EXPECT_EQ(areas().smoothCoro, 0u);
    // With a manager A would start from B's radius of 9. Here it keeps its own 3 and still becomes
    // the enabled top.
    EXPECT_EQ(a->range, 3.f); // not moved
    EXPECT_TRUE(a->ifEnable);
}

namespace {
// A grey floor seen from above at an angle, the game's renderer asset installed, a battle
// manager, and the area stack empty.
class AreaEffectTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        resetAreas();
        auto asset = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(asset);
        ASSERT_GE(asset->addTo(*eng::Renderer::instance()), 1);
        // The feature's name is also the key effectOn looks up. The cast gives null if a feature
        // of another type carries that name.
        feature = dynamic_cast<CustomPostProcessFeature*>(eng::Renderer::instance()->findFeature("VirtualAreaPostProcess"));
        ASSERT_NE(feature, nullptr);
        ASSERT_NE(feature->targetMat, nullptr);
        // An error shader would make the pixel checks below say nothing about the effect, so the
        // setup stops here.
        ASSERT_FALSE(feature->targetMat->shader()->isError());

        auto mesh = std::make_shared<eng::Mesh>("Floor");
        std::vector<eng::Vertex> v(4);
        v[0].position = {-30, 0, -30};
        v[1].position = {-30, 0, 30};
        v[2].position = {30, 0, 30};
        v[3].position = {30, 0, -30};
        mesh->set(v, {0, 1, 2, 0, 2, 3});
        eng::Object* floor = eng::Object::create("Floor");
        auto* r = floor->addComponent<eng::MeshRenderer>();
        r->setMesh(mesh);
        // Lit without a light: the flat ambient grey everywhere, with depth written.
        auto mat = std::make_shared<eng::Material>(eng::Shader::find("Lit"));
        mat->setColor("_Color", glm::vec4(1.f));
        r->setSharedMaterial(mat);

        camera = eng::Object::create("Camera")->addComponent<eng::Camera>();
        camera->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
        camera->transform().setPosition({0.f, 14.f, -10.f});
        // Looking along the negated position aims the camera at the world origin, where most of
        // the spheres are centred.
        camera->transform().lookAlong(-camera->transform().position());
        manager = testing_support::makeManager();
        manager->m_battle->ifLocked = true;
        // Has to come last and before any area exists: it needs the floor and the camera, and
        // every later comparison is made against this undarkened colour.
        kFloor = at(draw(), {0, 0, 0});
        // The sum of three channels, at most 3. A floor darker than this would leave too little
        // room for the checks that a pixel falls below 0.6 of it.
        ASSERT_GT(brightness(kFloor), 0.6f);
    }
    void TearDown() override {
        GfxFixture::TearDown();
        resetAreas();
    }
    // Each picture also moves time on by 0.02 s, so drawing in a loop drives a running glide or
    // closing.
    eng::Image draw() {
        frames(1, 0.02);
        return eng::Renderer::instance()->readScreen();
    }
    // Projects a world point to its pixel, cutting off the fraction. There is no range check, so
    // callers pick floor points that the camera sees.
    glm::vec4 at(const eng::Image& img, glm::vec3 world) const {
        glm::vec3 s = camera->worldToScreenPoint(world);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static float brightness(glm::vec4 c) { return c.r + c.g + c.b; }
    // Within 0.02 of the bare floor's colour as a distance in RGB; alpha is left out.
    bool plain(glm::vec4 c) const { return glm::length(glm::vec3(c) - glm::vec3(kFloor)) < 0.02f; }

    // The floor's colour without the effect, read once.
    glm::vec4 kFloor{0.f};
    CustomPostProcessFeature* feature = nullptr;
    eng::Camera* camera = nullptr;
    BattleManager* manager = nullptr;
};
} // namespace

TEST_F(AreaEffectTest, InsideTheSphereTheSceneStandsOutsideItDarkensAndTheBoundaryGlows) {
    eng::Image off = draw();
    EXPECT_TRUE(plain(at(off, {0, 0, 8}))); // no area: the pass does not run

    makeArea("Arena", {0, 0, 0}, 4.f);
    eng::Image img = draw();
    EXPECT_TRUE(plain(at(img, {0, 0, 0})));
    EXPECT_TRUE(plain(at(img, {2, 0, 1})));
    // Distances from the centre are 8, 9 and about 7.8, all well beyond the radius of 4; the point
    // (2, 0, 1) above is about 2.2 away and stays plain.
    for (glm::vec3 out : {glm::vec3(0, 0, 8), glm::vec3(-9, 0, 0), glm::vec3(6, 0, -5)})
        EXPECT_LT(brightness(at(img, out)), 0.6f * brightness(kFloor)) << out.x << "," << out.z;
    // Exactly 4 from the centre, so on the boundary itself.
    const glm::vec4 rim = at(img, {4, 0, 0});
    EXPECT_GT(rim.r, kFloor.r + 0.1f); // warm
    EXPECT_GT(rim.r, rim.b);

    // A radius of 0 or less leaves nothing inside.
    areas().Peek()->range = -10.f;
    // The new radius reaches the shader with this frame. The centre, plain at radius 4, is now
    // dark.
    img = draw();
    EXPECT_LT(brightness(at(img, {0, 0, 0})), 0.6f * brightness(kFloor));
}

TEST_F(AreaEffectTest, ThePassSkipsOtherNamesHelperCamerasAndAMissingMaterial) {
    makeArea("Arena", {0, 0, 0}, 4.f);
    const glm::vec3 outside(0, 0, 8);
    // The effect must show here first, or the plain floor in the cases below would prove nothing.
    ASSERT_FALSE(plain(at(draw(), outside)));

    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    // Kept so that the last case can put the material back after setting it to null.
    auto mat = feature->targetMat;
    const Case cases[] = {
        {"another feature name", [&] { feature->name = "OtherPostProcess"; }, [&] { feature->name = "VirtualAreaPostProcess"; }},
        {"a preview camera", [&] { camera->cameraType = eng::Camera::Type::Preview; }, [&] { camera->cameraType = eng::Camera::Type::Game; }},
        {"a reflection camera", [&] { camera->cameraType = eng::Camera::Type::Reflection; },
         [&] { camera->cameraType = eng::Camera::Type::Game; }},
        {"no material", [&] { feature->targetMat = nullptr; }, [&] { feature->targetMat = mat; }},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_TRUE(plain(at(draw(), outside))) << c.what;
        // Each case puts its change back, so the next one tests a single condition.
        c.undo();
    }
    camera->cameraType = eng::Camera::Type::SceneView;
    EXPECT_FALSE(plain(at(draw(), outside))) << "the scene view";
}

TEST_F(AreaEffectTest, ClosingShrinksThePublishedSphereFrom25ToMinus10OverTwoSecondsAndSwitchesItOff) {
    const glm::vec3 centre(0, 0, 0);
    bool over = false;
    manager->DoVirtualAreaProcessClose(centre, Action([&] { over = true; }));
    std::vector<float> published{shaderInfo().w};
    bool midChecked = false;
    const double start = eng::Time::realTime();
    double shrunk = -1; // when the sphere reached its end
    // At most 4 s of frames, twice the closing time, in case the callback never comes.
    for (int i = 0; i < 200 && !over; ++i) {
        eng::Image img = draw();
        const float w = shaderInfo().w;
        if (w != published.back()) published.push_back(w);
        if (shrunk < 0 && w == -10.f) shrunk = eng::Time::realTime() - start;
        // Halfway the sphere is about 7.5 wide: the middle still shows, the far floor is dark.
        if (!over && !midChecked && w < 8.f) {
            // Done once, at the first radius below 8: the floor point 3 from the centre is inside
            // the sphere and the one 12 away is outside.
            midChecked = true;
            EXPECT_TRUE(plain(at(img, {0, 0, 3}))) << "radius " << w;
            EXPECT_LT(brightness(at(img, {0, 0, 12})), 0.6f * brightness(kFloor)) << "radius " << w;
            EXPECT_TRUE(effectOn());
        }
    }
    ASSERT_TRUE(over);
    EXPECT_TRUE(midChecked);
    // A frame, then 2 s of engine time in waits of 0.05 s (each three frames of 0.02 s here).
    EXPECT_GE(shrunk, 0.02 + 2.0 - 1e-6);
    EXPECT_LE(shrunk, 0.02 + 2.0 + 0.06 + 1e-6);
    // A wait of 0.05 s ends on the third frame, after 0.06 s, so 2 s takes about 34 waits, each
    // shrinking the radius by roughly 1.
    EXPECT_GT(published.size(), 30u);
    EXPECT_EQ(published.front(), 25.f);
    for (size_t i = 1; i < published.size(); ++i) EXPECT_LT(published[i], published[i - 1]) << "step " << i;
    EXPECT_EQ(published.back(), -10.f);
    // The manager's own area closes itself: the pass stops, the last sphere stays published.
    EXPECT_FALSE(effectOn());
    // A published radius of -10 would darken this point if the pass still ran, so the plain floor
    // shows that it has stopped.
    EXPECT_TRUE(plain(at(draw(), {0, 0, 12})));
    EXPECT_NEAR(shaderInfo().w, -10.f, 1e-3f);
}
