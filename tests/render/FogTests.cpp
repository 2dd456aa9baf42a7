/*
 * Checks fog and cloud shadow components at two levels: the values they publish for shaders, and
 * the pixels that result. The value tests switch components on and off and read the shader globals
 * or a mesh's material. The picture tests build a lit floor, sample a ground point before an
 * effect is switched on, and sample it again afterwards, so they compare differences and not fixed
 * colours. In both, a component is normally configured while its object is inactive and then
 * activated, so its first publication already carries the test's values.
 */
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "render/fog/FogBetterMgr.h"
#include "support/GfxFixture.h"

#include <nlohmann/json.hpp>
#include <string>

using eng::Object;
using eng::ShaderGlobals;

namespace {
// A fog component whose distance colour tells which one published last.
FogBetterMgr* fog(float tag, bool enableFog = true, bool active = true) {
    // The object is switched off before the component is added, which holds back enabling until
    // the fields below are set. With active = false the caller gets it still off and can change
    // more fields before activating it.
    Object* o = Object::create("Fog");
    o->setActive(false);
    auto* f = o->addComponent<FogBetterMgr>();
    f->mEnableFog = enableFog;
    f->mFogDistColor = {tag, 0.f, 0.f, 1.f};
    if (active) o->setActive(true);
    return f;
}
// Reading x is enough, because fog() stores the tag in the red channel of the distance colour.
float publishedTag() { return ShaderGlobals::getVector("_FogDistColor").x; }
float openFog() { return ShaderGlobals::getFloat("_OpenFog"); }

class FogTest : public testing_support::GfxFixture {};
} // namespace

// The working fog is the last entry of the manager's list. Enabling appends and disabling removes,
// so control passes to the newest fog and falls back to the one before it.
TEST_F(FogTest, TheLastEnabledFogWorksAndHandsBackWhenItGoes) {
    FogBetterMgr* a = fog(1.f);
    EXPECT_TRUE(a->isWorking);
    EXPECT_EQ(publishedTag(), 1.f);
    EXPECT_EQ(openFog(), 1.f);
    FogBetterMgr* b = fog(2.f);
    EXPECT_FALSE(a->isWorking);
    EXPECT_TRUE(b->isWorking);
    EXPECT_EQ(publishedTag(), 2.f);

    b->setEnabled(false);  // B's turn-off (switch inverted), then A again
    EXPECT_TRUE(a->isWorking);
    EXPECT_EQ(publishedTag(), 1.f);
    EXPECT_EQ(openFog(), 1.f);

    // Disabling and enabling the working one leaves it last and working.
    a->setEnabled(false);
    EXPECT_EQ(openFog(), 0.f);  // the inverted switch of A's turn-off
    a->setEnabled(true);
    // With A already enabled, enabling B puts B last. Toggling A then moves it behind B, so the
    // order becomes B, A and A works again.
    b->setEnabled(true);
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_TRUE(a->isWorking);
    EXPECT_FALSE(b->isWorking);
    EXPECT_EQ(CustomFogManager::Instance().m_fogList.back().get(), a);
}

TEST_F(FogTest, DisablingOneThatIsNotWorkingPublishesNothing) {
    FogBetterMgr* a = fog(1.f);
    FogBetterMgr* b = fog(2.f);
    // A marker that neither fog uses as its tag. If disabling A published anything, the 9 would be
    // replaced by 1 or 2.
    ShaderGlobals::setVector("_FogDistColor", glm::vec4(9.f));
    a->setEnabled(false);
    EXPECT_EQ(publishedTag(), 9.f);
    EXPECT_TRUE(b->isWorking);
    // A has left the list even though it was not the working one, so it cannot be handed control
    // later.
    ASSERT_EQ(CustomFogManager::Instance().m_fogList.size(), 1u);

    // A fog that is off publishes "_OpenFog" 1 when it is turned off.
    FogBetterMgr* off = fog(3.f, false);
    // A fog with its switch off still takes over when enabled, and publishes 0 in place of B's 1.
    EXPECT_EQ(openFog(), 0.f);
    off->setEnabled(false);
    EXPECT_EQ(openFog(), 1.f);
    EXPECT_EQ(publishedTag(), 2.f);  // then B again
}

// Each of the thirteen values goes from its template field to its shader value, for the scene
// fog (globals) and for a mesh's own (its material, names with "Single" / "_Single").
TEST_F(FogTest, EveryTemplateValueReachesItsShaderValue) {
    // The position in this list decides the test value, base + i, so two swapped fields would show
    // up. For the scene fog FogDisturbIntensity gets 10 and FogDistOffset gets 19; for the mesh
    // they get 30 and 39.
    const char* names[] = {"FogDisturbIntensity", "FogDisturbSpeedX", "FogDisturbSpeedY", "FogDistDensity",
                           "FogDistIntensity", "FogHeightDensity", "FogHeightDistDensity", "FogHeightIntensity",
                           "FogHeightBase", "FogDistOffset"};
    // Builds the template keys as "m" + name + suffix, for example "mFogDistOffsetSingle" = 30 + 9
    // = 39. The two colours differ in green and blue, so exchanging them would fail as well.
    auto fields = [&](const std::string& suffix, float base) {
        nlohmann::json j = {{"mFogDistColor" + suffix, {base, 0.1, 0.2, 1}},
                            {"mFogHeightColor" + suffix, {base, 0.3, 0.4, 1}},
                            {"mFogDisturbTex" + suffix, "Textures/Fog/FogDisturb"}};
        for (int i = 0; i < 10; ++i) j["m" + std::string(names[i]) + suffix] = base + static_cast<float>(i);
        return j;
    };

    Object* o = Object::create("Fog");
    o->setActive(false);
    auto* scene = o->addComponent<FogBetterMgr>();
    eng::TemplateContext ctx(o);
    nlohmann::json sceneFields = fields("", 10.f);
    sceneFields["mEnableFog"] = true;
    // Loading comes before activation, so the globals checked next must come from the template and
    // not from the component's defaults.
    scene->load(sceneFields, ctx);
    o->setActive(true);
    EXPECT_EQ(openFog(), 1.f);
    EXPECT_EQ(ShaderGlobals::getVector("_FogDistColor"), glm::vec4(10.f, 0.1f, 0.2f, 1.f));
    EXPECT_EQ(ShaderGlobals::getVector("_FogHeightColor"), glm::vec4(10.f, 0.3f, 0.4f, 1.f));
    // Without this check two null textures would compare equal on the next line.
    ASSERT_TRUE(scene->mFogDisturbTex);
    EXPECT_EQ(ShaderGlobals::getTexture("_FogDisturbTex"), scene->mFogDisturbTex);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ShaderGlobals::getFloat("_" + std::string(names[i])), 10.f + static_cast<float>(i)) << names[i];

    Object* m = Object::create("Mesh");
    m->setActive(false);
    auto* r = m->addComponent<eng::MeshRenderer>();
    r->setSharedMaterial(std::make_shared<eng::Material>(eng::Shader::find("Lit")));
    auto* single = m->addComponent<FogBetterSingleControl>();
    nlohmann::json singleFields = fields("Single", 30.f);
    singleFields["mEnableFogSingle"] = true;
    single->load(singleFields, ctx);
    m->setActive(true);
    // The scene fog was checked straight after activation; the mesh's values are checked after a
    // frame has run.
    frames(1);
    eng::Material& mat = *r->sharedMaterial();
    EXPECT_TRUE(mat.isKeywordEnabled("_FOG_BETTER_SINGLE_ON"));
    EXPECT_EQ(mat.getColor("_FogDistColor_Single"), glm::vec4(30.f, 0.1f, 0.2f, 1.f));
    EXPECT_EQ(mat.getColor("_FogHeightColor_Single"), glm::vec4(30.f, 0.3f, 0.4f, 1.f));
    EXPECT_EQ(mat.getTexture("_FogDisturbTex_Single"), single->mFogDisturbTexSingle);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(mat.getFloat("_" + std::string(names[i]) + "_Single"), 30.f + static_cast<float>(i)) << names[i];
}

namespace {
// A grey floor seen from above, lit by a sun straight down.
class FogPictureTest : public testing_support::GfxFixture {
protected:
    // The base set-up runs first, since everything below creates objects and graphics resources.
    // The floor is an 80 by 80 quad at y = 0.
    void SetUp() override {
        GfxFixture::SetUp();
        auto mesh = std::make_shared<eng::Mesh>("Floor");
        std::vector<eng::Vertex> v(4);
        v[0].position = {-40, 0, -40};
        v[1].position = {-40, 0, 40};
        v[2].position = {40, 0, 40};
        v[3].position = {40, 0, -40};
        for (auto& x : v) x.normal = {0, 1, 0};
        mesh->set(v, {0, 1, 2, 0, 2, 3});
        floor = Object::create("Floor")->addComponent<eng::MeshRenderer>();
        floor->setMesh(mesh);
        floor->setSharedMaterial(std::make_shared<eng::Material>(eng::Shader::find("Lit")));
        floor->sharedMaterial()->setColor("_Color", glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
        auto* sun = Object::create("Sun")->addComponent<eng::Light>();
        sun->transform().lookAlong({0.f, -1.f, 0.0001f});
        sun->shadows = false;
        cam = Object::create("Camera")->addComponent<eng::Camera>();
        cam->clearColor = {0, 0, 0, 1};
        // From height 6 the view falls 0.35 per unit forward, so its centre meets the floor about
        // 17 units ahead, near z = 11. That lies between the near samples (z = 2 and 4) and the
        // far one (z = 30).
        cam->transform().setPosition({0, 6, -6});
        cam->transform().lookAlong({0, -0.35f, 1});
    }
    // Renders a new frame on every call, so fields changed just before are part of the result. The
    // point must project inside the screen, because the pixel coordinates are not checked here.
    glm::vec4 at(glm::vec3 w) {
        frames(1);
        eng::Image img = eng::Renderer::instance()->readScreen();
        glm::vec3 s = cam->worldToScreenPoint(w);
        return img.color(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    eng::MeshRenderer* floor = nullptr;
    eng::Camera* cam = nullptr;
};
} // namespace

TEST_F(FogPictureTest, DistanceFogTintsFarGroundAndTheSingleMaterialKeepsItsOwn) {
    const glm::vec4 nearPlain = at({0, 0, 2}), farPlain = at({0, 0, 30});
    // Near and far ground look the same without fog, so a later difference between them comes from
    // the fog.
    EXPECT_NEAR(nearPlain.b, farPlain.b, 0.03f);
    FogBetterMgr* f = fog(0.f, true, false);
    f->mFogDistColor = {0.f, 0.f, 1.f, 1.f};
    f->mFogDistDensity = 4.f;
    // Turning off the disturbance and the height part leaves the distance part alone to colour the
    // floor.
    f->mFogDisturbIntensity = 0.f;
    f->mFogHeightIntensity = 0.f;
    f->object()->setActive(true);
    const glm::vec4 nearFog = at({0, 0, 2}), farFog = at({0, 0, 30});
    EXPECT_GT(farFog.b, farPlain.b + 0.25f);
    // Blue minus red measures the tint apart from brightness: it is about 0 on a plain grey floor
    // and grows as blue fog covers it.
    EXPECT_GT(farFog.b - farFog.r, nearFog.b - nearFog.r);  // bluer with distance

    // The floor's own values: no fog at all.
    auto* single = floor->object()->addComponent<FogBetterSingleControl>();
    // The floor is already active, so these fields are set after the component was added, and the
    // frame below lets it apply them. The scene fog stays on throughout, so a plain far pixel
    // shows that the material's own values replaced it.
    single->mEnableFogSingle = true;
    single->mFogDistIntensitySingle = 0.f;
    single->mFogHeightIntensitySingle = 0.f;
    frames(1);
    EXPECT_TRUE(floor->sharedMaterial()->isKeywordEnabled("_FOG_BETTER_SINGLE_ON"));
    EXPECT_NEAR(at({0, 0, 30}).b, farPlain.b, 0.03f);
}

TEST_F(FogPictureTest, HeightFogFillsGroundBelowItsBase) {
    const glm::vec4 plain = at({0, 0, 4});
    FogBetterMgr* f = fog(0.f, true, false);
    f->mFogHeightColor = {0.f, 1.f, 0.f, 1.f};
    f->mFogHeightBase = 1.f;
    f->mFogHeightDensity = 3.f;
    f->mFogDistIntensity = 0.f;
    f->mFogDisturbIntensity = 0.f;
    f->object()->setActive(true);
    const glm::vec4 fogged = at({0, 0, 4});
    EXPECT_GT(fogged.g - fogged.r, plain.g - plain.r + 0.3f);
    // Changed while the fog is active, so this also checks that a running fog picks up new values.
    // The floor at y = 0 was below the base at 1 and is now above it at -1.
    f->mFogHeightBase = -1.f;  // the ground is above it
    const glm::vec4 above = at({0, 0, 4});
    EXPECT_NEAR(above.g - above.r, plain.g - plain.r, 0.03f);
}

TEST_F(FogPictureTest, CloudShadowsDarkenTheSunlitGroundWhileSwitchedOn) {
    // The unshaded reference must be taken before the clouds exist. It is used twice: the shaded
    // floor must be at least 0.1 darker, and switching the clouds off must bring the brightness
    // back.
    const glm::vec4 open = at({0, 0, 4});
    Object* o = Object::create("Clouds");
    o->setActive(false);
    auto* c = o->addComponent<CloudShadowCtl>();
    c->globalCloudShape.x = 1.f;  // overcast
    c->globalCloudStrength.y = 0.8f;
    o->setActive(true);
    EXPECT_TRUE(ShaderGlobals::isKeywordEnabled("CLOUDSHADOW"));
    const glm::vec4 shaded = at({0, 0, 4});
    EXPECT_EQ(ShaderGlobals::getVector("globalCloudShape"), c->globalCloudShape);
    EXPECT_LT(shaded.r, open.r - 0.1f);
    o->setActive(false);
    EXPECT_FALSE(ShaderGlobals::isKeywordEnabled("CLOUDSHADOW"));
    EXPECT_NEAR(at({0, 0, 4}).r, open.r, 0.02f);
}

// A fog sky clears to the scene fog's colour while the fog is on; other cameras keep their own.
TEST_F(FogTest, AFogSkyTakesTheFogsColour) {
    // Nothing is drawn in this scene, so the pixel at the screen's centre is the colour the camera
    // cleared to.
    auto* cam = eng::Object::create("Camera")->addComponent<eng::Camera>();
    cam->clearColor = {0.05f, 0.05f, 0.05f, 1.f};
    cam->fogSky = true;
    auto sky = [&] {
        frames(1);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        return img.color(img.width() / 2, img.height() / 2);
    };
    EXPECT_NEAR(sky().r, 0.05f, 0.01f) << "no fog: the clear colour";
    // The fog here is set directly in the render settings, without a fog component.
    eng::RenderSettings::fog = true;
    eng::RenderSettings::fogColor = {0.6f, 0.7f, 0.8f, 1.f};
    const glm::vec4 fogged = sky();
    EXPECT_NEAR(fogged.r, 0.6f, 0.01f);
    EXPECT_NEAR(fogged.b, 0.8f, 0.01f);
    cam->fogSky = false;
    EXPECT_NEAR(sky().r, 0.05f, 0.01f);
    // The settings are static and would carry over into later tests if they were not reset.
    eng::RenderSettings::reset();
}
