#include "support/GfxFixture.h"
#include "engine/anim/ModelAsset.h"
#include "engine/debug/DebugLines.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

using namespace eng;

namespace {
// The player standing on the floor, seen from the front, lit from above and in front.
class RenderTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = Object::create("Camera")->addComponent<Camera>();
        camera->transform().setPosition({0.f, 1.7f, 4.f});
        camera->transform().lookAlong(glm::vec3(0.f, 1.f, 0.f) - camera->transform().position());
        camera->fieldOfView = 45.f;
        light = Object::create("Sun")->addComponent<Light>();
        light->transform().lookAlong({-0.3f, -1.f, -0.5f});
        auto floorModel = ModelAsset::load("Models/Floor/Floor");
        auto playerModel = ModelAsset::load("Models/Player/Player");
        ASSERT_TRUE(floorModel && playerModel);
        floorModel->instantiate();
        player = playerModel->instantiate();  // facing +z, towards the camera
        // The front of the belly (the blue tunic).
        chest = player->findDescendant("Spine")->transform().position() + glm::vec3(0.f, 0.1f, 0.12f);
    }

    Image draw() {
        frames(1);
        return Renderer::instance()->readScreen();
    }
    glm::ivec2 pixelOf(const glm::vec3& world) const {
        glm::vec3 s = camera->worldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    glm::vec4 at(const Image& img, const glm::vec3& world) const {
        glm::ivec2 p = pixelOf(world);
        return img.color(p.x, p.y);
    }
    void eachPlayerMaterial(const std::function<void(Material&)>& fn) {
        for (auto* r : player->getComponentsInChildren<MeshRenderer>())
            if (Material* m = r->material()) fn(*m);
    }
    static float distance(const glm::vec4& a, const glm::vec4& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }
    static float brightness(const glm::vec4& c) { return c.r + c.g + c.b; }

    Camera* camera = nullptr;
    Light* light = nullptr;
    Object* player = nullptr;
    glm::vec3 chest{0.f};
};

class FeatureRecorder : public RenderFeature {
public:
    struct Step : RenderPass {
        FeatureRecorder* owner;
        Step(FeatureRecorder* o, int e) : RenderPass(e), owner(o) {}
        void execute(RenderContext& ctx) override { owner->log.push_back({event, ctx.stats().drawCalls}); }
        void frameCleanup(RenderContext&) override { ++owner->cleanups; }
    };
    std::vector<Step> steps;
    std::vector<std::pair<int, int>> log;  // event, draws so far
    int cleanups = 0;
    explicit FeatureRecorder(std::vector<int> events) {
        for (int e : events) steps.emplace_back(this, e);
    }
    void addPasses(RenderContext&, std::vector<RenderPass*>& queue) override {
        for (auto& s : steps) queue.push_back(&s);
    }
};
} // namespace

TEST_F(RenderTest, TheLitModelStandsOutFromTheFloor) {
    Image lit = draw();
    const glm::vec3 floorPoint(-1.6f, 0.f, 1.2f);
    const glm::vec4 model = at(lit, chest), floor = at(lit, floorPoint);
    EXPECT_GT(distance(model, camera->clearColor), 0.1f);
    EXPECT_GT(distance(model, floor), 0.15f);
    EXPECT_GT(distance(floor, camera->clearColor), 0.1f);

    light->intensity = 0.f;  // ambient only
    Image dark = draw();
    EXPECT_GT(brightness(model), brightness(at(dark, chest)) + 0.15f);
    EXPECT_GT(brightness(floor), brightness(at(dark, floorPoint)) + 0.15f);
}

TEST_F(RenderTest, TheModelCastsAShadowOnTheFloor) {
    // Where the light's ray through the chest meets the floor.
    glm::vec3 d = light->direction();
    glm::vec3 shadowPoint = chest + d * (-chest.y / d.y);
    Image shadowed = draw();
    light->shadows = false;
    Image plain = draw();
    EXPECT_LT(brightness(at(shadowed, shadowPoint)), brightness(at(plain, shadowPoint)) - 0.1f);
    EXPECT_NEAR(brightness(at(shadowed, {1.5f, 0.f, 1.5f})), brightness(at(plain, {1.5f, 0.f, 1.5f})), 0.02f);
}

// The shadow map is drawn only where the view reads it, yet a caster out of sight still throws
// its shadow into view: a box high over the camera darkens the floor before the player.
TEST_F(RenderTest, ACasterOutOfSightStillShadowsTheFloorInSight) {
    const glm::vec3 d = light->direction();
    const glm::vec3 floorPoint(1.f, 0.f, 1.2f);
    const glm::vec3 high = floorPoint - d * (6.f / -d.y);
    const glm::vec3 onScreen = camera->worldToScreenPoint(high);
    ASSERT_TRUE(onScreen.z < 0.f || onScreen.y > kHeight || onScreen.y < 0.f || onScreen.x < 0.f || onScreen.x > kWidth)
        << "the box is out of sight";
    const Image open = draw();
    auto* box = Object::create("Box")->addComponent<MeshRenderer>();
    box->transform().setPosition(high);
    MeshBuilder b;
    b.box(glm::vec3(0.8f), glm::vec4(1.f));
    box->setMesh(b.build("box"));
    box->setSharedMaterials({Material::load("Models/Materials/Stone")});
    const Image shaded = draw();
    EXPECT_LT(brightness(at(shaded, floorPoint)), brightness(at(open, floorPoint)) - 0.1f);
}

TEST_F(RenderTest, MaterialStatesAndLayersShowOnScreen) {
    const glm::vec4 base = at(draw(), chest);
    player->setActive(false);
    const glm::vec4 behind = at(draw(), chest);
    player->setActive(true);

    eachPlayerMaterial([](Material& m) {
        m.enableKeyword("RIM_LIGHT");
        m.setColor("_RimColor", {1.f, 0.f, 0.f, 1.f});
    });
    const glm::vec4 rim = at(draw(), chest);
    EXPECT_GT(rim.r, base.r + 0.1f);
    EXPECT_NEAR(rim.g, base.g, 0.02f);

    eachPlayerMaterial([](Material& m) {
        m.disableKeyword("RIM_LIGHT");
        m.enableKeyword("_CLIP_FADE");
        m.setFloat("fadeBlockRange", 0.f);
    });
    EXPECT_LT(distance(at(draw(), chest), behind), 0.02f);  // dissolved away
    eachPlayerMaterial([](Material& m) { m.setFloat("fadeBlockRange", 1.f); });
    EXPECT_LT(distance(at(draw(), chest), base), 0.02f);  // whole again

    player->setLayerRecursive(8);
    camera->cullingMask &= ~Camera::layerBit(8);
    EXPECT_LT(distance(at(draw(), chest), behind), 0.02f);
    camera->cullingMask |= Camera::layerBit(8);

    eachPlayerMaterial([](Material& m) { m.setShader(Shader::find("NoSuchShader")); });
    EXPECT_LT(distance(at(draw(), chest), {1.f, 0.f, 1.f, 1.f}), 0.02f);  // the error shader's magenta
}

// A mesh rebuilt in place (a weapon's ribbon) is drawn where its new data is, whatever it held
// when the renderer was first culled.
TEST_F(RenderTest, AMeshRebuiltInPlaceIsDrawnWhereItsNewDataIs) {
    const glm::vec4 base = at(draw(), chest);
    Object* o = Object::create("Ribbon");
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(Material::load("Models/Materials/WeaponTrail"));
    auto mesh = std::make_shared<Mesh>("Ribbon");
    mesh->setDynamic(true);
    r->setMesh(mesh);
    EXPECT_LT(distance(at(draw(), chest), base), 0.02f);  // empty

    auto quadAt = [&](const glm::vec3& c) {
        std::vector<Vertex> v(4);
        const glm::vec3 corners[4] = {{-0.2f, -0.2f, 0.f}, {0.2f, -0.2f, 0.f}, {0.2f, 0.2f, 0.f}, {-0.2f, 0.2f, 0.f}};
        for (int i = 0; i < 4; ++i) {
            v[static_cast<size_t>(i)].position = c + corners[i];
            v[static_cast<size_t>(i)].color = {1.f, 0.f, 0.f, 1.f};
        }
        mesh->set(std::move(v), {0, 1, 2, 0, 2, 3});
    };
    const glm::vec3 front = chest + glm::vec3(0.f, 0.f, 0.5f);
    quadAt(front);
    EXPECT_LT(distance(at(draw(), chest), {1.f, 0.f, 0.f, 1.f}), 0.05f);
    quadAt(front + glm::vec3(3.f, 0.f, 0.f));
    EXPECT_LT(distance(at(draw(), chest), base), 0.02f);
    quadAt(front);
    EXPECT_LT(distance(at(draw(), chest), {1.f, 0.f, 0.f, 1.f}), 0.05f);
}

TEST_F(RenderTest, TheWeaponMeltsInAsItsThresholdFalls) {
    Object* sword = ModelAsset::load("Models/Weapons/Sword30001")->instantiate();
    sword->transform().setPosition({0.9f, 0.6f, 1.5f});
    sword->transform().setLocalScale(glm::vec3(2.f));
    const glm::vec3 blade = sword->transform().transformPoint({0.f, 0.5f, 0.f});
    auto* r = sword->getComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(r);
    Material* m = r->material();
    ASSERT_TRUE(m->hasProperty("_MeltThreshod"));
    const glm::vec4 whole = at(draw(), blade);
    sword->setActive(false);
    const glm::vec4 behind = at(draw(), blade);
    sword->setActive(true);
    ASSERT_GT(distance(whole, behind), 0.1f);
    m->setFloat("_MeltThreshod", 1.f);
    EXPECT_LT(distance(at(draw(), blade), behind), 0.02f);
    m->setFloat("_MeltThreshod", 0.f);
    EXPECT_LT(distance(at(draw(), blade), whole), 0.02f);
}

// Tests make a window per test, and a new context may get the address of the one that is gone:
// it is a new context all the same, so nothing made in the old one is drawn with there.
TEST_F(RenderTest, ANewWindowDrawsTheSameSceneWithGpuObjectsOfItsOwn) {
    const Image first = draw();
    const uint64_t old = Device::generation();
    eng::LogCapture log;
    // Time moves on between the frames (and the shaders see it): alike, not equal.
    auto same = [&first](const Image& img) {
        int differ = 0;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y) differ += distance(first.color(x, y), img.color(x, y)) > 0.05f;
        return differ < kWidth * kHeight / 100;
    };

    // The window goes while the scene with its meshes, materials and shaders lives on.
    app.reset();
    app = std::make_unique<App>();
    AppConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    ASSERT_TRUE(app->init(cfg));
    EXPECT_FALSE(Device::owns(old));
    EXPECT_TRUE(same(draw()));

    // At the very same address: what the window said about its context is what counts.
    const uint64_t second = Device::generation();
    Device::contextGone();
    ASSERT_TRUE(Device::ready());
    EXPECT_FALSE(Device::owns(second));
    EXPECT_TRUE(same(draw()));
    EXPECT_FALSE(log.contains(LogLevel::Error, "GL "));
}

TEST_F(RenderTest, ShakingMovesTheModelAndWritingOneInstanceLeavesAnotherModel) {
    Object* other = ModelAsset::load("Models/Player/Player")->instantiate();
    other->transform().setPosition({1.6f, 0.f, 0.f});
    const glm::vec3 otherChest = other->findDescendant("BodyFront")->transform().position();
    Image before = draw();
    eachPlayerMaterial([](Material& m) {
        m.enableKeyword("VERTEX_MOTION");
        m.setVector("_vertexMotionDir", {1.f, 0.f, 0.f, 1.5707963f});
        m.setFloat("_vertexMotionRange", 2.f);
    });
    Image shaken = draw();
    // The edge of the player's silhouette moves; the other model stays as it was.
    int changed = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) changed += distance(before.color(x, y), shaken.color(x, y)) > 0.1f;
    EXPECT_GT(changed, 20);
    EXPECT_LT(distance(at(before, otherChest), at(shaken, otherChest)), 0.02f);
}

TEST_F(RenderTest, PassesRunAtTheirEventsAroundTheBuiltInSteps) {
    auto owned = std::make_unique<FeatureRecorder>(std::vector<int>{550, 250, 300, 450, 500, 400, 300});
    FeatureRecorder* rec = owned.get();
    Renderer::instance()->addFeature(std::move(owned));
    draw();
    ASSERT_EQ(rec->log.size(), 7u);
    std::vector<int> order;
    for (auto& [e, n] : rec->log) order.push_back(e);
    EXPECT_EQ(order, (std::vector<int>{250, 300, 300, 400, 450, 500, 550}));
    EXPECT_EQ(rec->log[0].second, 0);  // nothing drawn before the opaque objects
    EXPECT_GT(rec->log[1].second, 0);
    EXPECT_EQ(rec->cleanups, 7);

    // The outline pass draws the "Outline" passes of the avatar material.
    const int withOutline = Renderer::instance()->stats().drawCalls;
    auto outline = Renderer::instance()->removeFeature(Renderer::instance()->findFeature("Outline"));
    ASSERT_TRUE(outline);
    draw();
    EXPECT_LT(Renderer::instance()->stats().drawCalls, withOutline);
}

TEST_F(RenderTest, TheSceneDrawsAtTheRenderScaleAndFillsTheWindow) {
    const glm::vec4 full = at(draw(), chest);
    Renderer::setRenderScale(0.5f);
    Image half = draw();
    RenderTarget* scene = Renderer::instance()->sceneTarget();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->width(), kWidth / 2);
    EXPECT_EQ(scene->height(), kHeight / 2);
    EXPECT_EQ(half.width(), kWidth);
    EXPECT_LT(distance(at(half, chest), full), 0.12f);
    Renderer::setRenderScale(7.f);
    EXPECT_EQ(Renderer::renderScale(), 1.f);
}

TEST_F(RenderTest, TemporaryTargetsAreReusedAndFreedWhenIdle) {
    RenderTarget* a = RenderTarget::getTemporary(32, 16);
    RenderTarget::releaseTemporary(a);
    RenderTarget* b = RenderTarget::getTemporary(32, 16);
    EXPECT_EQ(a, b);
    RenderTarget* c = RenderTarget::getTemporary(32, 16);
    EXPECT_NE(c, b);
    RenderTarget::releaseTemporary(b);
    RenderTarget::releaseTemporary(c);
    const size_t pooled = RenderTarget::pooledCount();
    frames(10);
    EXPECT_LT(RenderTarget::pooledCount(), pooled);
}

// A reused temporary comes with a new target's sampling, not the point filtering its last user
// set: drawn up to four times its width it blends its black and white texels.
TEST_F(RenderTest, AReusedTemporaryIsSampledBilinearWhateverItsLastUserSet) {
    Image ends(2, 1, glm::u8vec4(0, 0, 0, 255));
    ends.set(1, 0, glm::u8vec4(255));
    auto source = Texture::fromImage(ends, "ends");
    RenderTarget wide(8, 1, TextureFormat::RGBA8, std::nullopt, "wide");
    auto greys = [&](RenderTarget* t) {
        Renderer::instance()->blitTexture(t->colorTexture().get(), &wide);
        const Image img = wide.read();
        int n = 0;
        for (int x = 0; x < 8; ++x)
            if (img.color(x, 0).r > 0.1f && img.color(x, 0).r < 0.9f) ++n;
        return n;
    };
    RenderTarget* t = RenderTarget::getTemporary(2, 1, TextureFormat::RGBA8, false);
    Renderer::instance()->blitTexture(source.get(), t);
    EXPECT_GT(greys(t), 0);
    t->colorTexture()->setFilter(false);
    EXPECT_EQ(greys(t), 0) << "its user reads it point-sampled";
    RenderTarget::releaseTemporary(t);
    RenderTarget* again = RenderTarget::getTemporary(2, 1, TextureFormat::RGBA8, false);
    ASSERT_EQ(again, t);
    EXPECT_GT(greys(again), 0);
    RenderTarget::releaseTemporary(again);
}

TEST_F(RenderTest, DebugLinesShowOverTheSceneForOneFrame) {
    // A red line through the player at chest height, and a drawer that adds a green one each frame.
    const glm::vec3 left = chest + glm::vec3(-0.6f, 0.f, 0.f), right = chest + glm::vec3(0.6f, 0.f, 0.f);
    DebugLines::add(left, right, {1.f, 0.f, 0.f, 1.f});
    const glm::vec3 high = chest + glm::vec3(0.f, 0.5f, 0.f);
    const int pass = DebugLines::addPass([&] { DebugLines::add(high - glm::vec3(0.6f, 0, 0), high + glm::vec3(0.6f, 0, 0), {0.f, 1.f, 0.f, 1.f}); });
    Image img = draw();
    const glm::vec4 red = at(img, chest), green = at(img, high);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g + red.b, 0.2f);
    EXPECT_GT(green.g, 0.9f);
    EXPECT_LT(green.r + green.b, 0.2f);
    EXPECT_TRUE(DebugLines::lines().empty());

    Image next = draw();
    EXPECT_LT(at(next, chest).r - at(next, chest).b, 0.5f); // the red line is gone
    EXPECT_GT(at(next, high).g, 0.9f);                       // the drawer's line stays
    DebugLines::removePass(pass);
}

// A camera that sees nothing only clears: the passes are left out (but for one that asks to run
// on an empty frame), and the window shows the clear colour.
TEST_F(RenderTest, ACameraThatSeesNothingOnlyClearsAndRunsOnlyThePassesThatAskFor) {
    struct Asking : FeatureRecorder::Step {
        using Step::Step;
        bool runsOnEmptyFrame() const override { return true; }
    };
    auto owned = std::make_unique<FeatureRecorder>(std::vector<int>{450, 550});
    FeatureRecorder* rec = owned.get();
    Asking asking(rec, 500);
    struct Both : RenderFeature {
        FeatureRecorder* rec;
        RenderPass* extra;
        Both(FeatureRecorder* r, RenderPass* e) : rec(r), extra(e) {}
        void addPasses(RenderContext& ctx, std::vector<RenderPass*>& queue) override {
            rec->addPasses(ctx, queue);
            queue.push_back(extra);
        }
    };
    Renderer::instance()->addFeature(std::make_unique<Both>(rec, &asking));
    camera->clearFlags = Camera::Clear::Color;
    camera->clearColor = {0.2f, 0.4f, 0.6f, 1.f};
    draw();
    EXPECT_EQ(Renderer::instance()->stats().emptyCameras, 0);
    EXPECT_EQ(rec->log.size(), 3u);

    rec->log.clear();
    camera->cullingMask = 0;  // sees no layer
    const Image shown = draw();
    EXPECT_EQ(Renderer::instance()->stats().emptyCameras, 1);
    ASSERT_EQ(rec->log.size(), 1u);
    EXPECT_EQ(rec->log[0].first, 500);
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(kWidth / 2, kHeight / 2), glm::ivec2(kWidth - 1, kHeight - 1)})
        EXPECT_LT(distance(shown.color(p.x, p.y), {0.2f, 0.4f, 0.6f, 1.f}), 0.02f);
    Renderer::instance()->removeFeature(Renderer::instance()->features().back().get());
}

// A plain copy between targets of one size and format copies the storage and shades nothing;
// into a target of another size it still scales through the copy program.
TEST_F(RenderTest, PlainCopiesKeepEveryTexelAndScaleIntoOtherSizes) {
    Image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) img.set(x, y, glm::u8vec4(x * 64, y * 255, 128, 255));
    auto src = Texture::fromImage(img);
    RenderTarget same(4, 2, TextureFormat::RGBA8, std::nullopt);
    RenderTarget wide(8, 4, TextureFormat::RGBA8, std::nullopt);
    Renderer::instance()->blitTexture(src.get(), &same);
    Renderer::instance()->blitTexture(src.get(), &wide);
    const Image a = same.read(), b = wide.read();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_LT(distance(a.color(x, y), img.color(x, y)), 0.01f) << x << "," << y;
            EXPECT_LT(distance(b.color(2 * x + 1, 2 * y + 1), img.color(x, y)), 0.3f) << x << "," << y;
        }
}

namespace {
// Records, at a pass before the transparent objects, the camera's scene rectangle and what a
// white copy drawn only within a rectangle leaves in a black target.
struct SceneRectProbe : RenderFeature {
    struct Pass : RenderPass {
        SceneRectProbe* owner;
        explicit Pass(SceneRectProbe* o) : RenderPass(PassEvent::BeforeTransparents), owner(o) {}
        void execute(RenderContext& ctx) override {
            owner->tight = ctx.sceneRect(0);
            owner->wide = ctx.sceneRect(3);
            RenderTarget out(8, 4, TextureFormat::RGBA8, std::nullopt);
            ctx.setTarget(&out);
            ctx.clear(true, false, glm::vec4(0.f, 0.f, 0.f, 1.f));
            ctx.blit(Texture::builtin("white").get(), &out, nullptr, -1, PixelRect{2, 1, 3, 2});
            owner->copy = out.read();
        }
    } pass{this};
    PixelRect tight, wide;
    Image copy;
    void addPasses(RenderContext&, std::vector<RenderPass*>& queue) override { queue.push_back(&pass); }
};

class SceneRectTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = cameraBeforeOrigin(glm::vec4(0.f, 0.f, 0.f, 1.f));
        auto owned = std::make_unique<SceneRectProbe>();
        probe = owned.get();
        Renderer::instance()->addFeature(std::move(owned));
    }
    // The pixels a box's corners land on, from the lower left.
    PixelRect cornersOf(const glm::vec3& centre, const glm::vec3& size) const {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c = centre + size * 0.5f * glm::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
            const glm::vec2 p(camera->worldToScreenPoint(c));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)), static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
    }
    Camera* camera = nullptr;
    SceneRectProbe* probe = nullptr;
};
} // namespace

// The scene rectangle bounds the renderers in view and the queued draws on screen, widened by
// the margin; something reaching behind the camera gives the whole target.
TEST_F(SceneRectTest, TheSceneRectangleHoldsWhatTheCameraDrawsAndAScissoredCopyDrawsOnlyThere) {
    Object* box = whiteBox({1.f, 1.f, 1.f}, "Material/Virture_Weapon", {1.f, 0.8f, 0.f});
    frames(1);
    const PixelRect expected = cornersOf({1.f, 0.8f, 0.f}, {1.f, 1.f, 1.f});
    EXPECT_NEAR(probe->tight.x, expected.x, 1);
    EXPECT_NEAR(probe->tight.y, expected.y, 1);
    EXPECT_NEAR(probe->tight.width, expected.width, 2);
    EXPECT_NEAR(probe->tight.height, expected.height, 2);
    EXPECT_GT(probe->tight.x, kWidth / 2) << "right of the middle, counted from the left";
    EXPECT_GT(probe->tight.y, kHeight / 2) << "above the middle, counted from the bottom";
    EXPECT_EQ(probe->wide, (PixelRect{probe->tight.x - 3, probe->tight.y - 3, probe->tight.width + 6, probe->tight.height + 6}));

    // Queued instanced draws count as well.
    box->getComponent<MeshRenderer>()->setEnabled(false);
    MeshBuilder b;
    b.box({1.f, 1.f, 1.f}, glm::vec4(1.f));
    auto mesh = b.build("queued");
    const glm::mat4 at = glm::translate(glm::mat4(1.f), glm::vec3(-1.f, -0.5f, 0.f));
    Graphics::DrawMeshInstanced(mesh, Material::load("Material/Virture_Weapon"), &at, 1);
    frames(1);
    const PixelRect queued = cornersOf({-1.f, -0.5f, 0.f}, {1.f, 1.f, 1.f});
    EXPECT_NEAR(probe->tight.x, queued.x, 1);
    EXPECT_NEAR(probe->tight.y, queued.y, 1);
    EXPECT_LT(probe->tight.x + probe->tight.width, kWidth / 2 + 1);

    // A box from behind the camera to beyond the origin has no rectangle of its corners.
    box->getComponent<MeshRenderer>()->setEnabled(true);
    box->transform().setLocalScale({0.2f, 0.2f, 20.f});
    frames(1);
    EXPECT_EQ(probe->tight, (PixelRect{0, 0, kWidth, kHeight}));

    // The copy within (2, 1) 3 x 2 of an 8 x 4 target: white there, black elsewhere (rows of
    // the read image run from the bottom).
    ASSERT_EQ(probe->copy.width(), 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(probe->copy.at(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
}

namespace {
class DrawOrderTest : public testing_support::GfxFixture {};
} // namespace

// Opaque draws of one program at one distance go in the order their materials were made, not in
// the order the heap placed them: a material made later in a place freed before (a lower
// address) still draws later. Two overlapping sheets that keep no depth show the later one.
TEST_F(DrawOrderTest, EqualDrawsFollowTheMaterialsCreationNotTheirPlaceInMemory) {
    cameraBeforeOrigin({0.f, 0.f, 0.f, 1.f});
    auto unlit = Shader::find("Unlit");
    ASSERT_TRUE(unlit);
    auto opaque = [&](const glm::vec4& color) {
        auto m = std::make_shared<Material>(unlit);
        m->setRenderQueue(2000);
        m->setColor("_Color", color);
        return m;
    };
    auto sheet = [](const std::shared_ptr<Material>& m) {
        auto* r = Object::create("Sheet")->addComponent<MeshRenderer>();
        MeshBuilder b;
        b.quad({-1.f, -1.f, 0.f}, {-1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, {1.f, -1.f, 0.f}, glm::vec4(1.f));
        r->setMesh(b.build("sheet"));
        r->setSharedMaterials({m});
        return r->object();
    };
    for (bool reusedPlace : {false, true}) {
        SCOPED_TRACE(reusedPlace ? "the later material in a freed place" : "in the order made");
        std::shared_ptr<Material> earlier, later;
        if (reusedPlace) {
            auto spare = opaque(glm::vec4(1.f));
            earlier = opaque({1.f, 0.f, 0.f, 1.f});
            spare.reset();
            later = opaque({0.f, 1.f, 0.f, 1.f});
        } else {
            earlier = opaque({1.f, 0.f, 0.f, 1.f});
            later = opaque({0.f, 1.f, 0.f, 1.f});
        }
        // The later material's sheet is made first, so neither the renderers' order decides.
        Object* second = sheet(later);
        Object* first = sheet(earlier);
        frames(1);
        const glm::vec4 c = Renderer::instance()->readScreen().color(kWidth / 2, kHeight / 2);
        EXPECT_GT(c.g, 0.9f) << "later (at a " << (later.get() < earlier.get() ? "lower" : "higher") << " address) drawn last";
        EXPECT_LT(c.r, 0.1f);
        Object::destroyImmediate(first);
        Object::destroyImmediate(second);
    }
}
