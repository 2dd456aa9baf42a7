/*
 * Checks the life of floating battle texts on a small hand-built display, without the page packs.
 * A text is added from a template, then shrinks, fades and ages with each UpdateTextInfos call,
 * and its record goes back to a pool for reuse. Active records live in two queues that swap roles
 * at an update, with queueIndex telling which is current. The tests call the update by hand, so
 * steps are counted exactly and do not depend on frame time.
 */
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/battle/BattleTool.h"
#include "core/GameFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/BattleUITextInfo.h"

#include <memory>
#include <vector>

namespace {
// Leaves the display's other duties empty, since these tests use only the text functions of the
// base class.
struct Hud : BattleUIManager {
    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
};

class FloatingTextTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::ui::Screen::setSize(glm::ivec2(1920, 1080));
        camera = eng::Object::create("Camera")->addComponent<eng::Camera>();
        camera->transform().setPosition({0, 5, -10});
        camera->transform().lookAlong(glm::vec3(0, -5, 10));
        eng::Object* root = eng::Object::create("BattleUIRoot");
        root->addComponent<eng::ui::Canvas>();
        hud = root->addComponent<Hud>();
        eng::Object* infoRoot = eng::Object::create("avatarInfoRoot", root);
        infoRoot->addComponent<eng::ui::Canvas>()->sortingOrder = -1;
        hud->avatarInfoRoot = infoRoot;
        eng::Object* templ = eng::Object::create("Digit", root);
        templ->addComponent<eng::ui::RectTransform>()->sizeDelta = {200, 60};
        auto* t = templ->addComponent<eng::ui::Text>();
        t->setFontSize(30);
        t->outlineWidth = 3.f;
        // The template stays hidden and serves only as the model for the texts, which take its
        // font size and outline.
        templ->setActive(false);
        hud->m_DigitTemplet = t;
        target = eng::Object::create("Target");
        target->transform().setPosition({2, 0, 3});
    }
    // The player stands at the origin with its body front at (0, 1, 0).
    void addPlayer() {
        BattleManager* m = makeManager();
        player = addAvatar(m, Camp::player, {0, 0, 0}, "Player");
        BattleTool::Instance().MainAvatar = player.get();
        eng::Object* front = eng::Object::create("front");
        front->transform().setPosition({0, 1, 0});
        player->agent()->m_bodyFront = front;
    }
    // Gives the newest active text, so call it right after adding one: the current queue must not
    // be empty. Keep the result, because a later add or update changes what this returns.
    std::shared_ptr<BattleUITextInfo> last() {
        auto& q = hud->queueIndex ? hud->textObjectPoolActiveB : hud->textObjectPoolActive;
        return q.back();
    }
    float scaleOf(BattleUITextInfo& r) { return r.rectTrans->object()->transform().localScale().x; }

    eng::Camera* camera = nullptr;
    Hud* hud = nullptr;
    eng::Object* target = nullptr;
    eng::Ref<Avatar> player;
};
} // namespace

TEST_F(FloatingTextTest, TextsShrinkToTheirRestSizeThenFade) {
    struct Case {
        bool critical;
        int shrinkSteps;
        float rest;
    } cases[] = {{false, 10, 1.f}, {true, 8, 1.4f}};
    for (const Case& c : cases) {
        // The duration of 10 is there to keep the record active through all 30 steps.
        hud->AddTextInfo(target, "12", TextInfoType::commonTips, c.critical, 10.f);
        auto rec = last();
        EXPECT_FLOAT_EQ(scaleOf(*rec), 3.f);
        EXPECT_EQ(rec->m_text->fontSize(), 30);
        EXPECT_FLOAT_EQ(rec->m_text->outlineWidth, 3.f) << "the template's outline keeps it legible";
        int shrink = 0;
        float alpha = rec->m_text->color.a;
        for (int i = 0; i < 30; ++i) {
            // Taken before each step, so a smaller scale afterwards marks a shrinking step, in
            // which the alpha must not have moved.
            const float before = scaleOf(*rec);
            hud->UpdateTextInfos();
            if (scaleOf(*rec) < before) {
                ++shrink;
                EXPECT_FLOAT_EQ(rec->m_text->color.a, alpha) << "shrinking and fading never in one step";
            }
        }
        // Both cases come to 0.2 a step on average: from 3 to 1 in 10 steps, and from 3 to 1.4 in
        // 8.
        EXPECT_EQ(shrink, c.shrinkSteps) << c.critical;
        // The alpha checked next is not held at 0: twenty fading steps of 0.1 take it from 1 to
        // -1, and the critical text's twenty-two take it to -1.2.
        EXPECT_NEAR(scaleOf(*rec), c.rest, 1e-4f);
        // The remaining 30 - shrink steps each took a tenth of the alpha.
        EXPECT_NEAR(rec->m_text->color.a, 1.f - 0.1f * static_cast<float>(30 - c.shrinkSteps), 1e-4f);
    }
}

TEST_F(FloatingTextTest, RecordsAreRecycledAtTheirDurationAndReusedOldestFirst) {
    // Duration 0: recycled at the first step, never advanced.
    hud->AddTextInfo(target, "a", TextInfoType::commonTips, false, 0.f);
    auto a = last();
    hud->AddTextInfo(target, "b", TextInfoType::commonTips, false, 0.f);
    auto b = last();
    hud->UpdateTextInfos();
    ASSERT_EQ(hud->textObjectPool.size(), 2u);
    EXPECT_FALSE(a->m_text->object()->activeSelf());
    // Still at the starting scale of 3, which shows that the step recycled the record before any
    // shrinking.
    EXPECT_FLOAT_EQ(scaleOf(*a), 3.f);
    EXPECT_EQ(hud->textObjectPool.front(), a);

    // A colour of a reused record is opaque again; records come back in the order freed.
    a->m_text->color.a = 0.2f;
    // The alpha of 0.2 set just before must be gone afterwards, as reuse writes the whole colour
    // and not only its red, green and blue.
    hud->AddTextInfo(target, "heal", TextInfoType::healInfo, false, 1.f);
    EXPECT_EQ(last(), a);
    EXPECT_EQ(a->m_text->color, hud->healInfoDamageColor);
    EXPECT_EQ(a->m_text->text(), "heal");
    hud->AddTextInfo(target, "tip", TextInfoType::commonTips, false, 1.f);
    EXPECT_EQ(last(), b);
    EXPECT_TRUE(hud->textObjectPool.empty());

    // Survivors keep their order across the queue swap; ages count battle frames.
    hud->UpdateTextInfos();
    // Bound after the update, when the queues have swapped. No further update follows in this
    // test, so the reference stays on the current queue.
    auto& current = hud->queueIndex ? hud->textObjectPoolActiveB : hud->textObjectPoolActive;
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current.front(), a);
    // One update adds one battle frame to the age, however much real time has passed.
    EXPECT_FLOAT_EQ(a->currentTime, BattleBase::battleSyetemFrameRate);

    // Nothing without a template.
    hud->m_DigitTemplet.reset();
    hud->AddTextInfo(target, "x", TextInfoType::commonTips, false, 1.f);
    EXPECT_EQ(current.size(), 2u);
}

TEST_F(FloatingTextTest, DamageNumbersFollowTheirWorldPointAndTipsKeepTheirScreenPoint) {
    // No player yet: a damage number keeps its record's previous placement (none here).
    hud->AddTextInfo(target, "5", TextInfoType::physicsDamage, false, 5.f);
    EXPECT_EQ(last()->worldPos, glm::vec3(0.f));

    addPlayer();
    hud->AddTextInfo(target, "7", TextInfoType::physicsDamage, true, 5.f);
    auto dmg = last();
    // Pushed one unit beyond the target, away from the player's body front, with a spread.
    const glm::vec3 d = glm::normalize(glm::vec3(2, 0, 3) - glm::vec3(0, 1, 0));
    // What remains after taking away target and push is the spread alone. It is flat: the range's
    // x bounds the x offset, its y bounds the z offset, and the height gets none.
    const glm::vec3 off = dmg->worldPos - (glm::vec3(2, 0, 3) + d);
    EXPECT_NEAR(off.y, 0.f, 1e-5f);
    EXPECT_LE(std::abs(off.x), hud->rendomRange.x + 1e-5f);
    EXPECT_LE(std::abs(off.z), hud->rendomRange.y + 1e-5f);
    hud->AddTextInfo(target, "tip", TextInfoType::commonTips, false, 5.f);
    auto tip = last();
    const glm::vec2 tipAt = tip->rectTrans->position();
    EXPECT_NEAR(glm::distance(tipAt, glm::vec2(eng::ui::Screen::worldToScreen({2, 0, 3}))), 0.f, 0.05f);

    // Moving the camera separates the two kinds. The damage number is projected again from its
    // world point, while the tip must keep exactly the position it was given when added.
    camera->transform().setPosition({3, 6, -9});
    hud->UpdateTextInfos();
    const glm::vec2 expected(eng::ui::Screen::worldToScreen(dmg->worldPos));
    EXPECT_NEAR(glm::distance(dmg->rectTrans->position(), expected), 0.f, 0.05f);
    EXPECT_EQ(tip->rectTrans->position(), tipAt);

    // The player's death takes the active texts' objects; the pool stays.
    hud->ClearActiveTextInfos();
    EXPECT_TRUE(hud->textObjectPoolActive.empty());
    EXPECT_TRUE(hud->textObjectPoolActiveB.empty());
    // The texts' objects are gone by the end of this frame. The record itself lives on through
    // tip, but its m_text then reads as empty.
    frames(1);
    EXPECT_FALSE(tip->m_text);
}

// A number of nothing does not float up; any other number, and a tip of "0", does.
TEST_F(FloatingTextTest, AZeroAmountDoesNotShow) {
    // A sign, repeated zeros or a trailing mark do not make an amount of nothing visible, while
    // 0.5 and 10 show because they hold a digit other than zero. A lone mark has no digit at all
    // and shows, and a tip is not treated as an amount.
    struct Case {
        const char* info;
        TextInfoType type;
        bool shown;
    } cases[] = {{"0!", TextInfoType::realDamage, false}, {"0", TextInfoType::physicsDamage, false},
                 {"-0", TextInfoType::toPlayerDamage, false}, {"+0", TextInfoType::healInfo, false},
                 {"00", TextInfoType::magicDamage, false},   {"10!", TextInfoType::realDamage, true},
                 {"0.5", TextInfoType::physicsDamage, true}, {"+3", TextInfoType::healInfo, true},
                 {"!", TextInfoType::realDamage, true},      {"0", TextInfoType::commonTips, true}};
    for (const Case& c : cases) {
        // Both queues are added up, so the count holds whichever is current. No update runs in the
        // loop, so nothing is recycled between the two counts.
        const size_t before = hud->textObjectPoolActive.size() + hud->textObjectPoolActiveB.size();
        hud->AddTextInfo(target, c.info, c.type, true, 1.f);
        EXPECT_EQ(hud->textObjectPoolActive.size() + hud->textObjectPoolActiveB.size(), before + (c.shown ? 1 : 0))
            << c.info;
    }
}
