#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Skybox.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"
#include "world/mirror/CMirrorReflection.h"

using eng::Object;

namespace {
CMirrorReflectionMgr& mgr() { return CMirrorReflectionMgr::Instance(); }

class MirrorTest : public testing_support::GfxFixture {
protected:
    CMirrorReflection* plane(glm::vec3 at, int size = 512, bool isPlane = true) {
        Object* o = Object::create("Mirror");
        o->setActive(false);
        o->transform().setPosition(at);
        auto* m = o->addComponent<CMirrorReflection>();
        m->mTextureSize = size;
        m->IsReflectionPlane = isPlane;
        m->mReflectLayers = eng::Camera::layerBit(8);
        o->setActive(true);
        return m;
    }
    eng::Camera* camera(glm::vec3 at, glm::vec3 lookAt) {
        auto* c = Object::create("Main Camera")->addComponent<eng::Camera>();
        c->clearColor = {0.2f, 0.2f, 0.2f, 1};
        c->transform().setPosition(at);
        c->transform().lookAlong(lookAt - at);
        return c;
    }
    // The mirrored eye of the reflection camera's view.
    glm::vec3 mirroredEye() {
        eng::Camera* r = mgr().mReflectionCamera.get();
        return r ? glm::vec3(glm::inverse(r->viewMatrix())[3]) : glm::vec3(NAN);
    }
};

using testing_support::near;
} // namespace

// Plane at height 3 with the default offset: the reflection is about y = 3.07 and a camera at
// (0, 5, -10) is mirrored to (0, 1.14, -10), also when the plane object is tilted.
TEST_F(MirrorTest, TheMirrorMatrixIsAboutAHorizontalPlaneThroughThePlaneObject) {
    const glm::mat4 R = CMirrorReflectionMgr::CalculateReflectionMatrix({0, 1, 0, -3.07f});
    EXPECT_TRUE(near(glm::vec3(R * glm::vec4(0, 5, -10, 1)), {0, 1.14f, -10}));
    EXPECT_TRUE(near(glm::vec3(R * glm::vec4(2, 3.07f, 1, 1)), {2, 3.07f, 1}));
    EXPECT_NEAR(glm::determinant(R), -1.f, 1e-5f);

    CMirrorReflection* m = plane({0, 3, 0});
    camera({0, 5, -10}, {0, 3, 0});
    frames(1);
    EXPECT_TRUE(near(mirroredEye(), {0, 1.14f, -10}));
    EXPECT_EQ(mgr().mReflectionCamera->object()->name(), "MirrorReflection Camera for Main Camera");
    EXPECT_EQ(mgr().mReflectionCamera->rendererIndex, 2);
    EXPECT_TRUE(eng::ShaderGlobals::isKeywordEnabled("_PLANAR_REFLECTION_GLOBAL_ON"));
    ASSERT_NE(mgr().mReflectionTexture, nullptr);
    EXPECT_EQ(eng::ShaderGlobals::getTexture("_PlanarReflectionTexture"), mgr().mReflectionTexture->colorTexture());
    // A 16-bit depth buffer; six mip levels read trilinearly and filled after each picture.
    const auto& colour = mgr().mReflectionTexture->colorTexture();
    ASSERT_TRUE(mgr().mReflectionTexture->depthTexture());
    EXPECT_EQ(mgr().mReflectionTexture->depthTexture()->format(), eng::TextureFormat::Depth16);
    EXPECT_EQ(colour->mipLevels(), 6);
    EXPECT_TRUE(colour->trilinear());
    if (eng::Device::ready()) {
        const eng::Image top = colour->read(0), last = colour->read(5);
        EXPECT_EQ(last.width(), 512 >> 5);
        EXPECT_EQ(last.at(8, 8), top.at(256, 256)) << "the clear colour reaches the smallest level";
    }

    m->transform().setEulerAngles({30, 0, 20});
    frames(1);
    EXPECT_TRUE(near(mirroredEye(), {0, 1.14f, -10}));
}

TEST_F(MirrorTest, FirstEnabledPlaneReflectsAndTheLastEnabledSetsTheSize) {
    plane({0, 0, 0}, 256, false);
    plane({0, 2, 0}, 128);
    plane({0, 5, 0}, 64);
    camera({0, 6, -10}, {0, 0, 0});
    frames(1);
    // The plane at 2 is the first real one: 2 * 2.07 - 6.
    EXPECT_TRUE(near(mirroredEye(), {0, -1.86f, -10}));
    EXPECT_EQ(mgr().mReflectionTexture->width(), 64);
}

TEST_F(MirrorTest, SwitchingOffDisposesAndOnSubscribesAgain) {
    CMirrorReflection* m = plane({0, 0, 0});
    camera({0, 4, -6}, {0, 0, 0});
    frames(1);
    ASSERT_NE(mgr().mReflectionCamera.get(), nullptr);

    mgr().setOpenMirrorReflection(false);
    EXPECT_FALSE(mgr().mRegisterRenderEvent);
    EXPECT_EQ(mgr().mReflectionTexture, nullptr);
    EXPECT_EQ(mgr().mReflectionCamera.get(), nullptr);
    EXPECT_TRUE(eng::ShaderGlobals::isKeywordEnabled("_GLOBALREFLECTIONCLOSE"));
    EXPECT_FALSE(eng::ShaderGlobals::isKeywordEnabled("_PLANAR_REFLECTION_GLOBAL_ON"));
    frames(1);
    EXPECT_EQ(mgr().mReflectionCamera.get(), nullptr);

    mgr().setOpenMirrorReflection(true);
    EXPECT_TRUE(mgr().mRegisterRenderEvent);
    EXPECT_FALSE(eng::ShaderGlobals::isKeywordEnabled("_GLOBALREFLECTIONCLOSE"));
    frames(1);
    EXPECT_NE(mgr().mReflectionCamera.get(), nullptr);

    // The last plane going unsubscribes too.
    m->setEnabled(false);
    EXPECT_FALSE(mgr().mRegisterRenderEvent);
    EXPECT_EQ(mgr().mReflectionTexture, nullptr);
}

TEST_F(MirrorTest, OnlyTheTargetCameraAndTheSceneViewGetAReflection) {
    plane({0, 0, 0});
    eng::Camera* main = camera({0, 4, -6}, {0, 0, 0});
    main->depth = 1;
    eng::Camera* other = camera({3, 4, -6}, {0, 0, 0});
    other->isMain = false;
    other->targetTexture = std::make_shared<eng::RenderTarget>(32, 32);
    frames(1);
    const int withTarget = eng::Renderer::instance()->stats().cameras;
    EXPECT_EQ(withTarget, 3);  // the two cameras and one reflection

    other->cameraType = eng::Camera::Type::SceneView;
    frames(1);
    EXPECT_EQ(eng::Renderer::instance()->stats().cameras, 4);
}

// A red box above a mirror floor shows in the floor where its reflection falls, and not once
// reflections are switched off.
TEST_F(MirrorTest, TheFloorShowsWhatStandsAboveIt) {
    auto mesh = std::make_shared<eng::Mesh>("Floor");
    std::vector<eng::Vertex> v(4);
    v[0].position = {-20, 0, -20};
    v[1].position = {-20, 0, 20};
    v[2].position = {20, 0, 20};
    v[3].position = {20, 0, -20};
    for (auto& x : v) x.normal = {0, 1, 0};
    mesh->set(v, {0, 1, 2, 0, 2, 3});
    auto* floor = Object::create("Floor")->addComponent<eng::MeshRenderer>();
    floor->setMesh(mesh);
    auto mat = std::make_shared<eng::Material>(eng::Shader::find("MirrorFloor"));
    ASSERT_FALSE(mat->shader()->isError());
    mat->setFloat("_ReflectionStrength", 1.f);
    floor->setSharedMaterial(mat);

    Object* box = Object::create("Box");
    box->setLayer(8);
    box->transform().setPosition({0, 1, 2});
    auto* br = box->addComponent<eng::MeshRenderer>();
    eng::MeshBuilder mb;
    mb.box({1, 1, 1}, {1, 1, 1, 1});
    br->setMesh(mb.build("Box"));
    auto red = std::make_shared<eng::Material>(eng::Shader::find("Unlit"));
    red->setColor("_Color", {1, 0, 0, 1});
    br->setSharedMaterial(red);

    plane({0, 0, 0})->mClipPlaneOffset = 0.f;
    eng::Camera* cam = camera({0, 3, -6}, {0, 0, 0});
    auto px = [&](glm::vec3 w) {
        frames(1);
        eng::Image img = eng::Renderer::instance()->readScreen();
        glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The box's reflection meets the floor at the origin.
    const glm::vec4 mirrored = px({0, 0, 0});
    EXPECT_GT(mirrored.r, 0.7f);
    EXPECT_LT(mirrored.g, 0.3f);
    const glm::vec4 beside = px({-4, 0, 0});
    EXPECT_LT(beside.r, 0.5f);
    mgr().setOpenMirrorReflection(false);
    const glm::vec4 plain = px({0, 0, 0});  // the lit grey floor alone
    EXPECT_NEAR(plain.r, plain.g, 0.03f);
}

// What lies below the mirror is cut from the reflection: a box under the floor would otherwise
// show where its mirror image above the floor would be.
TEST_F(MirrorTest, TheReflectionStopsAtTheMirror) {
    auto* floor = Object::create("Floor")->addComponent<eng::MeshRenderer>();
    eng::MeshBuilder fb;
    fb.box({40, 0.01f, 40}, {1, 1, 1, 1});
    floor->setMesh(fb.build("Floor"));
    auto mat = std::make_shared<eng::Material>(eng::Shader::find("MirrorFloor"));
    mat->setFloat("_ReflectionStrength", 1.f);
    floor->setSharedMaterial(mat);
    floor->transform().setPosition({0, -0.005f, 0});

    auto box = [](glm::vec3 at, glm::vec4 colour) {
        Object* o = Object::create("Box");
        o->setLayer(8);
        o->transform().setPosition(at);
        auto* r = o->addComponent<eng::MeshRenderer>();
        eng::MeshBuilder mb;
        mb.box({1, 1, 1}, {1, 1, 1, 1});
        r->setMesh(mb.build("Box"));
        auto m = std::make_shared<eng::Material>(eng::Shader::find("Unlit"));
        m->setColor("_Color", colour);
        r->setSharedMaterial(m);
        return o;
    };
    box({0, -1, 2}, {0, 1, 0, 1});  // under the floor
    Object* above = box({3, 1, 2}, {1, 0, 0, 1});

    plane({0, 0, 0});
    eng::Camera* cam = camera({0, 3, -6}, {0, 0, 0});
    frames(1);
    eng::Image img = eng::Renderer::instance()->readScreen();
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The floor where the under-floor box's mirror image (0, 1, 2) would be seen.
    const glm::vec4 under = at({0, 1, 2});
    EXPECT_LT(under.g, 0.5f) << "the box under the floor is not reflected";
    // The box above still is, at its mirror image (3, -1, 2).
    const glm::vec4 over = at({3, -1, 2});
    EXPECT_GT(over.r, 0.7f);
    EXPECT_LT(over.g, 0.3f);
    (void)above;
}

// A camera that clears to a sky box draws it behind everything and lends it to the reflection
// camera it gets, so the mirror shows the sky; a reflection camera made for a camera that
// clears to a colour has none.
TEST_F(MirrorTest, TheReflectionTakesTheCamerasSkyBox) {
    plane({0, 0, 0});
    eng::Camera* cam = camera({0, 5, -10}, {0, 3, 0});
    auto sky = std::make_shared<eng::Material>(eng::Shader::find("Skybox/Gradient"));
    ASSERT_FALSE(sky->shader()->isError());
    sky->setColor("_SkyColor", {1, 0, 0, 1});
    sky->setColor("_HorizonColor", {1, 0, 0, 1});
    sky->setColor("_GroundColor", {0, 0, 1, 1});
    cam->object()->addComponent<eng::Skybox>()->material = sky;
    cam->clearFlags = eng::Camera::Clear::Skybox;
    frames(1);
    ASSERT_TRUE(mgr().mReflectionCamera);
    auto* lent = mgr().mReflectionCamera->object()->getComponent<eng::Skybox>();
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent->material, sky);
    EXPECT_EQ(mgr().mReflectionCamera->clearFlags, eng::Camera::Clear::Skybox);
    auto reddish = [](glm::u8vec4 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    if (eng::Device::ready()) {
        // The camera looks a little down: sky at the top of its picture, ground at the bottom.
        const eng::Image screen = eng::Renderer::instance()->readScreen();
        EXPECT_TRUE(reddish(screen.at(kWidth / 2, kHeight - 2)));
        EXPECT_GT(screen.at(kWidth / 2, 1).b, 200);
        // The mirrored camera looks up: the sky fills the reflection.
        const eng::Image mirrored = mgr().mReflectionTexture->colorTexture()->read(0);
        EXPECT_TRUE(reddish(mirrored.at(256, 256)));
    }

    mgr().setOpenMirrorReflection(false);
    frames(1);
    cam->clearFlags = eng::Camera::Clear::Color;
    mgr().setOpenMirrorReflection(true);
    frames(1);
    ASSERT_TRUE(mgr().mReflectionCamera);
    EXPECT_FALSE(mgr().mReflectionCamera->object()->getComponent<eng::Skybox>());
    if (eng::Device::ready()) EXPECT_FALSE(reddish(mgr().mReflectionTexture->colorTexture()->read(0).at(256, 256)));
}

// The developer scene: its plane names its own camera, which clears to a sky box; the
// reflection is made for that camera with its sky.
TEST_F(MirrorTest, TheDeveloperSceneReflectsItsOwnCameraWithItsSky) {
    Object* scene = eng::Templates::instantiate("Scenes/DevMirrorSky");
    ASSERT_TRUE(scene);
    auto* cam = scene->findChild("SkyCamera")->getComponent<eng::Camera>();
    auto* plane = scene->findChild("MirrorFloor")->getComponent<CMirrorReflection>();
    ASSERT_TRUE(cam && plane);
    EXPECT_EQ(plane->mTargetCamera.get(), cam);
    frames(2);
    ASSERT_TRUE(mgr().mReflectionCamera);
    EXPECT_EQ(mgr().mReflectionCamera->object()->name(), "MirrorReflection Camera for SkyCamera");
    auto* lent = mgr().mReflectionCamera->object()->getComponent<eng::Skybox>();
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent->material, cam->object()->getComponent<eng::Skybox>()->material);
}
