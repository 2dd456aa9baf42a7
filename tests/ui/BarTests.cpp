#include "DisplayFixture.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "engine/gfx/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/battle/PlayerUIManager.h"
#include "ui/battle/ScreenClearance.h"
#include "ui/battle/SceneAvatarUIInfo.h"

#include <algorithm>

namespace {
class BarTest : public DisplayFixture {
protected:
    PlayerUIManager& panel() { return *hud->m_PlayerUIManager; }
    float hp() { return panel().m_slider_hp->value(); }
    float trail() { return panel().m_slider_hpSmooth->value(); }
    static float factor(const std::shared_ptr<eng::Material>& m, const char* name) { return m ? m->getFloat(name) : -1.f; }
};
} // namespace

TEST_F(BarTest, TheTrailingBarFallsOneBarASecondAndJumpsUpOnAHeal) {
    auto player = admit(Camp::player);
    AvatarProperty& p = *player->m_property;
    ASSERT_TRUE(hud->m_PlayerUIManager);
    EXPECT_FLOAT_EQ(trail(), 1.f) << "set up level with the HP bar";

    p.ChangeHp(-0.5f * static_cast<float>(p.MaxHp));
    EXPECT_FLOAT_EQ(hp(), 0.5f);
    EXPECT_EQ(panel().m_TextHP->text(), fmt::format("{}/{}", p.MaxHp / 2, p.MaxHp));
    frames(5, 0.05);  // 0.25 s at 1 bar per second
    EXPECT_NEAR(trail(), 0.75f, 1e-4f);
    frames(6, 0.05);  // it reaches the HP bar and stops there
    EXPECT_FLOAT_EQ(trail(), 0.5f);

    p.ChangeHp(0.3f * static_cast<float>(p.MaxHp));
    frames(1, 0.05);
    EXPECT_FLOAT_EQ(hp(), 0.8f);
    EXPECT_FLOAT_EQ(trail(), 0.8f) << "a heal takes the trailing bar up at once";
}

TEST_F(BarTest, EachPipStandsForThirtyStamina) {
    auto player = admit(Camp::player);
    AvatarProperty& p = *player->m_property;
    const glm::vec4 lit(1.f), unlit = panel().disablePsStartsColor;
    ASSERT_GE(panel().psStartsList.size(), 3u);
    struct Case {
        float stamina;
        int lit;
    } cases[] = {{0.f, 0}, {29.9f, 0}, {30.f, 1}, {59.f, 1}, {60.f, 2}, {90.f, 3}};
    for (const Case& c : cases) {
        p.curPhysicalStrength = c.stamina;
        frames(1, 0.01);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(panel().psStartsList[i]->color, static_cast<int>(i) < c.lit ? lit : unlit)
                << "stamina " << c.stamina << ", pip " << i;
    }
}

// The pips are coloured by the panel, so they follow the display's fade: a stamina change while
// the display is faded out (as on entering the home room) leaves them hidden with the rest.
TEST_F(BarTest, ThePipsStayHiddenWhileTheDisplayIsFadedOut) {
    auto player = admit(Camp::player);
    AvatarProperty& p = *player->m_property;
    ASSERT_GE(panel().psStartsList.size(), 3u);
    hud->m_UIEffect.taskHost = battleManager;
    hud->m_UIEffect.RefreshInfo(hud->object());
    hud->m_UIEffect.FadeOut(0.01f, nullptr);
    frames(3, 0.05);
    p.curPhysicalStrength = 90.f;
    frames(2, 0.01);
    for (const auto& pip : panel().psStartsList) EXPECT_FLOAT_EQ(pip->color.a, 0.f);
    hud->m_UIEffect.FadeIn(0.1f, nullptr);
    frames(6, 0.05);
    for (const auto& pip : panel().psStartsList) EXPECT_FLOAT_EQ(pip->color.a, 1.f);
}

TEST_F(BarTest, AShakeDuringAShakeStartsAgainAndEndsAtRest) {
    admit(Camp::player);
    const float duration = GloableMaterialSettingConfig::config().shakeTime;
    eng::ui::RectTransform& row = *panel().psRoot;
    hud->DoPsShake();
    frames(1, 0.02);
    EXPECT_NE(row.anchoredPosition, glm::vec2(0.f));
    frames(static_cast<int>(duration / 0.02f * 0.5f), 0.02);
    hud->DoPsShake();
    frames(static_cast<int>(duration / 0.02f * 0.75f), 0.02);
    EXPECT_TRUE(panel().shaking()) << "the second shake runs its full time";
    frames(static_cast<int>(duration / 0.02f), 0.02);
    EXPECT_FALSE(panel().shaking());
    EXPECT_EQ(row.anchoredPosition, glm::vec2(0.f));
}

// The display hidden in the middle of a shake (its tasks go with it): the row is back at rest.
TEST_F(BarTest, TheDisplayHiddenMidShakeLeavesThePipRowAtRest) {
    admit(Camp::player);
    eng::ui::RectTransform& row = *panel().psRoot;
    hud->DoPsShake();
    frames(2, 0.02);
    ASSERT_NE(row.anchoredPosition, glm::vec2(0.f));
    hud->object()->setActive(false);
    EXPECT_EQ(row.anchoredPosition, glm::vec2(0.f));
    hud->object()->setActive(true);
    frames(2, 0.02);
    EXPECT_FALSE(panel().shaking());
    EXPECT_EQ(row.anchoredPosition, glm::vec2(0.f));
}

// The SP label is a language text: a switch shows it in the new language at once.
TEST_F(BarTest, TheSpLabelFollowsALanguageSwitch) {
    admit(Camp::player);
    LanguageConfig& language = LanguageConfig::instance();
    language.ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    battleManager->maxPlayerSP = 100;
    battleManager->SetPlayerSP(40);
    panel().RefreshInfo();
    eng::ui::Text& label = *panel().m_Text_sp;
    EXPECT_EQ(label.text(), language.GetText("SP") + ":40%");
    const std::string chinese = label.text();
    language.ChangeLanguage(LanguageConfig::LanguageType::English);
    EXPECT_NE(label.text(), chinese);
    EXPECT_EQ(label.text(), language.GetText("SP") + ":40%");
    language.ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    EXPECT_EQ(label.text(), chinese);
}

TEST_F(BarTest, AnEnemyBarHidesThreeSecondsAfterItsLastChangeWithItsTrailCaughtUp) {
    auto enemy = admit(Camp::Enemy, AvatarType::normal, "Goblin");
    SceneAvatarUIInfo* bar = hud->AvatarBar(enemy.get());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->object()->name(), "Goblin_UI_Info");
    EXPECT_TRUE(bar->object()->parent() == hud->avatarInfoRoot.get());
    EXPECT_FALSE(shown(bar->text_hp->object())) << "only allies show their number";
    AvatarProperty& p = *enemy->m_property;

    // Refreshed every 2 s it never hides.
    for (int i = 0; i < 3; ++i) {
        frames(20, 0.1);
        p.ChangeHp(-20.f);
        EXPECT_TRUE(shown(bar->object())) << "refresh " << i;
    }
    const float now = p.hpPercent();
    EXPECT_FLOAT_EQ(factor(bar->m_matHP, "_ColorFactor2"), now);
    frames(1, 0.1);
    EXPECT_GT(factor(bar->m_matHP, "_ColorFactor1"), now) << "the trail falls behind";
    frames(28, 0.1);
    EXPECT_TRUE(shown(bar->object()));
    frames(3, 0.1);
    EXPECT_FALSE(shown(bar->object())) << "3 s after the last change";
    EXPECT_FLOAT_EQ(factor(bar->m_matHP, "_ColorFactor1"), now) << "the trail jumps to the value";

    p.ChangeHp(-5.f);
    EXPECT_TRUE(shown(bar->object())) << "the next change shows it again";
}

TEST_F(BarTest, AToughnessBreakRefillsTheBarInTheRecoveryColour) {
    const auto& colours = GloableMaterialSettingConfig::config();
    auto enemy = admit(Camp::Enemy);
    SceneAvatarUIInfo* bar = hud->AvatarBar(enemy.get());
    ASSERT_TRUE(bar && bar->m_matToughness);
    EXPECT_EQ(bar->m_matToughness->getVector("_Color2"), colours.toughnessColor);

    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::toughnessBreak, EventInfos{enemy.get(), 0.5f});
    EXPECT_EQ(bar->m_matToughness->getVector("_Color2"), colours.toughnessRecoverColor);
    frames(12, 0.02);
    EXPECT_NEAR(factor(bar->m_matToughness, "_ColorFactor2"), 0.48f, 1e-4f);
    EXPECT_TRUE(bar->recovering());
    frames(14, 0.02);
    EXPECT_FALSE(bar->recovering());
    EXPECT_NEAR(factor(bar->m_matToughness, "_ColorFactor2"), 1.f, 1e-4f);
    EXPECT_EQ(bar->m_matToughness->getVector("_Color2"), colours.toughnessColor);

    bar->ShowToughnessRecover(0.f);  // no time: the colour is restored at once
    EXPECT_EQ(bar->m_matToughness->getVector("_Color2"), colours.toughnessColor);
}

TEST_F(BarTest, ABossBarStaysPutAndBarsGoWithTheirAvatars) {
    auto boss = admit(Camp::Enemy, AvatarType::boss, "Warlord");
    auto elite = admit(Camp::Enemy, AvatarType::outstanding, "Elite");
    SceneAvatarUIInfo* bossBar = hud->AvatarBar(boss.get());
    SceneAvatarUIInfo* eliteBar = hud->AvatarBar(elite.get());
    ASSERT_TRUE(bossBar && eliteBar);
    EXPECT_TRUE(bossBar->object()->parent() == hud->object()) << "the boss bar sits in the display";
    EXPECT_EQ(bossBar->m_NameInfo->text(), LanguageConfig::instance().GetText(boss->c_Name));
    const glm::vec2 bossAt = eng::ui::RectTransform::of(bossBar->object())->position();

    boss->setPosition({4, 0, 6});
    elite->setPosition({-3, 0, 5});
    frames(40, 0.1);
    EXPECT_TRUE(shown(bossBar->object())) << "boss bars never hide";
    EXPECT_FALSE(shown(eliteBar->object()));
    EXPECT_EQ(eng::ui::RectTransform::of(bossBar->object())->position(), bossAt);

    elite->m_property->ChangeHp(-1.f);
    frames(2, 0.02);
    const glm::vec3 pivot = elite->agent()->m_HpPivot ? elite->agent()->m_HpPivot->transform().position()
                                                      : elite->agent()->object()->transform().position();
    const glm::vec2 expected(eng::ui::Screen::worldToScreen(pivot));
    const glm::vec2 at = eng::ui::RectTransform::of(eliteBar->object())->position();
    EXPECT_NEAR(at.x, expected.x, 0.5f);
    EXPECT_NEAR(at.y, expected.y, 0.5f);

    eng::Ref<eng::Object> gone(eliteBar->object());
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarDead, EventInfos{elite.get()});
    EXPECT_FALSE(hud->AvatarBar(elite.get()));
    frames(1, 0.01);
    EXPECT_FALSE(gone) << "a dead avatar's bar is destroyed";

    hud->ClearUIEvent();
    EXPECT_FALSE(hud->AvatarBar(boss.get()));
}

// An overhead bar whose avatar's pivot is seen over a part of the display (the room title, the
// player's SP bar and pips, the key help's "Press F" line, the gold counter, the backup weapon's
// slot) moves by the least that clears every part of the display: straight up or down, so
// that it keeps its place across, and inside the window. Over the title it comes to stand just
// under the title's lines. The bar of an avatar out of the view is not brought into it.
TEST_F(BarTest, AnOverheadBarSeenOverAPartOfTheDisplayStandsClearOfEveryPart) {
    battleManager->m_battleEventGroup.Dispatch(BattleEventType::OnRoomTitleChange, EventInfos{std::string("Hall")});
    admit(Camp::player, AvatarType::normal, "Player");
    hud->cGameButtonTipsState = false;  // the key help folded to its one line
    hud->UpdateGameButtonTipsText();
    auto elite = admit(Camp::Enemy, AvatarType::outstanding, "Elite");
    SceneAvatarUIInfo* bar = hud->AvatarBar(elite.get());
    ASSERT_TRUE(bar);
    if (auto* body = elite->agent()->object()->getComponent<eng::RigidBody>()) body->setConstraints(eng::RigidBody::FreezeAll);
    auto pivotOf = [&] {
        auto* agent = elite->agent();
        return agent->m_HpPivot ? agent->m_HpPivot->transform().position() : agent->object()->transform().position();
    };
    for (const char* name : {"RoomTitle", "SPFrame", "Pip1", "GameButtonTips", "Gold", "BackupWeapon"}) {
        const auto part = ScreenClearance::DrawnBox(named(hud->object(), name));
        ASSERT_TRUE(part) << name;
        // The avatar where its pivot is seen at the middle of the part, 12 units along the view.
        const glm::vec2 at = (part->min + part->max) * 0.5f;
        const eng::Ray ray = camera->viewportPointToRay(at / eng::ui::Screen::size());
        elite->setPosition(ray.at(12.f) - (pivotOf() - elite->position()));
        elite->m_property->ChangeHp(-1.f);
        frames(2, 0.02);
        ASSERT_TRUE(shown(bar->object())) << name;
        const glm::vec2 pivot(eng::ui::Screen::worldToScreen(pivotOf()));
        ASSERT_NEAR(pivot.x, at.x, 1.f) << name;
        ASSERT_NEAR(pivot.y, at.y, 1.f) << name;

        const auto box = ScreenClearance::DrawnBox(bar->object());
        ASSERT_TRUE(box) << name;
        for (const ScreenClearance::Box& p : hud->OwnPartBoxes())
            EXPECT_FALSE(p.overlaps(*box)) << name << ": the bar over the part at (" << p.min.x << ", " << p.min.y << ")";
        EXPECT_GE(box->min.x, -0.5f) << name;
        EXPECT_GE(box->min.y, -0.5f) << name;
        EXPECT_LE(box->max.x, eng::ui::Screen::size().x + 0.5f) << name;
        EXPECT_LE(box->max.y, eng::ui::Screen::size().y + 0.5f) << name;
        // Across it moves only to stay inside the window.
        const float half = (box->max.x - box->min.x) * 0.5f;
        EXPECT_NEAR(eng::ui::RectTransform::of(bar->object())->position().x,
                    std::clamp(pivot.x, half, eng::ui::Screen::size().x - half), 0.5f)
            << name << ": kept its place across";
        if (std::string(name) == "RoomTitle") EXPECT_NEAR(box->max.y, part->min.y, 0.5f) << "just under the title";
    }
    // An avatar past the view's lower edge: its bar stays with it, out of sight.
    const eng::Ray below = camera->viewportPointToRay({0.5f, -0.1f});
    elite->setPosition(below.at(12.f) - (pivotOf() - elite->position()));
    elite->m_property->ChangeHp(-1.f);
    frames(2, 0.02);
    const glm::vec2 pivot(eng::ui::Screen::worldToScreen(pivotOf()));
    ASSERT_LT(pivot.y, 0.f);
    EXPECT_NEAR(eng::ui::RectTransform::of(bar->object())->position().y, pivot.y, 0.5f) << "not pinned to the window's edge";
}
