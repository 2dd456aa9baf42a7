/*
 * Starts the display's timed effects one by one at a low frame rate and checks that each ends
 * within a frame of its set length. Each case gives a name, the expected seconds, an action that
 * starts the effect and a test for its end. The player, enemy, weapon and potions that the actions
 * need are set up beforehand.
 */
#include "DisplayFixture.h"
#include "engine/ui/Text.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/inventory/StorehouseManager.h"
#include "support/SlowFrames.h"
#include "ui/battle/SceneAvatarUIInfo.h"
#include "ui/effect/UIEffectTool.h"
#include "ui/page/UI_TouchControl.h"

namespace {
class SlowFrameTimerTest : public TouchDisplayFixture {
protected:
    void TearDown() override {
        // The store is shared, so the weapon that the test puts there is taken out before the base
        // fixture tears down.
        StorehouseManager::Instance().backupWeapon = nullptr;
        TouchDisplayFixture::TearDown();
    }
};
} // namespace

// At a slow frame rate (five frames a second; 3.3 for what waits 0.2 s a step) every timer of
// the display ends within a frame of its length (counting a fixed step a wait, the fairy's words
// stayed ten times their length).
TEST_F(SlowFrameTimerTest, TheDisplaysTimersHoldTheirLengthAtAFewFramesASecond) {
    using testing_support::TimedCase;
    LanguageConfig::instance().curLanguage = LanguageConfig::LanguageType::English;
    packs->shippedPage("UI_Dialog");
    auto player = admit(Camp::player);
    auto enemy = admit(Camp::Enemy);
    SceneAvatarUIInfo* bar = hud->AvatarBar(enemy.get());
    ASSERT_TRUE(bar && bar->m_matToughness);
    StorehouseManager& store = StorehouseManager::Instance();
    store.curHpAgentiaCount(3);
    store.backupWeapon = std::make_shared<SItem_Weapon>();
    const float switchTime = GlobalValuePropertyConfig::config().stimeSwitchWeapon;
    // Declared out here, like toolOver, because the fade task and its callback still use both
    // after the starting action has returned.
    UIEffectTool tool;
    tool.DoCollect(hud->object());
    bool toolOver = false;
    // "ab-cde" is expected to take 1.0 s: five letters at 0.2 s, the hyphen not counted. The
    // potion runs at 0.3 s a frame, since with 0.2 s frames a count of 0.2 s steps would look
    // right; at 0.3 s its 15 steps would take 4.5 s instead of 3.
    testing_support::expectEachEndsWithinAFrame({
        {"the fairy's words, 0.2 s a letter", 0.2 * 5,
         [&] { hud->AddFairyWords("ab-cde", [] { return glm::vec3(0, 1, 2); }); },
         [&] { return !shown(hud->m_FairyText->object()); }},
        {"a toughness bar's refill", 0.5,
         [&] {
             BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::toughnessBreak, EventInfos{enemy.get(), 0.5f});
         },
         [&] { return !bar->recovering(); }},
        {"a tip", 1.5, [&] { ui->ShowUITips("slow", 1.5f); }, [&] { return !ui->dialogTemp->activeSelf(); }},
        {"the weapon switch's cool-down", switchTime, [&] { control->DoWeaponSwitch(); },
         [&] { return control->backupWeaponSwitchEnable; }},
        {"the display's fade-out", 0.5, [&] { ui->FadeOutBattleUI(0.5f, nullptr); },
         [&] { return hud->m_UIEffect.level() == 0.f; }},
        {"the coarse fader, then its frame", 1.0 + 0.2,
         [&] { hud->tasks().start(tool.DoAlphaFade(true, 1.f, [&toolOver] { toolOver = true; })); },
         [&] { return toolOver; }},
        {"the potion's cool-down", 3.0,
         [&] {
             player->m_property->Hp = 10.f;
             control->UseHpAgentia();
         },
         [&] { return !control->potionCooling(); }, 0.3},
    });
    // From three to two: the cool-down was started by one real drink.
    EXPECT_EQ(store.curHpAgentiaCount(), 2) << "the potion was drunk";
}
