#include "core/graphic/GraphicSettingManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/PostProcessVolume.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/gfx/ShaderVariantCollection.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "render/antialiasing/AntialiasingRenderFeature.h"
#include "support/GfxFixture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

using namespace eng;

namespace {
// A camera at the origin looking along +z at shapes on a black background, with the game's
// renderer asset (its anti-aliasing feature included).
class RenderFeatureTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        auto features = Resources::load<RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
        ASSERT_GT(features->addTo(*Renderer::instance()), 0);
        aa = AntialiasingRenderFeature::instance;
        ASSERT_NE(aa, nullptr);
        camera = Object::create("Camera")->addComponent<Camera>();
        camera->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
        camera->farClip = 100.f;
    }
    // An unlit box of that colour at the position, turned by deg about z.
    MeshRenderer* box(const glm::vec3& pos, const glm::vec3& size, const glm::vec4& colour, float deg = 0.f,
                      const char* shader = "Unlit") {
        MeshBuilder b;
        b.box(size, colour);
        Object* o = Object::create("Box");
        o->transform().setPosition(pos);
        o->transform().setEulerAngles({0.f, 0.f, deg});
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(b.build("box"));
        auto m = std::make_shared<Material>(Shader::find(shader), "m");
        m->setRenderQueue(2000);
        r->setSharedMaterial(m);
        return r;
    }
    // What the window shows after a frame.
    Image picture() {
        frames(1);
        return Renderer::instance()->readScreen();
    }
    // Pixels whose brightness is neither the background's nor the shape's.
    static int inBetween(const Image& img) {
        int n = 0;
        for (auto& p : img.pixels())
            if (p.r > 20 && p.r < 235) ++n;
        return n;
    }
    static float brightness(const Image& img, int x, int y) { return img.color(x, y).r; }
    AntialiasingRenderFeature* aa = nullptr;
    Camera* camera = nullptr;
};

void setAA(int level) { GraphicSettingManager::instance().SetGraphicItem(GraphicSettingItem::AntiAliasing, level); }
} // namespace

// The settings' levels pick the presets the pass sends from the next frame on; any level
// other than 1 and 2 is the lowest.
TEST_F(RenderFeatureTest, TheSettingsLevelPicksThePresetSentNextFrame) {
    box({0.f, 0.f, 5.f}, {1.f, 1.f, 1.f}, glm::vec4(1.f));
    EXPECT_EQ(aa->aa_quality, Quality::Default); // the asset's value
    struct Case {
        int level;
        glm::vec4 quality, console;
    };
    const Case cases[] = {
        {2, {1.f, 0.063f, 0.0312f, 0.f}, {0.5f, 2.f, 0.125f, 0.04f}},
        {1, {0.75f, 0.166f, 0.0833f, 0.f}, {0.5f, 8.f, 0.125f, 0.05f}},
        {0, {0.f, 0.333f, 0.0833f, 0.f}, {0.33f, 8.f, 0.25f, 0.06f}},
        {5, {0.f, 0.333f, 0.0833f, 0.f}, {0.33f, 8.f, 0.25f, 0.06f}},
    };
    for (const Case& c : cases) {
        setAA(c.level);
        frames(1);
        EXPECT_EQ(ShaderGlobals::getVector("_QualitySettings"), c.quality) << c.level;
        EXPECT_EQ(ShaderGlobals::getVector("_ConsoleSettings"), c.console) << c.level;
    }
}

// Before any feature exists the setting is only stored; a feature made later keeps its own preset.
TEST_F(RenderFeatureTest, ALevelSetBeforeTheFeatureExistsChangesNothing) {
    Renderer::instance()->clearFeatures();
    AntialiasingRenderFeature::instance = nullptr;
    setAA(2);
    auto f = std::make_unique<AntialiasingRenderFeature>();
    f->aa_quality = Quality::Performance;
    AntialiasingRenderFeature* raw = f.get();
    Renderer::instance()->addFeature(std::move(f));
    box({0.f, 0.f, 5.f}, {1.f, 1.f, 1.f}, glm::vec4(1.f));  // a camera that sees nothing runs no pass
    frames(1);
    EXPECT_EQ(raw->aa_quality, Quality::Performance);
    EXPECT_EQ(ShaderGlobals::getVector("_QualitySettings"), glm::vec4(0.25f, 0.25f, 0.0833f, 0.f));
}

// A hard slanted edge gets blended pixels along it with the pass, none without; a pass whose
// shader is missing leaves the picture alone.
TEST_F(RenderFeatureTest, TheAntialiasingPassSoftensHardEdgesOnlyWhenItRuns) {
    box({0.f, 0.f, 5.f}, {2.5f, 2.5f, 0.2f}, glm::vec4(1.f), 17.f);
    aa->active = false;
    const Image hard = picture();
    EXPECT_EQ(inBetween(hard), 0);
    aa->active = true;
    setAA(2);
    const Image soft = picture();
    EXPECT_GT(inBetween(soft), 40);

    aa->m_pass->targetMat.reset();
    const Image skipped = picture();
    EXPECT_EQ(inBetween(skipped), 0);
}

// The window camera's anti-aliasing and bloom go into the window in one pass with the copy
// there: the window shows what the passes drawn one after another into a target of their own
// give (bloom takes the picture before the anti-aliasing, within a step or two).
TEST_F(RenderFeatureTest, AntialiasingAndBloomOnTheWayIntoTheWindowLookAsInPlace) {
    setAA(2);
    box({0.f, 0.f, 5.f}, {2.5f, 2.5f, 0.2f}, glm::vec4(1.f), 17.f);
    box({-2.f, 1.f, 6.f}, {0.6f, 0.6f, 0.2f}, glm::vec4(1.f), -25.f);
    auto* volume = Object::create("Volume")->addComponent<PostProcessVolume>();
    volume->profile.bloom = std::make_unique<BloomSettings>();
    volume->profile.bloom->active = true;
    volume->profile.bloom->intensity = 1.f;
    volume->profile.bloom->threshold = 0.5f;
    const Image window = picture();
    EXPECT_GT(inBetween(window), 40);
    // The scene target holds the picture before both.
    EXPECT_EQ(inBetween(Renderer::instance()->sceneTarget()->read()), 0);

    RenderTarget own(kWidth, kHeight);
    Renderer::instance()->renderCamera(*camera, &own);
    const Image inPlace = own.read();
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(window.at(x, y)[c]) - int(inPlace.at(x, y)[c])));
    EXPECT_LE(worst, 6);

    volume->profile.bloom->active = false;
    const Image unbloomed = picture();
    int glowing = 0;
    for (size_t i = 0; i < window.pixels().size(); ++i)
        if (int(window.pixels()[i].r) - int(unbloomed.pixels()[i].r) > 8) ++glowing;
    EXPECT_GT(glowing, 50) << "the window's picture has the bloom";
}

// Bloom spreads a bright shape's light onto the dark around it; it follows the volume's
// override and the camera's post-processing switch.
TEST_F(RenderFeatureTest, BloomGlowsAroundBrightShapesWhileItsOverrideIsActive) {
    aa->active = false;
    box({0.f, 0.f, 5.f}, {1.f, 1.f, 0.2f}, glm::vec4(1.f));
    auto* volume = Object::create("Volume")->addComponent<PostProcessVolume>();
    volume->profile.bloom = std::make_unique<BloomSettings>();
    volume->profile.bloom->intensity = 1.f;
    volume->profile.bloom->threshold = 0.5f;
    // A pixel a little outside the shape's right edge, on its middle row.
    const Image plain = picture();
    int x = kWidth / 2;
    while (x < kWidth - 1 && brightness(plain, x, kHeight / 2) > 0.5f) ++x;
    x += 2;
    ASSERT_LT(brightness(plain, x, kHeight / 2), 0.02f);

    volume->profile.bloom->active = true;
    EXPECT_GT(brightness(picture(), x, kHeight / 2), 0.05f);
    camera->renderPostProcessing = false;
    EXPECT_LT(brightness(picture(), x, kHeight / 2), 0.02f);
}

// Depth of field blurs what lies far outside the focus and keeps what is in it sharp.
// A volume's overrides come from objects of their settings by name; a field that is not an
// object gives no override, and fields left out keep their defaults.
TEST_F(RenderFeatureTest, AVolumeLoadsEachOverrideFromItsObject) {
    auto* volume = Object::create("Volume")->addComponent<PostProcessVolume>();
    TemplateContext ctx(volume->object());
    volume->load(nlohmann::json{{"priority", 2},
                                {"bloom", {{"active", true}, {"threshold", 0.5}, {"intensity", 1.5}, {"scatter", 2}}},
                                {"depthOfField", {{"focusDistance", 4}, {"maxBlur", 0.25}}}},
                 ctx);
    EXPECT_EQ(volume->priority, 2.f);
    ASSERT_TRUE(volume->profile.bloom);
    EXPECT_TRUE(volume->profile.bloom->active);
    EXPECT_EQ(volume->profile.bloom->threshold, 0.5f);
    EXPECT_EQ(volume->profile.bloom->intensity, 1.5f);
    EXPECT_EQ(volume->profile.bloom->scatter, 2.f);
    ASSERT_TRUE(volume->profile.depthOfField);
    EXPECT_FALSE(volume->profile.depthOfField->active);
    EXPECT_EQ(volume->profile.depthOfField->focusDistance, 4.f);
    EXPECT_EQ(volume->profile.depthOfField->focusRange, DepthOfFieldSettings{}.focusRange);
    EXPECT_EQ(volume->profile.depthOfField->maxBlur, 0.25f);

    auto* plain = Object::create("Plain")->addComponent<PostProcessVolume>();
    plain->load(nlohmann::json{{"bloom", 3}}, ctx);
    EXPECT_FALSE(plain->profile.bloom);
    EXPECT_FALSE(plain->profile.depthOfField);
}

TEST_F(RenderFeatureTest, DepthOfFieldBlursOnlyOutsideTheFocus) {
    aa->active = false;
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = glm::vec4(1.4f);
    box({-1.2f, 0.f, 4.f}, {1.f, 1.f, 0.2f}, glm::vec4(1.f), 0.f, "Lit");
    box({12.f, 0.f, 40.f}, {10.f, 10.f, 0.2f}, glm::vec4(1.f), 0.f, "Lit");
    auto* volume = Object::create("Volume")->addComponent<PostProcessVolume>();
    volume->profile.depthOfField = std::make_unique<DepthOfFieldSettings>();
    volume->profile.depthOfField->focusDistance = 4.f;
    volume->profile.depthOfField->focusRange = 2.f;
    const Image plain = picture();
    ASSERT_EQ(inBetween(plain), 0);
    const int y = kHeight / 2;
    int x = 0;
    while (x < kWidth / 2 && brightness(plain, x, y) < 0.5f) ++x;
    ASSERT_LT(x, kWidth / 2);

    volume->profile.depthOfField->active = true;
    const Image img = picture();
    // The near shape in focus keeps its edge; the far one is blurred.
    EXPECT_GT(brightness(img, x + 1, y), 0.95f);
    int right = 0;
    for (int yy = 0; yy < kHeight; ++yy)
        for (int xx = kWidth / 2 + 10; xx < kWidth; ++xx) {
            const uint8_t r = img.at(xx, yy).r;
            if (r > 20 && r < 235) ++right;
        }
    EXPECT_GT(right, 20);
}

// Fog tints lit surfaces by their distance; a renderer with a lightmap takes its baked light.
TEST_F(RenderFeatureTest, FogAndLightmapsChangeLitSurfaces) {
    aa->active = false;
    MeshRenderer* nearBox = box({-0.8f, 0.f, 4.f}, {1.f, 1.f, 0.2f}, glm::vec4(1.f), 0.f, "Lit");
    box({1.5f, 0.f, 30.f}, {8.f, 8.f, 0.2f}, glm::vec4(1.f), 0.f, "Lit");
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = glm::vec4(1.f);
    const int nx = kWidth / 2 - 15, fx = kWidth / 2 + 15, y = kHeight / 2;
    const Image clear = picture();
    EXPECT_GT(clear.color(fx, y).r, 0.7f);

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0.f;
    RenderSettings::fogEndDistance = 40.f;
    RenderSettings::fogColor = glm::vec4(0.f, 0.f, 1.f, 1.f);
    const Image fogged = picture();
    EXPECT_GT(fogged.color(fx, y).b - fogged.color(fx, y).r, 0.4f);  // far: mostly fog
    EXPECT_GT(fogged.color(nx, y).r, 0.6f);                          // near: mostly itself
    RenderSettings::fog = false;

    Image dark(4, 4, glm::u8vec4(32, 32, 32, 255));
    RenderSettings::lightmaps.push_back({Texture::fromImage(dark, "lm"), nullptr, nullptr});
    nearBox->lightmapIndex = 0;
    const Image baked = picture();
    EXPECT_LT(baked.color(nx, y).r, 0.35f);
    EXPECT_GT(baked.color(fx, y).r, 0.7f);
}

// Every pass of every variant the game warms up compiles (a broken one would draw magenta),
// skinned ones with their skinning.
TEST_F(RenderFeatureTest, TheGamesShaderVariantsCompile) {
    auto collection = Resources::load<ShaderVariantCollection>("ShaderVariants");
    ASSERT_TRUE(collection);
    LogCapture log;
    size_t passes = 0;
    for (const Shader::Variant& v : collection->variants()) {
        auto shader = Shader::find(v.shader);
        ASSERT_FALSE(shader->isError()) << v.shader;
        passes += shader->passes().size();
    }
    EXPECT_EQ(collection->warmUp(), static_cast<int>(passes));
    EXPECT_FALSE(log.contains("does not compile"));
}
