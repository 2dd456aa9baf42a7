#include "support/GfxFixture.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {
// The UI over an empty scene in the fixture's small window (one canvas unit per pixel).
class UiRenderTest : public testing_support::GfxFixture {
protected:
    UiRenderTest() : GfxFixture({.sound = false, .drawing = true, .ui = true}) {}
    void SetUp() override {
        GfxFixture::SetUp();
        root = eng::Object::create("Canvas");
        root->addComponent<eng::ui::Canvas>()->scaleWithScreenSize = false;
    }
    eng::Object* rect(const char* name, glm::vec2 anchor, glm::vec2 size) {
        eng::Object* o = eng::Object::create(name, root);
        auto* rt = o->addComponent<eng::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        return o;
    }
    eng::Object* root = nullptr;
};
} // namespace

TEST_F(UiRenderTest, ImagesAndTextAreDrawnOverTheScene) {
    // A red box in the left half; a half-transparent green one over its right part.
    rect("Red", {0.25f, 0.5f}, {40, 40})->addComponent<eng::ui::Image>()->color = {1, 0, 0, 1};
    auto* green = rect("Green", {0.25f, 0.5f}, {20, 40});
    green->getComponent<eng::ui::RectTransform>()->anchoredPosition = {10, 0};
    green->addComponent<eng::ui::Image>()->color = {0, 1, 0, 0.5f};
    // A white bar of text in the right half.
    auto* label = rect("Label", {0.75f, 0.5f}, {70, 40})->addComponent<eng::ui::Text>();
    label->setFontSize(28);
    label->setText("HH");
    label->setAlignment(eng::ui::Text::Alignment::MiddleCenter);
    frames(1);
    eng::Image img = eng::Renderer::instance()->readScreen();
    ASSERT_EQ(img.width(), kWidth);
    const int cx = kWidth / 4, cy = kHeight / 2;
    const glm::vec4 red = img.color(cx - 12, cy);
    EXPECT_GT(red.r, 0.95f);
    EXPECT_LT(red.g, 0.05f);
    const glm::vec4 mixed = img.color(cx + 10, cy);  // half green over red
    EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
    EXPECT_NEAR(mixed.g, 0.5f, 0.05f);
    // Some pixels of the text are white, and none outside its rectangle.
    int lit = 0;
    for (int y = cy - 20; y < cy + 20; ++y)
        for (int x = 3 * kWidth / 4 - 35; x < 3 * kWidth / 4 + 35; ++x)
            if (img.color(x, y).r > 0.9f && img.color(x, y).b > 0.9f) ++lit;
    EXPECT_GT(lit, 40);
    EXPECT_LT(img.color(3 * kWidth / 4, cy + 35).r, 0.9f);
    // One batch: the plain images draw with the white block of the text's atlas.
    EXPECT_EQ(eng::ui::UiSystem::renderer()->lastDrawCalls(), 1);
}
