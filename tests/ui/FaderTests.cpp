#include "support/EngineFixture.h"
#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectTool.h"

#include <vector>

namespace {
class FaderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = eng::Object::create("Root");
        root->addComponent<eng::ui::Canvas>();
        solid = eng::Object::create("Solid", root)->addComponent<eng::ui::Image>();
        faint = eng::Object::create("Faint", root)->addComponent<eng::ui::RawImage>();
        faint->color.a = 0.4f;
        label = eng::Object::create("Label", root)->addComponent<eng::ui::Text>();
        host = eng::Object::create("Host")->addComponent<Host>();
        effect.taskHost = host;
    }
    struct Host : eng::Component {};
    eng::Object* root = nullptr;
    eng::ui::Image* solid = nullptr;
    eng::ui::RawImage* faint = nullptr;
    eng::ui::Text* label = nullptr;
    Host* host = nullptr;
    UIEffect effect;
};
} // namespace

TEST_F(FaderTest, GroupFadesStopAtEachGraphicsOwnAlpha) {
    effect.RefreshInfo(root);
    EXPECT_EQ(effect.registeredCount(), 3u);
    struct Case {
        float set, solid, faint;
    } cases[] = {{1.f, 1.f, 0.4f}, {0.6f, 0.6f, 0.4f}, {0.3f, 0.3f, 0.3f}, {0.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {0.4f, 0.4f, 0.4f}};
    for (const Case& c : cases) {
        effect.SetAlpha(c.set);
        EXPECT_FLOAT_EQ(solid->color.a, c.solid) << c.set;
        EXPECT_FLOAT_EQ(faint->color.a, c.faint) << c.set;
    }
    // Refreshing keeps what it knows: the faint one stays remembered at 0.4, a new one joins.
    effect.SetAlpha(0.f);
    auto* late = eng::Object::create("Late", root)->addComponent<eng::ui::Image>();
    late->color.a = 0.8f;
    effect.RefreshInfo();
    EXPECT_FLOAT_EQ(effect.registeredAlpha(faint), 0.4f);
    EXPECT_FLOAT_EQ(effect.registeredAlpha(late), 0.8f);
    // A destroyed graphic is skipped.
    eng::Object::destroyImmediate(solid->object());
    effect.SetAlpha(1.f);
    EXPECT_FLOAT_EQ(faint->color.a, 0.4f);
}

// A colour its owner gives a graphic (a slot's picture shown where it was clear) becomes the
// graphic's own alpha: drawn at the fade's level for now, back at the new alpha after a fade in.
TEST_F(FaderTest, AnOwnersNewColourIsTheAlphaFadesComeBackTo) {
    faint->color.a = 0.f;
    effect.RefreshInfo(root);
    effect.SetColor(*faint, glm::vec4(1.f, 0.5f, 0.f, 0.8f));
    EXPECT_EQ(faint->color, glm::vec4(1.f, 0.5f, 0.f, 0.8f)) << "shown at once while the group is shown";
    EXPECT_FLOAT_EQ(effect.registeredAlpha(faint), 0.8f);
    effect.SetAlpha(0.3f);
    auto* late = eng::Object::create("Late", root)->addComponent<eng::ui::Image>();
    effect.SetColor(*late, glm::vec4(1.f));
    EXPECT_FLOAT_EQ(late->color.a, 0.3f) << "given mid-fade: drawn at the fade's level";
    effect.SetAlpha(1.f);
    EXPECT_FLOAT_EQ(faint->color.a, 0.8f);
    EXPECT_FLOAT_EQ(late->color.a, 1.f) << "registered by its colour";
}

// Each value is the share of the fade's real time passed when it was set (here every other
// frame: a wait of 0.05 s in single precision outlasts one frame of 0.05 s).
TEST_F(FaderTest, AHalfSecondFadeOutLastsHalfASecondThenTheCallbackAFrameLater) {
    effect.RefreshInfo(root);
    std::vector<float> seen;
    int called = 0;
    effect.FadeOut(0.5f, [&called] { ++called; });
    EXPECT_FLOAT_EQ(solid->color.a, 1.f);
    float last = solid->color.a;
    int n = 0;
    for (; n < 40 && !called; ++n) {
        frames(1, 0.05);
        if (solid->color.a != last) {
            last = solid->color.a;
            seen.push_back(last);
        }
    }
    EXPECT_EQ(called, 1);
    EXPECT_EQ(n, 11) << "0.5 s, then a frame";
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(solid->color.a, 0.f);
    // The faint graphic held 0.4 until the fade passed below it.
    EXPECT_FLOAT_EQ(faint->color.a, 0.f);

    // Fading in brings each back to its own alpha; a new fade stops the old one.
    effect.FadeIn(10.f, nullptr);
    frames(3, 0.05);
    int inCalls = 0;
    effect.FadeIn(0.1f, [&inCalls] { ++inCalls; });
    frames(10, 0.05);
    EXPECT_EQ(inCalls, 1);
    EXPECT_FLOAT_EQ(solid->color.a, 1.f);
    EXPECT_FLOAT_EQ(faint->color.a, 0.4f);
    EXPECT_FALSE(effect.fading());
}

TEST_F(FaderTest, VeryShortOrHostlessFadesDoNotBreak) {
    effect.RefreshInfo(root);
    int called = 0;
    effect.FadeOut(0.01f, [&called] { ++called; });  // rounds to no step: one step is made
    frames(5, 0.05);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(solid->color.a, 0.f);

    UIEffect orphan;  // no battle manager and no host: nothing runs
    orphan.RefreshInfo(root);
    orphan.FadeIn(0.5f, [&called] { ++called; });
    frames(20, 0.05);
    EXPECT_EQ(called, 1);
}

TEST_F(FaderTest, TheCoarseToolStepsEveryTenthOfASecondAndStopsShortOfTheTarget) {
    UIEffectTool tool;
    root->findChild("Label")->setActive(false);  // hidden ones are collected too
    tool.DoCollect(root);
    EXPECT_EQ(tool.collectedCount(), 3u);
    std::vector<float> written;
    int over = 0;
    host->tasks().start(tool.DoAlphaFade(true, 1.f, [&over] { ++over; }));
    written.push_back(solid->color.a);
    for (int i = 0; i < 30 && !over; ++i) {
        frames(1, 0.1);
        if (solid->color.a != written.back()) written.push_back(solid->color.a);
    }
    EXPECT_EQ(over, 1);
    ASSERT_GE(written.size(), 9u);
    EXPECT_EQ(written[0], 1.f) << "nothing of the time has passed at the start";
    EXPECT_NEAR(written[1], 0.9f, 1e-5f);
    EXPECT_NEAR(written[2], 0.8f, 1e-5f);
    EXPECT_LE(written.back(), 0.1f + 1e-5f);
    EXPECT_GT(written.back(), 0.f);
    EXPECT_FLOAT_EQ(label->color.a, written.back());

    // No duration: nothing is written and fadeOver still runs.
    tool.SetAlphaState(0.5f);
    host->tasks().start(tool.DoAlphaFade(false, 0.f, [&over] { ++over; }));
    frames(2, 0.1);
    EXPECT_EQ(over, 2);
    EXPECT_FLOAT_EQ(solid->color.a, 0.5f);
}

// A fade started while another runs stops it, but the stopped fade's callback is not lost: it
// runs when the new fade ends, before the new one's.
TEST_F(FaderTest, AFadeCutShortCallsBackWhenTheFadeThatCutItEnds) {
    effect.RefreshInfo(root);
    std::vector<std::string> calls;
    effect.FadeOut(0.5f, [&calls] { calls.push_back("out"); });
    frames(3, 0.05);
    effect.FadeIn(0.2f, [&calls] { calls.push_back("in"); });
    frames(2, 0.05);
    EXPECT_TRUE(calls.empty());
    for (int i = 0; i < 20 && calls.size() < 2; ++i) frames(1, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_FLOAT_EQ(effect.level(), 1.f);
    // Later fades start with nothing of theirs pending.
    effect.FadeOut(0.1f, [&calls] { calls.push_back("again"); });
    frames(6, 0.05);
    EXPECT_EQ(calls.back(), "again");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(effect.level(), 0.f);
}
