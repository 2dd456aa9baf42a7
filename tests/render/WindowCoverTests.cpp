// What the UI lays over the window reaches the scene's way into it: a page's dimmer goes on
// with the anti-aliasing there, and the window is not drawn under opaque panels. The window
// shows what the UI drawn over the whole anti-aliased scene shows, with fewer pixels shaded.
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/antialiasing/AntialiasingRenderFeature.h"
#include "support/GfxFixture.h"

#include <algorithm>
#include <cstdint>
#include <epoxy/gl.h>

using namespace eng;

namespace {
// Slanted white boxes on black (edges for the anti-aliasing) under a page: a full-window
// dimmer, an opaque panel at the lower left and a see-through one beside it.
class WindowCoverTest : public testing_support::GfxFixture {
protected:
    WindowCoverTest() : GfxFixture({.sound = false, .drawing = true, .ui = true}) {}
    void SetUp() override {
        GfxFixture::SetUp();
        auto features = Resources::load<RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
        ASSERT_GT(features->addTo(*Renderer::instance()), 0);
        ASSERT_TRUE(AntialiasingRenderFeature::instance);
        auto* camera = Object::create("Camera")->addComponent<Camera>();
        camera->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
        for (float deg : {17.f, -31.f}) {
            MeshBuilder b;
            b.box({2.f, 2.f, 0.2f}, glm::vec4(1.f));
            Object* o = Object::create("Box");
            o->transform().setPosition({deg > 0.f ? -1.2f : 1.4f, 0.3f, 5.f});
            o->transform().setEulerAngles({0.f, 0.f, deg});
            auto* r = o->addComponent<MeshRenderer>();
            r->setMesh(b.build("box"));
            r->setSharedMaterial(std::make_shared<Material>(Shader::find("Unlit"), "m"));
        }
        canvas = Object::create("Canvas");
        canvas->addComponent<ui::Canvas>()->scaleWithScreenSize = false;
        dimmer = image("Dimmer", {0.f, 0.f}, {1.f, 1.f}, {0.05f, 0.1f, 0.2f, 0.6f});
        image("Panel", {0.f, 0.f}, {0.4f, 0.5f}, {0.8f, 0.6f, 0.3f, 1.f});
        image("Glass", {0.5f, 0.f}, {0.9f, 0.4f}, {0.1f, 0.1f, 0.1f, 0.9f});
    }
    Object* image(const char* name, glm::vec2 lo, glm::vec2 hi, glm::vec4 colour) {
        Object* o = Object::create(name, canvas);
        auto* rt = o->addComponent<ui::RectTransform>();
        rt->anchorMin = lo;
        rt->anchorMax = hi;
        rt->sizeDelta = glm::vec2(0.f);
        o->addComponent<ui::Image>()->color = colour;
        return o;
    }
    // One frame: the window's picture and the fragments shaded for it.
    struct Frame {
        Image picture;
        uint64_t fragments = 0;
    };
    Frame frame() {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
        frames(1);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 n = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &n);
        glDeleteQueries(1, &query);
        return {Renderer::instance()->readScreen(), n};
    }
    static int worstDifference(const Image& a, const Image& b) {
        int worst = 0;
        for (size_t i = 0; i < a.pixels().size(); ++i)
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.pixels()[i][c]) - int(b.pixels()[i][c])));
        return worst;
    }
    static bool counts() { return epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"); }
    Object* canvas = nullptr;
    Object* dimmer = nullptr;
};
} // namespace

TEST_F(WindowCoverTest, TheDimmerAndThePanelsReachTheWayIntoTheWindowWithThePictureUnchanged) {
    frames(1);
    const Frame covered = frame();
    EXPECT_TRUE(Renderer::instance()->windowTinted());
    // The UI drawn over the whole anti-aliased scene, as without the cover.
    Renderer::instance()->setWindowCover(0, nullptr);
    const Frame plain = frame();
    EXPECT_FALSE(Renderer::instance()->windowTinted());
    EXPECT_LE(worstDifference(covered.picture, plain.picture), 1);
    // The panel shows its own colour and the dimmer is on the scene around it.
    EXPECT_NEAR(covered.picture.color(kWidth / 8, kHeight / 8).r, 0.8f, 0.01f);
    EXPECT_NEAR(covered.picture.color(kWidth - 2, kHeight - 2).b, 0.6f * 0.2f, 0.01f);
    if (counts()) {
        // The dimmer's pass over the window is left out, and so is the scene under the panel.
        EXPECT_GT(plain.fragments, covered.fragments + uint64_t(kWidth * kHeight) * 9 / 10);
    }
}

// A see-through colour goes on with the scene only when nothing on the window is drawn before
// it, and only through the anti-aliasing's pass; otherwise the UI lays it on itself.
TEST_F(WindowCoverTest, TheDimmerIsLaidOnByTheUiWhenSomethingComesFirstOrNoFilterRuns) {
    struct Case {
        const char* what;
        glm::vec2 lo, hi;  // an image drawn before the dimmer (none when lo == hi)
        bool aa;
        bool tinted;
    };
    const Case cases[] = {
        {"the dimmer first", {0.f, 0.f}, {0.f, 0.f}, true, true},
        {"an image wholly off the window first", {-2.f, -2.f}, {-1.f, -1.f}, true, true},
        {"an image on the window first", {0.6f, 0.6f}, {0.9f, 0.9f}, true, false},
        {"no anti-aliasing", {0.f, 0.f}, {0.f, 0.f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* before = nullptr;
        if (c.lo != c.hi) {
            before = image("Before", c.lo, c.hi, {1.f, 0.f, 0.f, 1.f});
            before->setSiblingIndex(0);
        }
        AntialiasingRenderFeature::instance->active = c.aa;
        frames(1);
        const Image shown = frame().picture;
        EXPECT_EQ(Renderer::instance()->windowTinted(), c.tinted);
        // The dimmer is on the black scene once, whoever lays it on.
        EXPECT_NEAR(shown.color(kWidth - 2, kHeight - 2).b, 0.6f * 0.2f, 0.01f);
        // An image on the window drawn first is dimmed with the scene.
        if (before && !c.tinted) {
            EXPECT_NEAR(shown.color(kWidth * 3 / 4, kHeight * 3 / 4).r, 0.4f + 0.6f * 0.05f, 0.01f);
        }
        if (before) Object::destroy(before);
    }
}

// An opaque colour over the whole window drawn first (a loading page's background) is what the
// window shows around the panels, over a scene drawn the frame before and with or without the
// anti-aliasing's pass: neither the scene nor the colour's own quad is shaded for it.
TEST_F(WindowCoverTest, AnOpaqueFirstColourIsShownInPlaceOfTheScene) {
    const glm::vec4 page(0.06f, 0.07f, 0.1f, 1.f);
    auto* colour = dimmer->getComponent<ui::Image>();
    Frame covered[2];
    for (bool aa : {true, false}) {
        SCOPED_TRACE(aa ? "anti-aliased" : "copied");
        AntialiasingRenderFeature::instance->active = aa;
        colour->color = {0.05f, 0.1f, 0.2f, 0.6f};
        frames(1);
        const Image before = frame().picture;
        colour->color = page;
        const Frame& shown = covered[aa] = frame();
        EXPECT_TRUE(Renderer::instance()->windowTinted());
        // The upper half (the boxes of the scene, no panel) is the page's colour alone.
        int changed = 0;
        for (int y = kHeight / 2 + 1; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::vec4 c = shown.picture.color(x, y);
                ASSERT_LE(glm::length(glm::vec3(c) - glm::vec3(page)), 1.5f / 255.f) << x << ", " << y;
                if (before.at(x, y) != shown.picture.at(x, y)) ++changed;
            }
        EXPECT_GT(changed, 0) << "the scene showed there before";
        EXPECT_NEAR(shown.picture.color(kWidth / 8, kHeight / 8).r, 0.8f, 0.01f) << "the panel";
        EXPECT_NEAR(shown.picture.color(kWidth * 7 / 10, kHeight / 5).r, 0.1f * 0.9f + page.r * 0.1f, 0.01f) << "the glass";
    }
    // The same pictures as the UI drawn whole over the scene, with a window fewer shaded.
    Renderer::instance()->setWindowCover(0, nullptr);
    for (bool aa : {true, false}) {
        SCOPED_TRACE(aa ? "anti-aliased" : "copied");
        AntialiasingRenderFeature::instance->active = aa;
        frames(1);
        const Frame plain = frame();
        EXPECT_LE(worstDifference(covered[aa].picture, plain.picture), 1);
        if (counts()) {
            EXPECT_GT(plain.fragments, covered[aa].fragments + uint64_t(kWidth * kHeight) * 3 / 4);
        }
    }
}
