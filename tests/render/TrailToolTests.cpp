#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "render/trail/TrailTool.h"
#include "support/GfxFixture.h"

using namespace eng;

namespace {
// A camera before the origin clearing to black; a rod whose two ends a trail follows.
class TrailToolTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = cameraBeforeOrigin(glm::vec4(0.f, 0.f, 0.f, 1.f));
        rod = Object::create("Rod");
        top = Object::create("Top", rod);
        top->transform().setLocalPosition({0.f, 0.6f, 0.f});
        bottom = Object::create("Bottom", rod);
        bottom->transform().setLocalPosition({0.f, -0.6f, 0.f});
    }
    // The trail on an object of its own, at `at`, with or without a renderer the template gives.
    TrailTool* trail(int count, const glm::vec3& at = glm::vec3(0.f), bool ownRenderer = false) {
        Object* o = Object::create("Trail");
        o->setActive(false);
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0.f, 30.f, 0.f});
        if (ownRenderer) o->addComponent<MeshRenderer>()->setSharedMaterial(Material::load("Material/Mat_CommonTrail"));
        auto* t = o->addComponent<TrailTool>();
        t->beginePos1 = top;
        t->beginePos2 = bottom;
        t->maxVertexCount = count;
        o->setActive(true);
        return t;
    }
    // Sweeps the rod from x = -1.5 to 1.5 over n frames.
    void sweep(int n) {
        for (int i = 0; i < n; ++i) {
            rod->transform().setPosition({-1.5f + 3.f * static_cast<float>(i) / static_cast<float>(n - 1), 0.f, 0.f});
            frames(1);
        }
    }
    float brightnessAt(const glm::vec3& world) {
        frames(1);
        const Image img = Renderer::instance()->readScreen();
        const glm::vec3 s = camera->worldToScreenPoint(world);
        const glm::vec4 c = img.color(static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r + c.g + c.b;
    }
    Camera* camera = nullptr;
    Object* rod = nullptr;
    Object* top = nullptr;
    Object* bottom = nullptr;
};
} // namespace

// The strip keeps maxVertexCount pairs and needs five of them: four never make a mesh, five make
// four quads. An added renderer draws with the common trail material and starts switched off;
// the two meshes take turns.
TEST_F(TrailToolTest, FivePairsMakeFourQuadsAndFourMakeNone) {
    for (int count : {4, 5}) {
        TrailTool* t = trail(count);
        MeshRenderer* r = t->m_meshRender.get();
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->enabled());
        ASSERT_TRUE(r->sharedMaterial());
        EXPECT_EQ(r->sharedMaterial()->shader()->name(), "Custom/CommonTrail");
        EXPECT_FALSE(r->sharedMaterial()->shader()->isError());
        sweep(6);
        if (count == 4) {
            EXPECT_EQ(r->mesh(), nullptr);
        } else {
            ASSERT_NE(r->mesh(), nullptr);
            EXPECT_EQ(r->mesh()->indices().size(), 24u);
            const auto drawn = r->mesh();
            frames(1);
            EXPECT_NE(r->mesh(), drawn) << "the other mesh is built next";
        }
        Object::destroyImmediate(t->object());
    }
}

// Shown (here by SwitchState), the strip lies along the path the ends swept, wherever the trail's
// own object stands; "_blendAlphaFactor" dims it, and the fade takes it to nothing and hides it.
TEST_F(TrailToolTest, TheStripShowsThePathOfTheEndsAndFadesWithTheBlendFactor) {
    TrailTool* t = trail(12, {3.f, 1.f, 2.f});
    t->SwitchState(true);
    sweep(10);
    t->ifUpdate = false;  // the strip stays as the sweep left it
    const glm::vec3 behind(0.9f, 0.f, 0.f), beside(0.f, 1.5f, 0.f);
    const float shown = brightnessAt(behind);
    EXPECT_GT(shown, 0.3f) << "the strip covers the swept path";
    EXPECT_LT(brightnessAt(beside), 0.05f);

    Material* m = t->m_meshRender->material();
    m->setFloat("_blendAlphaFactor", 5.f);
    const float half = brightnessAt(behind);
    EXPECT_NEAR(half, shown * 0.5f, shown * 0.12f);
    m->setFloat("_blendAlphaFactor", 10.f);

    t->FadeTrailEffect();
    frames(5, 0.02);
    EXPECT_LT(brightnessAt(behind), shown * 0.9f);
    frames(20, 0.02);
    EXPECT_FLOAT_EQ(m->getFloat("_blendAlphaFactor"), 0.f);
    EXPECT_FALSE(t->m_meshRender->enabled());
}

// A renderer the template gives is kept as it is (its material, shown), so the strip draws.
TEST_F(TrailToolTest, ARendererOfItsOwnDrawsWithoutASwitch) {
    TrailTool* t = trail(12, glm::vec3(0.f), true);
    ASSERT_TRUE(t->m_meshRender->enabled());
    sweep(10);
    EXPECT_GT(brightnessAt({0.9f, 0.f, 0.f}), 0.3f);
}

namespace {
class UVScrollTest : public testing_support::GfxFixture {};
} // namespace

// The renderer's own material scrolls by speed x time x direction; a material shared with another
// renderer stays where it was, and the picture moves by the offset.
TEST_F(UVScrollTest, ScrollsItsRenderersOwnMaterialAtItsSpeed) {
    Camera* camera = cameraBeforeOrigin(glm::vec4(0.f, 0.f, 0.f, 1.f));
    // Red then green, one texel each, repeating: uv x in [0, 0.5) red, [0.5, 1) green.
    Image stripes(2, 1, glm::u8vec4(255, 0, 0, 255));
    stripes.set(1, 0, glm::u8vec4(0, 255, 0, 255));
    auto tex = Texture::fromImage(stripes, "stripes");
    tex->setFilter(false);
    tex->setRepeat(true);
    auto shared = std::make_shared<Material>(Shader::find("Unlit"), "stripes");
    shared->setTexture("_MainTex", tex);
    auto quad = [&](const char* name, float y) {
        MeshBuilder b;
        b.quad({-2.f, y + 0.5f, 0.f}, {2.f, y + 0.5f, 0.f}, {2.f, y - 0.5f, 0.f}, {-2.f, y - 0.5f, 0.f}, glm::vec4(1.f));
        Object* o = Object::create(name);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(b.build(name));
        r->setSharedMaterial(shared);
        return o;
    };
    Object* scrolled = quad("Scrolled", 0.f);
    quad("Still", 1.5f);
    scrolled->setActive(false);
    auto* scroll = scrolled->addComponent<UVScroll>();
    scroll->SpeedX = 0.25f;
    scroll->SpeedY = 0.5f;
    scroll->Direction = -1.f;
    scrolled->setActive(true);
    frames(8, 0.25);
    ASSERT_NE(scroll->material.lock(), nullptr);
    EXPECT_NE(scroll->material.lock(), shared) << "its own instance";
    // Two seconds: -0.25 x 2 = -0.5 across, -0.5 x 2 = -1 up.
    const glm::vec2 offset = scroll->material.lock()->getTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, -0.5f, 1e-4f);
    EXPECT_NEAR(offset.y, -1.f, 1e-4f);
    EXPECT_EQ(shared->getTextureOffset("_MainTex"), glm::vec2(0.f));
    // The quads' uv is their x and y: x = -0.75 reads uv 0.25 (red) unscrolled, and 0.75
    // (green) half a repeat on.
    const Image img = Renderer::instance()->readScreen();
    auto at = [&](const glm::vec3& world) {
        const glm::vec3 p = camera->worldToScreenPoint(world);
        return img.color(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const glm::vec4 seen = at({-0.75f, 0.f, 0.f}), still = at({-0.75f, 1.5f, 0.f});
    EXPECT_GT(seen.g, 0.8f) << seen.r << " " << seen.g << " " << seen.b;
    EXPECT_LT(seen.r, 0.2f);
    EXPECT_GT(still.r, 0.8f);
    EXPECT_LT(still.g, 0.2f);
}
