#include "support/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/WorldText.h"
#include "engine/gfx/Mesh.h"

#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;
using UiImage = eng::ui::Image;

namespace {
class UiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::setSize(glm::ivec2(1920, 1080));
        EventSystem::instance().reset();
        root = Object::create("Canvas");
        canvas = root->addComponent<Canvas>();
        root->addComponent<CanvasRaycaster>();
    }
    // A child rectangle with an image.
    UiImage* box(const std::string& name, Object* parent, glm::vec2 pos, glm::vec2 size) {
        Object* o = Object::create(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o->addComponent<UiImage>();
    }
    Object* root = nullptr;
    Canvas* canvas = nullptr;
};

// Records the pointer calls an object gets.
struct PointerRecorder : Component, PointerHandler {
    std::vector<std::string>* log = nullptr;
    bool handles(Kind) const override { return true; }
    void add(const char* what) { log->push_back(object()->name() + ":" + what); }
    void onPointerDown(PointerEvent&) override { add("down"); }
    void onPointerUp(PointerEvent&) override { add("up"); }
    void onPointerClick(PointerEvent&) override { add("click"); }
    void onPointerEnter(PointerEvent&) override { add("enter"); }
    void onPointerExit(PointerEvent&) override { add("exit"); }
    void onDrag(PointerEvent&) override { add("drag"); }
    void onEndDrag(PointerEvent&) override { add("enddrag"); }
};
} // namespace

TEST_F(UiTest, ScalerMatchesTheReferenceWidth) {
    struct Case {
        glm::ivec2 screen;
        float match, scale;
    } cases[] = {{{1920, 1080}, 0.f, 1.f}, {{960, 540}, 0.f, 0.5f}, {{960, 1080}, 0.f, 0.5f},
                 {{960, 1080}, 1.f, 1.f},  {{3840, 1080}, 0.5f, 1.41421356f}};
    for (const Case& c : cases) {
        Screen::setSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndCanvasScale) {
    Screen::setSize(glm::ivec2(960, 540));  // half the reference: one canvas unit is half a pixel
    UiImage* panel = box("Panel", root, {0, 0}, {400, 200});
    RectTransform* p = panel->rectTransform();
    EXPECT_EQ(p->position(), glm::vec2(480, 270));

    // Anchored to the panel's top-right corner, pivot at its own top right, 10 units in.
    UiImage* corner = box("Corner", panel->object(), {-10, -10}, {50, 20});
    RectTransform* c = corner->rectTransform();
    c->anchorMin = c->anchorMax = c->pivot = glm::vec2(1.f);
    glm::vec2 k[4];
    c->screenCorners(k);
    // Panel spans x 380..580, y 220..320 in pixels; the corner's top right is 5 px inside.
    EXPECT_NEAR(k[2].x, 575.f, 1e-3f);
    EXPECT_NEAR(k[2].y, 315.f, 1e-3f);
    EXPECT_NEAR(k[0].x, 550.f, 1e-3f);
    EXPECT_NEAR(k[0].y, 305.f, 1e-3f);

    // Stretched with offsets: the panel less 20 units each side.
    UiImage* fill = box("Fill", panel->object(), {0, 0}, {0, 0});
    fill->rectTransform()->anchorMin = glm::vec2(0.f);
    fill->rectTransform()->anchorMax = glm::vec2(1.f);
    fill->rectTransform()->setOffsets({20, 20}, {-20, -20});
    EXPECT_EQ(fill->rectTransform()->size(), glm::vec2(360, 160));

    // Scale and rotation come from the object's transform.
    panel->object()->transform().setLocalScale({2, 2, 1});
    panel->object()->transform().setLocalEulerAngles({0, 0, 90});
    glm::vec2 r[4];
    p->screenCorners(r);
    // Bottom left (-200, -100) doubled and turned a quarter: (200, -400) units, half as many pixels.
    EXPECT_NEAR(r[0].x, 480.f + 100.f, 1e-2f);
    EXPECT_NEAR(r[0].y, 270.f - 200.f, 1e-2f);

    // Placing by screen point and reading it back.
    p->setPosition({100, 50});
    EXPECT_NEAR(p->position().x, 100.f, 1e-3f);
    EXPECT_NEAR(p->position().y, 50.f, 1e-3f);
}

TEST_F(UiTest, TemplatesBuildCanvasesAndReadTheirFields) {
    const char* json = R"({"name": "Page", "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasRaycaster"}],
      "children": [{"name": "Bar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 40]},
        {"type": "Image", "color": "#FF000080", "imageType": "filled", "fillMethod": "horizontal", "fillAmount": 0.25}]}]})";
    Object* page = Templates::instantiateNode(nlohmann::json::parse(json));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getComponent<Canvas>()->sortingOrder, 3);
    auto* bar = page->findChild("Bar")->getComponent<UiImage>();
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->color.a, 128.f / 255.f, 1e-4f);
    EXPECT_EQ(bar->rectTransform()->size(), glm::vec2(1920, 40));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
}

TEST_F(UiTest, FilledImagesShowTheirFillAmount) {
    UiImage* img = box("Bar", root, {0, 0}, {200, 100});
    img->type = UiImage::Type::Filled;
    UiGeometry g;
    img->setFillAmount(0.25f);
    img->populate(g, img->rectTransform()->localToScreen());
    ASSERT_EQ(g.quadCount(), 1u);
    float maxX = -1e9f;
    for (auto& v : g.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 960.f - 100.f + 50.f, 1e-3f);

    g.clear();
    img->setFillAmount(0.f);
    img->populate(g, img->rectTransform()->localToScreen());
    EXPECT_EQ(g.quadCount(), 0u);
    img->setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(img->fillAmount(), 0.f);
    img->setFillAmount(3.f);
    EXPECT_EQ(img->fillAmount(), 1.f);
}

TEST_F(UiTest, RichTextColoursRunsAndLeavesOtherTagsAlone) {
    auto chars = RichText::parse("a<color=#00FF00>b<color=#0000FFFF>c</color>d</color>e<b>", true);
    std::u32string text;
    for (auto& c : chars) text += c.codepoint;
    EXPECT_EQ(text, U"abcde<b>");
    EXPECT_FALSE(chars[0].color);
    EXPECT_EQ(*chars[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(*chars[2].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(*chars[3].color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(chars[4].color);
    // A malformed colour stays text; a stray close does nothing; off, tags are text.
    EXPECT_EQ(RichText::parse("<color=#12>x", true).size(), 12u);
    EXPECT_EQ(RichText::parse("</color>x", true).size(), 1u);
    EXPECT_EQ(RichText::parse("<color=#00FF00>x", false).size(), 16u);
    // Broken UTF-8 becomes replacement characters, never a crash.
    EXPECT_EQ(RichText::decode("\xE4\xB8"), std::vector<char32_t>({0xFFFD, 0xFFFD}));
    EXPECT_EQ(RichText::decode("\xE4\xB8\xAD"), std::vector<char32_t>({U'中'}));
}

TEST_F(UiTest, TextMeasuresAndWrapsLatinCyrillicAndChinese) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font) << "the default font (fonts-noto-cjk) is missing";
    for (char32_t c : {U'A', U'Ж', U'中', U'↑', U'Ⅶ'}) EXPECT_TRUE(font->hasGlyph(c)) << static_cast<int>(c);

    Object* o = Object::create("Label", root);
    auto* rt = o->addComponent<RectTransform>();
    rt->sizeDelta = {1000, 100};
    auto* text = o->addComponent<Text>();
    text->setFontSize(40);
    text->setText("Hello");
    const float hello = text->preferredWidth();
    EXPECT_GT(hello, 40.f);
    EXPECT_LT(hello, 200.f);
    text->setText("Hello Hello");
    EXPECT_GT(text->preferredWidth(), 2 * hello);
    EXPECT_EQ(text->lineCount(), 1);
    // Colour tags take no room.
    text->setText("<color=#FF0000>Hello</color>");
    EXPECT_FLOAT_EQ(text->preferredWidth(), hello);
    // Twice the size, twice the width.
    text->setText("Hello");
    text->setFontSize(80);
    EXPECT_NEAR(text->preferredWidth(), 2 * hello, hello * 0.05f);
    text->setFontSize(40);

    // Wrapping at spaces, and between Chinese characters.
    rt->sizeDelta = {hello * 1.5f, 100};
    text->setText("Hello Hello Hello");
    EXPECT_EQ(text->lineCount(), 3);
    text->setText("中文中文中文中文中文中文中文中文");  // 16 full-width characters, about 40 units each
    rt->sizeDelta = {40.f * 5.5f, 100};
    EXPECT_EQ(text->lineCount(), 4);
    EXPECT_GT(text->preferredHeight(), 3 * 40.f);
    // Closing punctuation never starts a line: the character before it goes down with it.
    rt->sizeDelta = {40.f * 4.5f, 400};
    text->setText("中文中文，中文");
    EXPECT_EQ(text->wrappedLines(), std::vector<std::u32string>({U"中文中", U"文，中文"}));
    text->setText("中文中文。」中");
    EXPECT_EQ(text->wrappedLines(), std::vector<std::u32string>({U"中文中", U"文。」中"}));
    text->setText("中文中文中文");
    EXPECT_EQ(text->wrappedLines(), std::vector<std::u32string>({U"中文中文", U"中文"})) << "a full line";
    // Opening punctuation never ends one.
    text->setText("中文中《文》");
    EXPECT_EQ(text->wrappedLines(), std::vector<std::u32string>({U"中文中", U"《文》"}));
    // With no break before it, the mark hangs past the edge.
    rt->sizeDelta = {40.f * 1.5f, 400};
    text->setText("中，文");
    EXPECT_EQ(text->wrappedLines(), std::vector<std::u32string>({U"中，", U"文"}));
    text->setText("Привет\nмир");
    rt->sizeDelta = {1000, 100};
    EXPECT_EQ(text->lineCount(), 2);
}

namespace {
// n distinct CJK ideographs in UTF-8.
std::string distinctIdeographs(int n) {
    std::string s;
    for (char32_t c = U'\u4E00'; c < U'\u4E00' + static_cast<char32_t>(n); ++c) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}
} // namespace

// A world text far beyond what the atlas holds is cut to what it holds at that size and laid
// out once, not again after every clear of the atlas (it never overflows it alone); another
// text's glyphs lay it out at most once more.
TEST_F(UiTest, WorldTextOfManyGlyphsIsBoundedAndLaidOutOncePerFontChange) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    auto* big = Object::create("Big")->addComponent<WorldText>();
    big->setFontSize(256);
    {
        LogCapture log;
        big->setText(distinctIdeographs(20000));
        frames(1);
        EXPECT_EQ(log.count("only the first"), 1u);
    }
    const int laidOut = big->layoutCount();
    const uint64_t version = font->version();
    const auto room = static_cast<size_t>(Font::glyphRoom(256));
    EXPECT_LT(room, WorldText::kMaxCharacters);
    EXPECT_EQ(big->mesh()->indices().size(), room * 6) << "every glyph shown is in the atlas";
    frames(5);
    EXPECT_EQ(big->layoutCount(), laidOut);
    EXPECT_EQ(font->version(), version);

    // At a small size the line's own bound holds.
    auto* small = Object::create("Small")->addComponent<WorldText>();
    small->setFontSize(48);
    small->setText(distinctIdeographs(20000));
    frames(3);
    const int after = big->layoutCount();
    EXPECT_LE(after, laidOut + 1);
    frames(3);
    EXPECT_EQ(big->layoutCount(), after);
    EXPECT_EQ(small->mesh()->indices().size(), WorldText::kMaxCharacters * 6);
    EXPECT_EQ(big->mesh()->indices().size(), room * 6);
}

TEST_F(UiTest, AlignmentPlacesTheGlyphsInTheRectangle) {
    Object* o = Object::create("Label", root);
    o->addComponent<RectTransform>()->sizeDelta = {600, 200};
    auto* text = o->addComponent<Text>();
    text->setFontSize(30);
    text->setText("Mid");
    auto extent = [&] {
        UiGeometry g;
        text->prepare();
        text->populate(g, text->rectTransform()->localToScreen());
        glm::vec2 mn(1e9f), mx(-1e9f);
        for (auto& v : g.vertices) mn = glm::min(mn, v.position), mx = glm::max(mx, v.position);
        return std::pair(mn, mx);
    };
    text->setAlignment(Text::Alignment::UpperLeft);
    auto [mn, mx] = extent();
    EXPECT_NEAR(mn.x, 660.f, 4.f);   // the rectangle's left edge (960 - 300)
    EXPECT_LE(mx.y, 640.f + 0.5f);   // below its top (540 + 100)
    EXPECT_GT(mx.y, 640.f - 30.f);
    text->setAlignment(Text::Alignment::MiddleCenter);
    auto [cmn, cmx] = extent();
    EXPECT_NEAR((cmn.x + cmx.x) * 0.5f, 960.f, 4.f);
    EXPECT_NEAR((cmn.y + cmx.y) * 0.5f, 540.f, 8.f);
    text->setAlignment(Text::Alignment::LowerRight);
    auto [rmn, rmx] = extent();
    EXPECT_NEAR(rmx.x, 1260.f, 6.f);
    EXPECT_GT(rmn.y, 440.f - 12.f);  // descenders may dip a little below the baseline's room
}

TEST_F(UiTest, HitTestingTakesTheTopmostGraphicOfTheTopCanvas) {
    UiImage* back = box("Back", root, {0, 0}, {400, 400});
    UiImage* front = box("Front", root, {100, 0}, {100, 100});
    EXPECT_EQ(EventSystem::instance().raycast({960 + 100, 540}), front->object());
    EXPECT_EQ(EventSystem::instance().raycast({960 - 150, 540}), back->object());
    EXPECT_EQ(EventSystem::instance().raycast({10, 10}), nullptr);

    // Pointers pass through graphics that take no hits, and through hidden objects.
    front->raycastTarget = false;
    EXPECT_EQ(EventSystem::instance().raycast({960 + 100, 540}), back->object());
    front->raycastTarget = true;
    front->object()->setActive(false);
    EXPECT_EQ(EventSystem::instance().raycast({960 + 100, 540}), back->object());

    // A canvas of higher order covers this one; switching its raycaster off lets pointers through.
    Object* top = Object::create("Top");
    auto* topCanvas = top->addComponent<Canvas>();
    topCanvas->sortingOrder = 5;
    auto* ray = top->addComponent<CanvasRaycaster>();
    UiImage* cover = box("Cover", top, {0, 0}, {1920, 1080});
    EXPECT_EQ(EventSystem::instance().raycast({960, 540}), cover->object());
    ray->setEnabled(false);
    EXPECT_EQ(EventSystem::instance().raycast({960, 540}), back->object());
    ray->setEnabled(true);
    topCanvas->sortingOrder = -1;
    EXPECT_EQ(EventSystem::instance().raycast({960, 540}), back->object());
}

TEST_F(UiTest, PointerUpAndDragGoToWhatGotTheDownPerPointer) {
    std::vector<std::string> log;
    UiImage* a = box("A", root, {-300, 0}, {200, 200});
    UiImage* b = box("B", root, {300, 0}, {200, 200});
    a->object()->addComponent<PointerRecorder>()->log = &log;
    b->object()->addComponent<PointerRecorder>()->log = &log;
    auto& es = EventSystem::instance();
    es.dragThreshold = 10.f;
    const glm::vec2 pa(960 - 300, 540), pb(960 + 300, 540);

    // Finger 1 goes down on A and slides onto B: A keeps the up and the drags, no click.
    es.pointerDown(1, pa);
    es.pointerMove(1, pa + glm::vec2(5, 0));  // below the threshold: no drag yet
    es.pointerMove(1, pb);
    es.pointerUp(1, pb);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:drag", "A:up", "A:enddrag",
                                             "B:exit"}));
    log.clear();

    // Two fingers at once keep their own targets; a click needs the release over the same object.
    es.pointerDown(1, pa);
    es.pointerDown(2, pb);
    es.pointerUp(2, pb);
    es.pointerUp(1, pa);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit",
                                             "A:up", "A:click", "A:exit"}));
    log.clear();

    // The target destroyed between down and up: the up goes nowhere, nothing crashes.
    es.pointerDown(3, pa);
    Object::destroyImmediate(a->object());
    es.pointerUp(3, pa);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
}

TEST_F(UiTest, HandlersBubbleToTheNearestAncestorThatTakesThem) {
    int clicks = 0;
    UiImage* panel = box("Panel", root, {0, 0}, {400, 400});
    auto* button = panel->object()->addComponent<Button>();
    button->onClick.addListener([&clicks] { ++clicks; });
    box("Icon", panel->object(), {0, 0}, {50, 50});  // a child image over the button
    auto& es = EventSystem::instance();
    es.pointerDown(-1, {960, 540});
    es.pointerUp(-1, {960, 540});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    es.pointerDown(-1, {960, 540});
    es.pointerUp(-1, {960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SlidersSetFromPointersAndTellListenersOnlyWhenAsked) {
    const char* json = R"({"name": "S", "components": [{"type": "Canvas"}, {"type": "CanvasRaycaster"}], "children": [
      {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "fillRect": {"$ref": "Slider/Fill"}}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]}]}]})";
    Object* page = Templates::instantiateNode(nlohmann::json::parse(json));
    ASSERT_TRUE(page);
    auto* slider = page->findChild("Slider")->getComponent<Slider>();
    auto* fill = RectTransform::of(page->findChild("Slider/Fill"));
    ASSERT_TRUE(slider && fill);
    EXPECT_FLOAT_EQ(fill->size().x, 100.f);
    std::vector<float> heard;
    slider->valueListeners.push_back([&heard](float v) { heard.push_back(v); });

    slider->setValueWithoutNotify(2.f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(fill->size().x, 40.f);
    slider->setValue(2.f);  // no change, no call
    EXPECT_TRUE(heard.empty());
    slider->setValue(12.f);
    EXPECT_EQ(heard, std::vector<float>({10.f}));

    // Pressing at three quarters of the bar, then dragging to its left end and beyond.
    auto& es = EventSystem::instance();
    es.pointerDown(-1, {960 + 50, 540});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    es.pointerMove(-1, {700, 540});
    es.pointerUp(-1, {700, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
}

// A plain quad is drawn only where later opaque plain quads leave it showing: a dimmer under a
// panel goes around it, one under a see-through panel stays whole, one wholly covered is gone.
// Textured graphics and own materials hide nothing. The pieces meet the panel at its edges.
TEST_F(UiTest, PlainQuadsAreDrawnOnlyWhereLaterOpaqueOnesLeaveThemShowing) {
    auto area = [](const UiBatcher& b, size_t first, size_t count) {
        float a = 0.f;
        const auto& v = b.geometry().vertices;
        for (size_t i = first; i < first + count; i += 3) {
            const glm::vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    };
    UiImage* dim = box("Dim", root, {0, 0}, {400, 300});
    dim->color = {0.f, 0.f, 0.f, 0.5f};
    UiImage* covered = box("Covered", root, {10, 10}, {20, 20});
    covered->color = {1.f, 0.f, 0.f, 1.f};
    box("Panel", root, {10, 10}, {100, 50});  // opaque white
    UiImage* glass = box("Glass", root, {-100, -50}, {60, 40});
    glass->color = {1.f, 1.f, 1.f, 0.9f};
    UiImage* own = box("Own", root, {-100, 80}, {60, 40});
    own->material();
    UiBatcher batcher;
    batcher.build();
    EXPECT_EQ(batcher.graphicCount(), 4u) << "the covered quad is left out";
    const auto& b = batcher.batches();
    ASSERT_EQ(b.size(), 2u);
    // The dimmer, the panel and the glass share the first batch, in that order.
    const size_t dimCount = b[0].count - 12;
    EXPECT_NEAR(area(batcher, 0, dimCount), 400.f * 300.f - 100.f * 50.f, 1e-2f);
    const auto& v = batcher.geometry().vertices;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = dimCount; i < dimCount + 6; ++i) {
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    for (size_t i = 0; i < dimCount; i += 3) {
        const glm::vec2 c = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.f;
        EXPECT_FALSE(c.x > lo.x && c.x < hi.x && c.y > lo.y && c.y < hi.y) << "no piece of the dimmer under the panel";
        EXPECT_EQ(v[i].color, dim->color);
    }
    EXPECT_NEAR(area(batcher, dimCount + 6, 6), 60.f * 40.f, 1e-2f) << "the glass whole";
}

// An opaque rectangle reaching billions of pixels past the screen hides what of the screen it
// covers, and one wholly beyond it hides nothing and is not the screen's colour.
TEST_F(UiTest, ARectangleFarBeyondTheScreenHidesWhatItCovers) {
    struct Case {
        const char* what;
        glm::vec2 anchorMax, pivot, pos, size;  // anchored at the lower left
        std::vector<PixelRect> hidden;
        bool tint;
    };
    const Case cases[] = {
        {"1e10 on a side over the screen", {0, 0}, {0.5f, 0.5f}, {0, 0}, {1e10f, 1e10f}, {{0, 0, 1920, 1080}}, true},
        {"from 4e9 to the left to the middle", {0.5f, 1}, {1, 0.5f}, {0, 0}, {4e9f, 4e9f}, {{0, 0, 960, 1080}}, false},
        {"wholly 3e9 to the right", {0, 0}, {0.5f, 0.5f}, {3e9f, 0}, {100, 100}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiImage* far = box("Far", root, c.pos, c.size);
        auto* rt = far->object()->getComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        far->color = {0.2f, 0.3f, 0.4f, 1.f};
        UiBatcher batcher;
        batcher.build(1920, 1080);
        EXPECT_TRUE(batcher.hidden() == c.hidden);
        EXPECT_EQ(batcher.tint(), c.tint ? far->color : glm::vec4(0.f));
        Object::destroyImmediate(far->object());
    }
}

TEST_F(UiTest, BatchesMergeNeighboursAndSkipInvisibleGraphics) {
    for (int i = 0; i < 10; ++i) box("I" + std::to_string(i), root, {i * 10.f, 0}, {10, 10});
    UiImage* hidden = box("Hidden", root, {0, 0}, {10, 10});
    hidden->color.a = 0.f;
    Object* labelObject = Object::create("Label", root);
    labelObject->addComponent<RectTransform>()->sizeDelta = {300, 50};
    auto* label = labelObject->addComponent<Text>();
    label->setText("abc");
    box("After", root, {200, 0}, {10, 10});
    UiImage* own = box("Own", root, {0, 0}, {10, 10});
    own->material();  // its own material copy draws apart
    UiBatcher batcher;
    batcher.build();
    // Plain images join the text through the atlas's white block; the own material breaks.
    ASSERT_EQ(batcher.batches().size(), 2u);
    EXPECT_EQ(batcher.batches()[0].count, 60u + 18u + 6u);
    EXPECT_EQ(batcher.batches()[0].texture, label->mainTexture());
    EXPECT_EQ(batcher.geometry().vertices[0].uv, label->font()->whiteUv());
    EXPECT_EQ(batcher.batches()[1].material, own->drawMaterial());
    EXPECT_EQ(batcher.graphicCount(), 13u);
}
