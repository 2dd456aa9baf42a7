/*
 * Runs the boss store page: enabling it fills in the offers, and the buttons then trade
 * currencies, sell a potion, raise a blessing or stake the boss bounty. The offer handlers share
 * one pattern: take the press lock, check the conditions, refuse with a text or play the success
 * sound and move the amounts. Presses on the upgrade tracks come in through OnPointerUp instead,
 * under the same lock. Disabling the page ends the lock and gives input back to the battle.
 */
#include "ui/page/UI_BossStore.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/display/BattleDisplay.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/BossBounty.h"
#include "progression/reward/RewardSystem.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/common/ComponentFields.h"
#include "ui/common/PageTools.h"
#include "ui/page/UIManager.h"
#include "ui/page/UpgradeTracks.h"

#include <vector>

ENG_REGISTER_COMPONENT(UI_BossStore, "UI_BossStore");
// Close comes from the base class but is registered for this type as well. OnPointerUp is not in
// the list because it is a virtual call that UI_EventAgent makes directly.
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", OnClickClose);
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", BuySoulStone);
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", SoulStoneBuyCoin);
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", JadeBuyCoin);
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", BuyHpAgentia);
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", Upgrade);
ENG_UI_HANDLER(UI_BossStore, "UI_BossStore", KillBoss);

namespace {
const GlobalSoundEffectConfig& sounds() { return GlobalSoundEffectConfig::config(); }
// Without a battle display the line is dropped.
void record(const std::string& line) {
    if (BattleDisplay* display = BattleDisplay::Instance()) display->AddGameRecorderTextInfo(line);
}
std::string text(const char* id) { return LanguageConfig::instance().GetText(id); }
} // namespace

void UI_BossStore::onEnable() {
    UI_EventReceiver::onEnable();
    PageTools::PlaySound(sounds().bossStoreOpen);
    // onDisable stops a running lock before it can set this back, so each showing has to start
    // unlocked.
    buttonState = true;
    upgradeTimes = 3;
    const auto& values = GlobalValuePropertyConfig::config();
    auto set = [](eng::Ref<eng::ui::Text>& t, const std::string& s) {
        if (eng::ui::Text* p = t.get()) p->setText(s);
    };
    // An amount reads as its language writes it ("10 soul stones", "10魂石").
    set(textItem0, PageTools::Format(text("Amount_SoulStone"), {"10"}));
    set(textItem1, PageTools::Format(text("Amount_GoldCoin"), {"100"}));
    set(textItem2, PageTools::Format(text("Amount_GoldCoin"), {"1000"}));
    set(textItem3, PageTools::Format(text("AfterKillBoss"), {std::to_string(2 * static_cast<int64_t>(values.killBossRewardPrice))}));
    set(textItem4, text("WorldTreeDew"));
    set(textItem5, text("UpGradeBuff"));
    set(killBossRewardPrice, std::to_string(values.killBossRewardPrice));
    set(hpBottlePrice, std::to_string(values.hpBottlePrice));
    set(upGradeBuffPrice, std::to_string(values.upGradeBuffPrice));
}

void UI_BossStore::onDisable() {
    UI_EventReceiver::onDisable();
    // The lock must not run on into the next showing, where its end would unlock the offers too
    // early.
    if (m_lockTask) tasks().stop(m_lockTask);
    m_lockTask = 0;
    // OnClickClose only deactivates the object, so the external input and camera rotation that
    // OnEnableUI switched off in a battle are given back here, however the page was hidden.
    OnDisableUI({});
    ReturnTouchesToDisplay();
    if (Avatar* player = BattleTool::Instance().MainAvatar.get())
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::hpChange, EventInfos{player});
}

// The coroutine holds a Ref instead of a plain pointer and looks the page up again after the wait,
// since the page may be destroyed in the meantime.
eng::Task UI_BossStore::PressLock(eng::Ref<UI_BossStore> page) {
    if (UI_BossStore* p = page.get()) p->buttonState = false;
    auto wait = eng::realSeconds(kPressLock);
    co_await wait;
    if (UI_BossStore* p = page.get()) p->buttonState = true;
}

// Handlers call this before they check anything, so a press that ends in a refusal holds the lock
// for the full time too.
bool UI_BossStore::TakePress() {
    if (!buttonState) return false;
    m_lockTask = tasks().start(PressLock(this));
    return true;
}

// Shows the refusal and writes the same text to the record. It returns void, which lets the
// handlers leave with "return Refuse(...)".
void UI_BossStore::Refuse(const char* textId) {
    PageTools::Refuse(textId);
    record(text(textId));
}

void UI_BossStore::BuySoulStone() {
    if (!TakePress()) return;
    PlayerInfoManager& p = PlayerInfoManager::Instance();
    // Exactly 100 coins are enough and leave 0.
    if (p.goldCoin() < 100) return Refuse("NotEnuogh");
    PageTools::PlaySound(sounds().buySuccess);
    p.AddGoldCoin(-100, true);
    p.AddSoulStone(10);
}

// The reverse of BuySoulStone at the same rate: 100 coins become 10 stones and 10 stones become
// 100 coins again, so going back and forth neither gains nor loses.
void UI_BossStore::SoulStoneBuyCoin() {
    if (!TakePress()) return;
    PlayerInfoManager& p = PlayerInfoManager::Instance();
    if (p.soulStone() < 10) return Refuse("NotEnuogh");
    PageTools::PlaySound(sounds().buySuccess);
    p.AddSoulStone(-10);
    p.AddGoldCoin(100, true);
}

void UI_BossStore::JadeBuyCoin() {
    if (!TakePress()) return;
    PlayerInfoManager& p = PlayerInfoManager::Instance();
    if (p.jadeCount() < 1) return Refuse("NotEnuogh");
    PageTools::PlaySound(sounds().buySuccess);
    p.AddJade(-1);
    p.AddGoldCoin(1000, true);
}

void UI_BossStore::BuyHpAgentia() {
    if (!TakePress()) return;
    PlayerInfoManager& p = PlayerInfoManager::Instance();
    StorehouseManager& store = StorehouseManager::Instance();
    const int price = GlobalValuePropertyConfig::config().hpBottlePrice;
    // Capacity is tested before the price, so a full store answers "FULL" even to a player who
    // could not pay. With room for 3, holding 2 allows one more purchase and holding 3 does not.
    if (store.curHpAgentiaCount() >= p.m_PlayerInfo.GetPlayerHpAgentiaCount()) return Refuse("FULL");
    if (p.goldCoin() < price) return Refuse("NotEnuogh");
    PageTools::PlaySound(sounds().buySuccess);
    p.AddGoldCoin(-price, true);
    store.curHpAgentiaCount(store.curHpAgentiaCount() + 1);
}

void UI_BossStore::Upgrade() {
    if (!TakePress()) return;
    PlayerInfoManager& p = PlayerInfoManager::Instance();
    const int price = GlobalValuePropertyConfig::config().upGradeBuffPrice;
    // The price is tested before the blessings, so a player short of gold gets that answer even
    // when there is nothing to upgrade.
    if (p.goldCoin() < price) return Refuse("NotEnuogh");
    // Only blessings count: another effect the player carries has nothing to raise here.
    std::vector<EffectBase*> upgradable;
    const RewardSystem& rewards = RewardSystem::Instance();
    if (Avatar* player = BattleTool::Instance().MainAvatar.get())
        player->ForeachBuff([&](EffectBase* e) {
            // An effect already at maxAddLevel is left out, as is one whose instanceID the reward
            // system does not know as a blessing.
            if (e && e->currentLevel < e->maxAddLevel && rewards.GetBlessingBuff(e->instanceID)) upgradable.push_back(e);
        });
    if (upgradable.empty()) return Refuse("NocharmsUpgradeAble");
    PageTools::PlaySound(sounds().buySuccess);
    // The empty list has returned above, so the random index has at least one entry to choose
    // from.
    EffectBase* pick = upgradable[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(upgradable.size())))];
    std::shared_ptr<EffectBaseConfig> config = rewards.GetBlessingBuff(pick->instanceID);
    // Taken before the effect is added, so the record does not depend on what that call does to
    // pick: a blessing at level 2 is recorded as 3.
    const int nextLevel = pick->currentLevel + 1;
    if (BattleManager* manager = BattleManager::instance.get()) manager->AddEffectToPlayer(config);
    const auto parts = config->GetDescInfo();
    record((parts.empty() ? std::string() : parts[0]) + text("UpgradeTo") + std::to_string(nextLevel));
    p.AddGoldCoin(-price, true);
}

bool UI_BossStore::BountyRunning() const { return BossBounty::Running(); }

void UI_BossStore::KillBoss() {
    if (!TakePress()) return;
    PlayerInfoManager& p = PlayerInfoManager::Instance();
    const int price = GlobalValuePropertyConfig::config().killBossRewardPrice;
    // A bounty already running is refused before the balance is looked at, so a second press
    // cannot stake again on top of it.
    if (BountyRunning()) return Refuse("AlreadyOwned");
    if (p.soulStone() < price) return Refuse("NotEnuogh");
    // The stake lives in the profile, not with the page: it pays even after a quit. A price that
    // buys nothing (the asset's range keeps it from 1) is refused as the other offers are.
    if (!BossBounty::Stake(price)) return Refuse("BountyNotForSale");
    PageTools::PlaySound(sounds().buySuccess);
}

void UI_BossStore::OnPointerUp(EventInfos objs) {
    if (!TakePress()) return;
    // The lock is already taken here, so a missing tag or one outside 0 to 4 is ignored without a
    // message but still holds up the next press.
    const std::optional<int> index = PageTools::ParseInformation(objs, "UI_BossStore");
    if (!index || *index < 0 || *index > 4) return;
    // The profile is saved and applied again only after a real purchase; other results leave both
    // untouched.
    if (UpgradeTracks::Pay(*index) != UpgradeTracks::Result::Bought) return;
    PlayerInfoManager::Instance().SaveData();
    PlayerInfoManager::Instance().m_PlayerInfo.ApplyPlayerInfo();
}

void UI_BossStore::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    // The base reads the backdrop and escapeCloses and enters the page in the list the settings
    // key searches; without this call that key would never find the store.
    UI_EventReceiver::load(f, ctx);
    const ComponentFields text(f, ctx);
    text("textItem0", textItem0);
    text("textItem1", textItem1);
    text("textItem2", textItem2);
    text("textItem3", textItem3);
    text("textItem4", textItem4);
    text("textItem5", textItem5);
    text("killBossRewardPrice", killBossRewardPrice);
    text("hpBottlePrice", hpBottlePrice);
    text("upGradeBuffPrice", upGradeBuffPrice);
}
