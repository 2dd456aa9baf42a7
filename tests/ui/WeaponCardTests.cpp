#include "DisplayFixture.h"
#include "core/input/InputManager.h"
#include "engine/input/Input.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/reward/RewardSystem.h"
#include "ui/battle/UI_WeaponDetial.h"

namespace {
class WeaponCardTest : public DisplayFixture {
protected:
    void pressInteract() {
        const eng::Key key = InputManager::Instance().GetKey("Interactive");
        eng::Input::injectKey(key, true);
        frames(1, 0.01);
        eng::Input::injectKey(key, false);
        frames(1, 0.01);
    }
};
} // namespace

// The card of a weapon that can be taken has its button, and the key takes it; the card of one
// only shown (the home room's disc, a locked weapon) has no button, and the key leaves it.
TEST_F(WeaponCardTest, OnlyAWeaponThatCanBeTakenHasAPickUpOnItsCard) {
    UI_WeaponDetial* card = hud->m_UI_WeaponDetial.get();
    ASSERT_TRUE(card);
    auto weapon = RewardSystem::Instance().GetWeaponItemConfig(30200);
    ASSERT_TRUE(weapon);
    int taken = 0;

    hud->RefreshWeaponDetial(weapon, Action());
    frames(1, 0.01);
    EXPECT_TRUE(shown(card->object()));
    EXPECT_FALSE(shown(named(card->object(), "PickButton")));
    pressInteract();
    EXPECT_TRUE(shown(card->object())) << "nothing to take: the key does not close the card";

    hud->RefreshWeaponDetial(weapon, Action([&taken] { ++taken; }));
    frames(1, 0.01);
    EXPECT_TRUE(shown(named(card->object(), "PickButton")));
    pressInteract();
    EXPECT_EQ(taken, 1) << "the first pick of a battle";
    EXPECT_FALSE(shown(card->object()));

    // A second pick within 0.5 s of battle time is held back; one in a battle whose clock starts
    // again is not.
    struct Case {
        int32_t frame;
        int taken;
    };
    auto setFrame = [this](int32_t f) { battle(battleManager).currentFrame = BattleTool::Instance().currentFrame = f; };
    setFrame(10000);
    hud->RefreshWeaponDetial(weapon, Action([&taken] { ++taken; }));
    pressInteract();
    for (const Case c : {Case{10010, 2}, Case{10030, 3}, Case{5, 4}}) {
        setFrame(c.frame);
        hud->RefreshWeaponDetial(weapon, Action([&taken] { ++taken; }));
        pressInteract();
        EXPECT_EQ(taken, c.taken) << "at battle frame " << c.frame;
    }
}
