/*
 * Drives the weapon store, boss store, upgrade page and store list, and checks what a press does
 * to money, unlocks, levels, sounds and on-screen lines. A typical test sets the profile and the
 * purse, opens a page through the store fixture, calls the handler behind a button and reads the
 * result back. Profile, storehouse, language table, global values and event bus are reached
 * through shared instances, so a price or unlock must be in place before the step that reads it.
 * Presses in the boss store lock for half a second, which is why time is advanced between two that
 * should both count.
 */
#include "StoreFixture.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "progression/reward/BossBounty.h"
#include "progression/reward/RewardType.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_BossStore.h"
#include "ui/page/UI_GlobalLevel.h"
#include "ui/page/UI_ItemStore.h"
#include "ui/page/UI_WeaponStore.h"
#include "ui/page/UpgradeTracks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
class StorePageTest : public StoreFixture {
protected:
    // The check here is non-fatal, so a page that failed to open still comes back as null; callers
    // that go on to use the pointer should assert it first.
    UI_WeaponStore* weaponStore() {
        auto* page = openStorePage<UI_WeaponStore>("UI_WeaponStore");
        EXPECT_TRUE(page);
        return page;
    }
    // The position in weaponConfigs doubles as the index for SelectItem and EntryAt. A weapon that
    // is not listed gives -1, which is not a valid index for either.
    static int indexOf(UI_WeaponStore* page, int id) {
        for (size_t i = 0; i < page->weaponConfigs.size(); ++i)
            if (page->weaponConfigs[i]->storehouseItemID == id) return static_cast<int>(i);
        return -1;
    }
    static std::string text(const eng::Ref<eng::ui::Text>& t) { return t ? t->text() : std::string("<none>"); }
    // Appends to the unlocked list without looking for duplicates; lockAllBut replaces the whole
    // list instead.
    static void unlock(int id) { profile().m_PlayerInfo.unlockItemIDList.push_back(id); }
    static void lockAllBut(int id) { profile().m_PlayerInfo.unlockItemIDList = {id}; }
    static int price(int id) { return weapon(id)->itemPrice; }
    // Past the stores' press lock.
    void afterLock() { frames(1, 0.6); }
};
} // namespace

// Detail prices are read without buying, so the weapon in hand stays 30100 and remains the base
// for the difference through all four cases.
TEST_F(StorePageTest, WeaponStorePricesLockedAtTwiceUnlockedAtTheDifferenceNeverBelowZero) {
    lockAllBut(30100);
    equip(30100);
    UI_WeaponStore* page = weaponStore();
    ASSERT_TRUE(page);
    const std::string unlockWord = LanguageConfig::instance().GetText("Unlock");
    const std::string switchWord = LanguageConfig::instance().GetText("SwitchBuy");
    // The expected price is in soul stones, and unlocked says which of the two button captions
    // goes with it.
    struct Case {
        int id;
        bool unlocked;
        int expected;
    };
    // In hand: 30100. 30001 is cheaper, 30200 dearer; each once locked, once unlocked.
    const std::vector<Case> cases = {
        {30200, false, 2 * price(30200)},
        {30001, false, 2 * price(30001)},
        {30200, true, price(30200) - price(30100)},
        {30001, true, 0},
    };
    // Unlocks pile up from case to case and nothing locks a weapon again, so the locked cases have
    // to come first in the table.
    for (const Case& c : cases) {
        if (c.unlocked) unlock(c.id);
        page->RefreshDetailPage(weapon(c.id));
        EXPECT_EQ(page->ifUnLocked, c.unlocked) << c.id;
        EXPECT_EQ(page->realPrice, c.expected) << c.id;
        // The captions differ in spacing as well as in wording: one space before the switch word,
        // two before the unlock word.
        EXPECT_EQ(text(page->buttonDesc), c.unlocked ? std::to_string(c.expected) + " " + switchWord
                                                    : std::to_string(c.expected) + "  " + unlockWord)
            << c.id;
    }
    // Outside a battle (no player) an unlocked weapon costs its whole price.
    BattleTool::Instance().MainAvatar.reset();
    // With the main avatar gone there is no trade-in to subtract, so the same unlocked 30001 that
    // cost 0 above now costs its full price.
    page->RefreshDetailPage(weapon(30001));
    EXPECT_EQ(page->realPrice, price(30001));
}

// Follows one purchase through everything it touches: purse, profile, lock icon, unlock counter,
// balance label and the weapon in hand.
TEST_F(StorePageTest, BuyingALockedWeaponUnlocksItForTwiceItsPrice) {
    lockAllBut(30001);
    equip(30001);
    UI_WeaponStore* page = weaponStore();
    const int at = indexOf(page, 30200);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(page->EntryAt(at) && page->EntryAt(at)->findChild("Lock"));
    EXPECT_TRUE(page->EntryAt(at)->findChild("Lock")->activeSelf());
    // One, because lockAllBut left 30001 as the single unlocked weapon; the purchase below raises
    // the count to 2.
    EXPECT_EQ(page->weaponUnlockCount, 1);
    const int cost = 2 * price(30200);
    // Soul stones cover the cost exactly and must end at 0, while the odd 7 gold and 3 jade would
    // reveal a charge made in the wrong currency.
    setMoney(7, cost, 3);
    page->SelectItem(at);
    listen();
    page->OnClickBuy();
    EXPECT_TRUE(played(sounds().buySuccess));
    EXPECT_EQ(money(), (Money{7, 0, 3}));
    EXPECT_TRUE(profile().m_PlayerInfo.IfItemUnLocked(30200));
    // The lock icon has to go at the purchase itself, as the page is neither closed nor reopened
    // before this check.
    EXPECT_FALSE(page->EntryAt(at)->findChild("Lock")->activeSelf());
    EXPECT_EQ(page->weaponUnlockCount, 2);
    EXPECT_EQ(text(page->unlockText), "<color=#F8913F>2</color>/" + std::to_string(page->weaponTotalCount));
    EXPECT_EQ(text(page->soulStoneText), "0");
    // It is now the weapon in hand, the old one the spare; both are refused.
    ASSERT_TRUE(StorehouseManager::Instance().currentWeapon);
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig->storehouseItemID, 30200);
}

TEST_F(StorePageTest, RefusedWeaponPurchasesLeaveEveryCurrencyAsItWas) {
    lockAllBut(30001);
    equip(30001);
    UI_WeaponStore* page = weaponStore();
    // One soul stone below the doubled price of the locked weapon, the closest balance that must
    // still be refused.
    setMoney(50, 2 * price(30200) - 1, 4);
    // Short by one soul stone.
    page->SelectItem(indexOf(page, 30200));
    listen();
    page->OnClickBuy();
    EXPECT_TRUE(recorded("SoulStoneNotEnough"));
    EXPECT_TRUE(played(sounds().buyFail));
    EXPECT_FALSE(profile().m_PlayerInfo.IfItemUnLocked(30200));
    EXPECT_EQ(money(), (Money{50, 2 * price(30200) - 1, 4}));
    // The weapon in hand.
    page->SelectItem(indexOf(page, 30001));
    // This refusal is about the weapon already being in hand, not about money: the purse must stay
    // put and 30001 must stay equipped.
    page->OnClickBuy();
    EXPECT_TRUE(recorded("Equiped"));
    EXPECT_EQ(money(), (Money{50, 2 * price(30200) - 1, 4}));
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig->storehouseItemID, 30001);
}

// The price difference is negative here and is held at 0, so the switch neither charges nor
// refunds; the 5 soul stones are there to show either mistake.
TEST_F(StorePageTest, ACheaperUnlockedWeaponIsTakenForNothing) {
    profile().m_PlayerInfo.unlockItemIDList = {30001, 30200};
    equip(30200);
    setMoney(0, 5, 0);
    UI_WeaponStore* page = weaponStore();
    page->SelectItem(indexOf(page, 30001));
    EXPECT_EQ(page->realPrice, 0);
    page->OnClickBuy();
    EXPECT_EQ(money(), (Money{0, 5, 0}));
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig->storehouseItemID, 30001);
}

TEST_F(StorePageTest, ClosingTheWeaponStoreGivesInputAndTheDisplayBack) {
    UI_WeaponStore* page = weaponStore();
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page->object()));
    EXPECT_FALSE(ExternalInput::Instance().enable);
    bool closed = false;
    // The callback captures a local by reference, so it must not be run after this test returns.
    page->onUIClose.push_back([&] { closed = true; });
    page->OnClickClose();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ExternalInput::Instance().enable);
    // A second opening reuses the entries.
    const size_t entries = page->iconList.size();
    // The entry count is read again through the first pointer, so the check depends on the page
    // object outliving its close and being shown again.
    weaponStore();
    EXPECT_EQ(page->iconList.size(), entries);
}

TEST_F(StorePageTest, BossStoreTradesAtTheirExactPriceAndRefuseOneShort) {
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    ASSERT_TRUE(page);
    // exact is the smallest purse that pays for the trade, and after is the whole purse once it
    // went through.
    struct Case {
        const char* name;
        std::function<void()> buy;
        Money exact, after;
    };
    const std::vector<Case> cases = {
        {"BuySoulStone", [page] { page->BuySoulStone(); }, {100, 0, 0}, {0, 10, 0}},
        {"SoulStoneBuyCoin", [page] { page->SoulStoneBuyCoin(); }, {0, 10, 0}, {100, 0, 0}},
        {"JadeBuyCoin", [page] { page->JadeBuyCoin(); }, {0, 0, 1}, {1000, 0, 0}},
    };
    // Each trade runs twice, first with the exact price and then one short. A refused press locks
    // the page as well, so there is a wait after both.
    for (const Case& c : cases) {
        setMoney(c.exact.gold, c.exact.soul, c.exact.jade);
        c.buy();
        EXPECT_EQ(money(), c.after) << c.name;
        afterLock();
        // The clamp keeps the currencies that the trade does not use at 0 rather than -1: {100, 0,
        // 0} becomes {99, 0, 0}.
        const Money shortOne{std::max(0, c.exact.gold - 1), std::max(0, c.exact.soul - 1), std::max(0, c.exact.jade - 1)};
        setMoney(shortOne.gold, shortOne.soul, shortOne.jade);
        // Lines of earlier rounds are dropped first, otherwise an old refusal could satisfy the
        // check for this one.
        hud->gameTextInfoDic.clear();
        listen();
        c.buy();
        EXPECT_EQ(money(), shortOne) << c.name;
        EXPECT_TRUE(recorded("NotEnuogh")) << c.name;
        EXPECT_TRUE(played(sounds().buyFail)) << c.name;
        afterLock();
    }
}

// The trades' captions read as each language writes an amount.
TEST_F(StorePageTest, BossStoreCaptionsWriteTheAmountsAsTheLanguageDoes) {
    LanguageConfig& language = LanguageConfig::instance();
    struct Case {
        LanguageConfig::LanguageType language;
        const char *soul, *gold, *moreGold;
    } cases[] = {{LanguageConfig::LanguageType::English, "10 soul stones", "100 gold", "1000 gold"},
                 {LanguageConfig::LanguageType::Chinese, "10魂石", "100金币", "1000金币"}};
    for (const Case& c : cases) {
        // The language changes before the page opens, so the captions are checked as an opening
        // writes them; the close at the end of the round makes the next opening a new one.
        language.ChangeLanguage(c.language);
        auto* page = openStorePage<UI_BossStore>("UI_BossStore");
        ASSERT_TRUE(page);
        EXPECT_EQ(text(page->textItem0), c.soul);
        EXPECT_EQ(text(page->textItem1), c.gold);
        EXPECT_EQ(text(page->textItem2), c.moreGold);
        page->OnClickClose();
        frames(2, 0.02);
    }
}

// The lock belongs to the page and not to a button: after one trade, the opposite trade is ignored
// too.
TEST_F(StorePageTest, BossStorePressesShareOneHalfSecondLock) {
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    setMoney(500, 50, 0);
    page->BuySoulStone();
    page->SoulStoneBuyCoin();
    page->BuySoulStone();
    EXPECT_EQ(money(), (Money{400, 60, 0}));
    frames(1, 0.3);
    // Only 0.3 s have passed since the trade that counted, so this press is ignored; had it gone
    // through, the purse would read {500, 50, 0}.
    page->SoulStoneBuyCoin();
    EXPECT_EQ(money(), (Money{400, 60, 0}));
    frames(1, 0.3);
    // Now 0.6 s after that trade. The press ignored at 0.3 s did not restart the lock, or this one
    // would be ignored as well.
    page->SoulStoneBuyCoin();
    EXPECT_EQ(money(), (Money{500, 50, 0}));
    // A refused press locks too.
    afterLock();
    setMoney(0, 0, 0);
    page->BuySoulStone();
    // The money arrives after the refusal, so the second press could be paid for; that the 100
    // gold stays shows the refused press holding the lock.
    setMoney(100, 0, 0);
    page->BuySoulStone();
    EXPECT_EQ(money(), (Money{100, 0, 0}));
}

TEST_F(StorePageTest, BossStorePotionsStopAtTheProfilesCount) {
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    const int price = GlobalValuePropertyConfig::config().hpBottlePrice;
    const int most = profile().m_PlayerInfo.GetPlayerHpAgentiaCount();
    // With an argument this sets the potion count, without one it reads it. One below the limit
    // leaves room for exactly one purchase.
    StorehouseManager::Instance().curHpAgentiaCount(most - 1);
    setMoney(price, 0, 0);
    page->BuyHpAgentia();
    EXPECT_EQ(StorehouseManager::Instance().curHpAgentiaCount(), most);
    EXPECT_EQ(profile().goldCoin(), 0);
    afterLock();
    // Ten times the price, so the refusal can come from the full count alone and not from a lack
    // of gold.
    setMoney(10 * price, 0, 0);
    page->BuyHpAgentia();
    EXPECT_TRUE(recorded("FULL"));
    EXPECT_EQ(profile().goldCoin(), 10 * price);
    EXPECT_EQ(StorehouseManager::Instance().curHpAgentiaCount(), most);
}

// Counted in stakes, the purse goes 3, 2 after buying, 2 after the refused second purchase, 4
// after the first kill, still 4 after the second, and 3 once the bounty is bought again.
TEST_F(StorePageTest, TheBountyRunsOnceUntilTheNextBossKillPaysTwice) {
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    const int stake = GlobalValuePropertyConfig::config().killBossRewardPrice;
    setMoney(0, 3 * stake, 0);
    page->KillBoss();
    EXPECT_EQ(profile().soulStone(), 2 * stake);
    afterLock();
    page->KillBoss();
    EXPECT_TRUE(recorded("AlreadyOwned"));
    EXPECT_EQ(profile().soulStone(), 2 * stake);
    // Closed meanwhile; the bounty still pays at the kill, once.
    page->OnClickClose();
    // The page is closed at this point, so the payout must not depend on it being open. The second
    // kill finds no bounty running and pays nothing.
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::killBoss);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::killBoss);
    EXPECT_EQ(profile().soulStone(), 4 * stake);
    page = openStorePage<UI_BossStore>("UI_BossStore");
    page->KillBoss();
    EXPECT_EQ(profile().soulStone(), 3 * stake);
}

// A bounty whose price buys nothing is refused as the other offers are: the refusal sound, its
// line and tip, no success sound and every count as it was. The asset's range keeps such a price
// out; one set since still never reads as a purchase.
TEST_F(StorePageTest, ABountyThatBuysNothingIsRefusedAndNeverSoundsBought) {
    packs->shippedPage("UI_Dialog");
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    // Zero would be a free purchase, and a negative price simply subtracted would add money: 50
    // soul stones less -40 makes 90.
    for (int price : {0, -40}) {
        SCOPED_TRACE(price);
        // The refusal of the previous round locked the page, so the wait comes before the next
        // press.
        afterLock();
        GlobalValuePropertyConfig::config().killBossRewardPrice = price;
        setMoney(0, 50, 0);
        listen();
        page->KillBoss();
        EXPECT_FALSE(played(sounds().buySuccess));
        EXPECT_TRUE(played(sounds().buyFail));
        EXPECT_TRUE(recorded("BountyNotForSale"));
        UIManager* pages = UIManager::Instance();
        ASSERT_TRUE(pages->dialogTemp);
        EXPECT_TRUE(pages->dialogTemp->activeSelf());
        EXPECT_EQ(pages->dialogTemp->getComponentInChildren<eng::ui::Text>(true)->text(),
                  LanguageConfig::instance().GetText("BountyNotForSale"));
        EXPECT_EQ(money(), (Money{0, 50, 0}));
        EXPECT_FALSE(page->BountyRunning());
    }
    // The comparison in the loop would also hold if both sides were the same error text; this
    // rules that out by showing the key has a real line.
    EXPECT_NE(LanguageConfig::instance().GetText("BountyNotForSale"), "BountyNotForSale_Error");
    // The largest price the asset lets through: twice it is written out whole.
    GlobalValuePropertyConfig::config().killBossRewardPrice = BossBounty::kMaxStake;
    // The caption is checked on a new opening, after the price was changed under the open page.
    page->OnClickClose();
    page = openStorePage<UI_BossStore>("UI_BossStore");
    // The stake is widened to 64 bits before it is doubled, so the expected number cannot overflow
    // an int.
    EXPECT_NE(text(page->textItem3).find(std::to_string(2 * static_cast<int64_t>(BossBounty::kMaxStake))), std::string::npos)
        << text(page->textItem3);
}

// A bounty bought before the game was left pays in the next session: the stake is saved with
// the profile, and the page that sold it is gone.
TEST_F(StorePageTest, ABountyOutlivesItsPageAndAQuit) {
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    const int stake = GlobalValuePropertyConfig::config().killBossRewardPrice;
    setMoney(0, stake, 0);
    page->KillBoss();
    EXPECT_EQ(profile().soulStone(), 0);
    // Destroying the page at once means the later payout cannot come from a handler it owns.
    eng::Object::destroyImmediate(page->object());
    // Quit and start again: a new bus and the profile read back from the stored settings.
    BattleTool::Instance().m_GameEventGroup.ClearEvent();
    // The bus is cleared before the profile is reset; in the opposite order, a listener registered
    // by the new profile could be wiped with the old ones.
    PlayerInfoManager::ResetInstance();
    EXPECT_EQ(profile().m_PlayerInfo.killBossBounty, stake);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::killBoss);
    EXPECT_EQ(profile().soulStone(), 2 * stake);
    // A cleared stake is what keeps a later kill from paying again.
    EXPECT_EQ(profile().m_PlayerInfo.killBossBounty, 0);
    PlayerInfoManager::ResetInstance();
    EXPECT_EQ(profile().soulStone(), 2 * stake) << "the payout was saved";
}

TEST_F(StorePageTest, TheBlessingUpgradePicksAnUpgradableBlessingOrRefuses) {
    auto* page = openStorePage<UI_BossStore>("UI_BossStore");
    const int price = GlobalValuePropertyConfig::config().upGradeBuffPrice;
    // Enough for three upgrades, so the first refusal is due to having no blessing to raise, and
    // the one purchase that succeeds leaves two prices in the purse.
    setMoney(3 * price, 0, 0);
    page->Upgrade();
    EXPECT_TRUE(recorded("NocharmsUpgradeAble"));
    EXPECT_EQ(profile().goldCoin(), 3 * price);
    // One blessing that can rise: it is the one raised.
    std::shared_ptr<EffectBaseConfig> blessing;
    // A blessing is added at level 1, so one with a maxAddLevel of 1 would have nowhere to go; the
    // first with a higher limit is taken.
    for (const auto& c : RewardSystem::Instance().blessingUnion())
        if (c->maxAddLevel > 1) {
            blessing = c;
            break;
        }
    ASSERT_TRUE(blessing);
    battleManager->AddEffectToPlayer(blessing);
    // Battle steps run between adding or upgrading a blessing and reading its level from the
    // player.
    steps(2);
    ASSERT_EQ(player->GetAvaterEffectLevel(blessing->InstanceID()), 1);
    afterLock();
    page->Upgrade();
    steps(2);
    EXPECT_EQ(player->GetAvaterEffectLevel(blessing->InstanceID()), 2);
    EXPECT_EQ(profile().goldCoin(), 2 * price);
    // The line holds more than the level text, so it is searched for the "UpgradeTo" wording
    // followed by the new level, 2.
    EXPECT_TRUE(std::any_of(hud->gameTextInfoDic.begin(), hud->gameTextInfoDic.end(), [](const auto& l) {
        return l.first.find(LanguageConfig::instance().GetText("UpgradeTo") + "2") != std::string::npos;
    }));
}

TEST_F(StorePageTest, UpgradeProgressRoundsHalvesToEven) {
    struct Case {
        double p;
        int percent;
    };
    // The eighths are exact in binary, so they are true ties: 12.5 goes to 12, 37.5 to 38 and 62.5
    // to 62. Rounding halves up would give 13 and 63.
    for (const Case& c : std::vector<Case>{{0.125, 12}, {0.375, 38}, {0.625, 62}, {0.2, 20}, {1.0 / 3, 33}, {1.0, 100}})
        EXPECT_EQ(UI_GlobalLevel::ProcessPercent(c.p), c.percent) << c.p;
    // A new profile: every listed track at level 1.
    auto* page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    ASSERT_TRUE(page);
    // Seven listed tracks at level 1 add up to 7, and the progress is that sum over the combined
    // length of their lists.
    EXPECT_EQ(page->curLevel, 7);
    int total = 0;
    for (int i : UI_GlobalLevel::kListed) total += UpgradeTracks::ListLength(i);
    EXPECT_EQ(page->totalLevel, total);
    EXPECT_EQ(page->currentProcess, UI_GlobalLevel::ProcessPercent(7.0 / total));
    EXPECT_EQ(page->pageItem.size(), 7u);
    // Rows are keyed by track number and not by position, so track 3, which is not listed, has no
    // entry although higher numbers do.
    EXPECT_EQ(page->pageItem.count(3), 0u);

    // A kept level past its list (the global values are shorter than when it was bought) shows
    // and counts as the list's top; the profile keeps it.
    PlayerInfo& info = profile().m_PlayerInfo;
    // Three levels past the end of the list: LevelOf caps the value when reading, while the stored
    // field keeps the surplus.
    info.gLevel_playerHp = UpgradeTracks::ListLength(2) + 3;
    EXPECT_EQ(UpgradeTracks::LevelOf(info, 2), UpgradeTracks::ListLength(2));
    EXPECT_EQ(info.gLevel_playerHp, UpgradeTracks::ListLength(2) + 3);
    page->RefreshPage();
    // The other six listed tracks count 1 each and the health track counts its capped level.
    EXPECT_EQ(page->curLevel, 6 + UpgradeTracks::ListLength(2));
}

TEST_F(StorePageTest, BuyingAnUpgradeRaisesTheTrackRefillsAndSaves) {
    auto& values = GlobalValuePropertyConfig::config();
    // One price per track number, 0 to 7. A positive price is paid in soul stones and a negative
    // one in jade, so track 7 costs 2 jade.
    values.itemPrice = {10, 10, 10, 10, 10, 10, 10, -2};
    auto* page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    setMoney(0, 10, 2);
    // The potions are emptied first, so a full count after the purchase can only come from the
    // refill.
    StorehouseManager::Instance().curHpAgentiaCount(0);
    page->BuyTrack(0);
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_AgentiaCount, 2);
    EXPECT_EQ(StorehouseManager::Instance().curHpAgentiaCount(), profile().m_PlayerInfo.GetPlayerHpAgentiaCount());
    EXPECT_EQ(money(), (Money{0, 0, 2}));
    // The boon is paid in jade and tops the run's gold up to the new value.
    page->BuyTrack(7);
    // No time passes after the previous purchase: BuyTrack called directly is not held back by the
    // lock that a pressed button meets.
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_OdinsBoon, 2);
    EXPECT_EQ(money(), (Money{profile().m_PlayerInfo.GetOdinsBoonDesc(), 0, 0}));
    // Refused: no currency left; the levels stay.
    listen();
    page->BuyTrack(2);
    EXPECT_TRUE(played(sounds().buyFail));
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_playerHp, 1);
    // The levels outlive the process.
    PlayerInfoManager::ResetInstance();
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_AgentiaCount, 2);
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_OdinsBoon, 2);
}

TEST_F(StorePageTest, TheBoonAddsNoGoldAboveItsValueAndAMaxedTrackIsNotSold) {
    auto& values = GlobalValuePropertyConfig::config();
    values.itemPrice = {1, 1, 1, 1, 1, 1, 1, 1};
    auto* page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    // The gold already exceeds the boon's value, so buying it takes 1 soul stone and leaves the
    // 100000 neither topped up nor cut down.
    setMoney(100000, 5, 0);
    page->BuyTrack(7);
    EXPECT_EQ(money(), (Money{100000, 4, 0}));
    // Track 5 is put at the end of its list, where a purchase must neither charge nor raise the
    // level, even with soul stones to spare.
    profile().m_PlayerInfo.gLevel_FairyAttack = UpgradeTracks::ListLength(5);
    page->BuyTrack(5);
    EXPECT_EQ(money(), (Money{100000, 4, 0}));
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_FairyAttack, UpgradeTracks::ListLength(5));
}

// A maxed row shows no price; a purchase the player cannot pay says so on screen, above the
// page, besides its sound.
TEST_F(StorePageTest, AMaxedRowShowsNoPriceAndARefusalIsShownAboveThePage) {
    packs->shippedPage("UI_Dialog");
    GlobalValuePropertyConfig::config().itemPrice = {3, 3, 3, 3, 3, 3, 3, -2};
    profile().m_PlayerInfo.gLevel_FairyAttack = UpgradeTracks::ListLength(5);
    auto* page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    ASSERT_TRUE(page->pageItem[5] && page->pageItem[2]);
    EXPECT_FALSE(page->pageItem[5]->findChild("Reward_SoulGem")->activeSelf());
    EXPECT_TRUE(page->pageItem[2]->findChild("Reward_SoulGem")->activeSelf());
    // One soul stone short of 3 and one jade short of 2, so the two purchases below are refused
    // for different currencies and need different messages.
    setMoney(0, 2, 1);
    listen();
    page->BuyTrack(2);
    EXPECT_TRUE(played(sounds().buyFail));
    UIManager* pages = UIManager::Instance();
    ASSERT_TRUE(pages->dialogTemp);
    EXPECT_TRUE(pages->dialogTemp->activeSelf());
    auto* tip = pages->dialogTemp->getComponentInChildren<eng::ui::Text>(true);
    EXPECT_EQ(tip->text(), LanguageConfig::instance().GetText("SoulStoneNotEnough"));
    // The same text object is read again: the second refusal replaces the message in the existing
    // dialog.
    page->BuyTrack(7);
    EXPECT_EQ(tip->text(), LanguageConfig::instance().GetText("JadeNotEnough"));
    auto order = [](eng::Object* o) { return o->getComponent<eng::ui::Canvas>()->sortingOrder; };
    // A canvas with the higher sorting order is drawn on top, so the message is not hidden behind
    // the page that caused it.
    EXPECT_GT(order(pages->dialogTemp.get()), order(page->object()));

    // The refusal goes with its page; a tip of another kind stays.
    page->OnClickClose();
    EXPECT_FALSE(pages->dialogTemp->activeSelf());
    page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    // A tip that is not a refusal must survive the close, so closing cannot simply hide whatever
    // the dialog shows.
    pages->ShowUITips("saved", 1.f);
    page->OnClickClose();
    EXPECT_TRUE(pages->dialogTemp->activeSelf());
}

TEST_F(StorePageTest, APressWithinHalfASecondOfAnUpgradeIsIgnored) {
    GlobalValuePropertyConfig::config().itemPrice = {1, 1, 1, 1, 1, 1, 1, 1};
    auto* page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    setMoney(0, 10, 0);
    // Goes through the row's button and so through the lock. Of the three presses the second is
    // ignored: the level goes 1, 2, 2, 3 and two of the 10 soul stones are spent.
    press(page, "1");
    press(page, "1");
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_AgentiaFactor, 2);
    frames(1, 0.6);
    press(page, "1");
    EXPECT_EQ(profile().m_PlayerInfo.gLevel_AgentiaFactor, 3);
    EXPECT_EQ(profile().soulStone(), 8);
}

TEST_F(StorePageTest, ClosingAtFullProgressStartsTheStoryUntilItsFlagIsKept) {
    auto& info = profile().m_PlayerInfo;
    // Level returns a pointer into the profile, so this writes the stored levels directly, without
    // prices or purchases.
    for (int i : UI_GlobalLevel::kListed) *UpgradeTracks::Level(info, i) = UpgradeTracks::ListLength(i);
    // Set back to 1 after the loop to show that this level does not hold the progress below 100.
    info.gLevel_physicalStrength = 1;
    std::vector<std::string> stories;
    eng::Object* listener = eng::Object::create("Listener");
    BattleTool::Instance().m_GameEventGroup.AddEvent(
        GameEventType::StoryEvent, EventCallBack::Bind(listener, "story", [&](EventInfos& infos) {
            // The event's first argument is read as a string; an event without one gives null and
            // is passed over.
            if (const std::string* key = GetInfo<std::string>(infos, 0)) stories.push_back(*key);
        }));
    auto* page = openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    EXPECT_EQ(page->currentProcess, 100);
    page->OnClickClose();
    EXPECT_EQ(stories, std::vector<std::string>{"ValkyrieFull"});
    profile().AddGameStoryEvent("GameStory_TalkToValkyrie_Full");
    openStorePage<UI_GlobalLevel>("UI_GlobalLevel");
    // The first pointer is used for the reopened page, which relies on the page object being kept
    // between openings.
    page->OnClickClose();
    EXPECT_EQ(stories.size(), 1u);
}

TEST_F(StorePageTest, TheStoreListFillsRowsReusesThemAndHandsPicksBack) {
    UI_ItemStore* list = hud->m_UI_ItemStore.get();
    ASSERT_TRUE(list);
    std::vector<StoreItemInfo> lines;
    for (int id : {30001, 30100, 30200}) lines.push_back({weapon(id), 1, 0});
    std::vector<int> picked;
    auto info = [](StorehouseItemConfig* c) { return std::vector<std::string>{c->GetDescName(), "d", "p"}; };
    // The list hands back the picked item's config together with itself; the pointer comparison
    // confirms which page made the call.
    StoreListPage::BuyCallback buy = [&](StorehouseItemConfig* c, StoreListPage* page) {
        picked.push_back(c->storehouseItemID);
        EXPECT_EQ(page, static_cast<StoreListPage*>(list));
    };
    StorePages::Instance()->OpenStoreList(lines, buy, info);
    EXPECT_TRUE(shown(list->object()));
    ASSERT_EQ(list->itemList.size(), 3u);
    // Row buttons are named by zero-based position, so "2" is the third line, 30200.
    press(list, "2");
    EXPECT_EQ(picked, std::vector<int>{30200});
    // A shorter list hides the surplus row and keeps the objects.
    eng::Object* third = list->itemList[2].get();
    lines.pop_back();
    // Refills the open list with two lines. The third row is hidden and not destroyed, so its
    // pointer stays valid and a press on it must pick nothing.
    list->OnInite(lines, buy, info);
    EXPECT_EQ(list->itemList.size(), 3u);
    EXPECT_EQ(list->itemList[2].get(), third);
    EXPECT_FALSE(third->activeSelf());
    press(list, "2");
    EXPECT_EQ(picked.size(), 1u);
    // "-1" stands for no row; pressing it closes the list.
    press(list, "-1");
    EXPECT_FALSE(shown(list->object()));
}

// Every weapon's lines, its effect's included, end above the trade button, in every language.
TEST_F(StorePageTest, TheWeaponDetailEndsAboveTheTradeButton) {
    LanguageConfig& language = LanguageConfig::instance();
    UI_WeaponStore* page = weaponStore();
    ASSERT_TRUE(page);
    eng::Object* button = page->object()->findDescendant("BuyButton");
    ASSERT_TRUE(button && page->weaponDesc);
    // Takes the largest y of the four corners, so the result does not depend on the order in which
    // they are returned.
    auto top = [](eng::ui::RectTransform* rt) {
        glm::vec2 c[4];
        rt->screenCorners(c);
        return std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    };
    for (auto type : {LanguageConfig::LanguageType::Chinese, LanguageConfig::LanguageType::English,
                      LanguageConfig::LanguageType::Russian}) {
        language.ChangeLanguage(type);
        for (const auto& config : page->weaponConfigs) {
            page->RefreshDetailPage(config);
            eng::ui::Text& desc = *page->weaponDesc;
            eng::ui::RectTransform* rt = eng::ui::RectTransform::of(desc.object());
            glm::vec2 c[4];
            rt->screenCorners(c);
            // Screen length of one layout unit, from the rectangle's screen height over its layout
            // height: 100 pixels for 200 units gives 0.5. The rectangle must not have zero height.
            const float perUnit = std::abs(c[1].y - c[0].y) / rt->size().y;
            // Measured from the text's preferred height and not from its rectangle, since long
            // text can run past the rectangle's lower edge. The height is in layout units and has
            // to be scaled before it is subtracted.
            const float textBottom = top(rt) - desc.preferredHeight() * perUnit;
            // Screen y grows upwards here, so "above" means greater; the text must also clear the
            // button by 4 layout units.
            EXPECT_GE(textBottom, top(eng::ui::RectTransform::of(button)) + 4.f * perUnit)
                << "language " << static_cast<int>(type) << ": " << config->GetDescName();
        }
    }
}
