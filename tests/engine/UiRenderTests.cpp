#include "support/GfxFixture.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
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

// The glyph atlas costs a byte a texel on the CPU and one on the GPU, and glyphs drawn into it
// after its first upload reach the screen (their rows go up).
TEST_F(UiRenderTest, TheGlyphAtlasIsAByteATexelAndLaterGlyphsReachTheScreen) {
    auto font = eng::ui::Font::defaultFont();
    ASSERT_TRUE(font);
    const size_t texels = static_cast<size_t>(font->atlasSize()) * static_cast<size_t>(font->atlasSize());
    const eng::Texture::Usage before = eng::Texture::usage();
    auto* label = rect("Label", {0.5f, 0.5f}, {120, 40})->addComponent<eng::ui::Text>();
    label->setFontSize(28);
    label->setAlignment(eng::ui::Text::Alignment::MiddleCenter);
    auto lit = [&] {
        frames(1);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        int n = 0;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
            for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x)
                if (img.color(x, y).r > 0.9f && img.color(x, y).b > 0.9f) ++n;
        return n;
    };
    label->setText("HH");
    EXPECT_GT(lit(), 40);
    const eng::Texture::Usage after = eng::Texture::usage();
    EXPECT_LE(after.pixelBytes + after.storageBytes - before.pixelBytes - before.storageBytes, 2 * texels);
    // New glyphs after the atlas went up: drawn as well.
    label->setText("WMW");
    EXPECT_GT(lit(), 60);
    // Read back as it is sampled: the white block is opaque white.
    const eng::Image atlas = font->texture()->read();
    EXPECT_EQ(atlas.at(0, 0), glm::u8vec4(255));
    EXPECT_EQ(atlas.at(font->atlasSize() - 1, font->atlasSize() - 1).a, 0);
}

// A button shows what the pointer does to it: brighter under the pointer, darker while held
// down over it, as it was once the pointer leaves, dimmed while it cannot be clicked.
TEST_F(UiRenderTest, AButtonShowsHoverPressAndDisabledOnScreen) {
    eng::Object* o = rect("Button", {0.5f, 0.5f}, {60, 40});
    o->addComponent<eng::ui::Image>()->color = {0.4f, 0.4f, 0.4f, 1.f};
    auto* button = o->addComponent<eng::ui::Button>();
    root->addComponent<eng::ui::CanvasRaycaster>();
    int clicks = 0;
    button->onClick.addListener([&clicks] { ++clicks; });
    const glm::vec2 over(kWidth / 2.f, kHeight / 2.f), away(5.f, 5.f);
    auto shown = [&] {
        frames(1);
        return eng::Renderer::instance()->readScreen().color(kWidth / 2, kHeight / 2).r;
    };
    // A touch pointer: the mouse that the engine polls every frame stays out of it.
    auto& es = eng::ui::EventSystem::instance();
    const float normal = shown();
    EXPECT_NEAR(normal, 0.4f, 0.02f);
    es.pointerMove(7, over);
    EXPECT_EQ(button->state(), eng::ui::Button::State::Hover);
    const float hover = shown();
    es.pointerDown(7, over);
    const float pressed = shown();
    es.pointerMove(7, away);  // held, but no longer over it
    EXPECT_EQ(button->state(), eng::ui::Button::State::Normal);
    const float heldAway = shown();
    es.pointerMove(7, over);
    es.pointerUp(7, over);  // a lifted finger leaves the button
    const float released = shown();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    const float disabled = shown();
    EXPECT_GT(hover, normal + 0.08f);
    EXPECT_LT(pressed, normal - 0.08f);
    EXPECT_NEAR(heldAway, normal, 0.02f);
    EXPECT_NEAR(released, normal, 0.02f);
    EXPECT_GT(std::abs(disabled - normal), 0.08f);
    EXPECT_EQ(button->state(), eng::ui::Button::State::Disabled);
    EXPECT_EQ(o->getComponent<eng::ui::Image>()->color, glm::vec4(0.4f, 0.4f, 0.4f, 1.f)) << "the page's own colour stays";
}

// White text on white shows only through its outline or shadow: the dark pixels frame the
// glyphs (as found in white on black) by the outline's width all round, or repeat them moved by
// the shadow's offset.
TEST_F(UiRenderTest, AnOutlineOrAShadowKeepsTextLegibleOnItsOwnColour) {
    auto* bg = rect("Background", {0.5f, 0.5f}, {kWidth, kHeight})->addComponent<eng::ui::Image>();
    auto* label = rect("Label", {0.5f, 0.5f}, {120, 60})->addComponent<eng::ui::Text>();
    label->setFontSize(32);
    label->setText("HI");
    label->setAlignment(eng::ui::Text::Alignment::MiddleCenter);
    struct Box {
        glm::ivec2 min{1 << 20}, max{-1};
        bool empty() const { return max.x < 0; }
    };
    auto boxOf = [&](bool dark) {
        frames(1);
        const eng::Image img = eng::Renderer::instance()->readScreen();
        Box b;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (dark ? img.color(x, y).r < 0.5f : img.color(x, y).r > 0.5f) {
                    b.min = glm::min(b.min, glm::ivec2(x, y));
                    b.max = glm::max(b.max, glm::ivec2(x, y));
                }
        return b;
    };
    bg->color = {0.f, 0.f, 0.f, 1.f};
    const Box glyphs = boxOf(false);
    ASSERT_FALSE(glyphs.empty());

    bg->color = {1.f, 1.f, 1.f, 1.f};
    EXPECT_TRUE(boxOf(true).empty()) << "plain white on white: nothing to see";

    label->outlineWidth = 2.f;
    const Box outline = boxOf(true);
    EXPECT_EQ(outline.min, glyphs.min - glm::ivec2(2));
    EXPECT_EQ(outline.max, glyphs.max + glm::ivec2(2));

    label->outlineWidth = 0.f;
    label->shadowColor = {0.f, 0.f, 0.f, 1.f};
    label->shadowOffset = {4.f, -3.f};
    const Box shadow = boxOf(true);
    EXPECT_EQ(shadow.min, glyphs.min + glm::ivec2(4, -3));
    EXPECT_EQ(shadow.max, glyphs.max + glm::ivec2(4, -3));
}
