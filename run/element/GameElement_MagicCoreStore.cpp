/*
 * Draws up a random offer of magic items and sells from it one unit at a time. Contact raises a
 * prompt, its confirm hands the offer to the display together with AfterBuyItem as purchase
 * callback, and a sale takes its line out of itemConfigList. That list is the shared state:
 * OnStart rebuilds it, and the lookups and the purchase work on it.
 */
#include "run/element/GameElement_MagicCoreStore.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/display/BattleDisplay.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "progression/inventory/StorehouseItemConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "run/element/StorePages.h"

void GameElement_MagicCoreStore::OnStart() {
    GameElementBase::OnStart();
    if (eng::Object* go = m_go.get(); go && !go->getComponent<ColliderObjectAgent>()) {
        auto* relay = go->addComponent<ColliderObjectAgent>();
        m_agent = relay;
        relay->RefreshAgent([this, relay] {
            relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionEnter,
                                         EventCallBack(this, &GameElement_MagicCoreStore::OnAvatarEnter));
            relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionExit,
                                         EventCallBack(this, &GameElement_MagicCoreStore::OnAvatarExit));
        });
    }
    // Cleared first, so a second start replaces the offer instead of adding to it.
    itemConfigList.clear();
    RewardSystem::Instance().ForeachItem(ItemType::Magic, [this](const std::shared_ptr<StorehouseItemConfig>& config) {
        // The cap is tested inside the callback, so the first valid items in table order fill the
        // offer and later ones are passed over.
        if (!config || static_cast<int>(itemConfigList.size()) >= MagicCoreStoreItemCount) return;
        // The upper bound is exclusive. A count of 3 at unit price 20 stores a line price of 60,
        // while a purchase still charges 20.
        const int count = BattleTool::rng.range(1, 5);
        itemConfigList.push_back({config, count, count * config->itemPrice});
    });
}

void GameElement_MagicCoreStore::OnAvatarEnter(EventInfos& objs) {
    if (!PlayerToucher(objs)) return;
    // The stand raises the interact prompt; its confirm opens the list.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->EnableInteractiveInterface(Action(this, &GameElement_MagicCoreStore::ConfirmFunc),
                                            position() + glm::vec3(0.f, 1.5f, 0.f),
                                            LanguageConfig::instance().GetText("Interactive"));
}

void GameElement_MagicCoreStore::OnAvatarExit(EventInfos& objs) {
    if (!PlayerToucher(objs)) return;
    // Names the same object and method that OnAvatarEnter raised the prompt with; keep the two in
    // step.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->DisableInteractiveInterface(Action(this, &GameElement_MagicCoreStore::ConfirmFunc));
}

std::vector<std::string> GameElement_MagicCoreStore::ItemInfo(StorehouseItemConfig* config) {
    if (!config) return {"", "", ""};
    return {config->GetDescName(), config->GetDescInfo(), std::to_string(config->itemPrice) + "G"};
}

void GameElement_MagicCoreStore::ConfirmFunc() {
    if (StorePages* pages = StorePages::Instance()) {
        // The list page may call back after the stand is gone, so the callback holds a weak
        // reference and a late purchase then does nothing.
        eng::Ref<GameElement_MagicCoreStore> self(this);
        pages->OpenStoreList(
            itemConfigList,
            [self](StorehouseItemConfig* item, StoreListPage* page) {
                if (GameElement_MagicCoreStore* store = self.get()) store->AfterBuyItem(item, page);
            },
            &GameElement_MagicCoreStore::ItemInfo);
    }
    if (BattleManager* manager = BattleManager::instance.get())
        manager->DisableInteractiveInterface(Action(this, &GameElement_MagicCoreStore::ConfirmFunc));
}

const StoreItemInfo* GameElement_MagicCoreStore::GetItem(StorehouseItemConfig* item) const {
    for (const auto& line : itemConfigList)
        if (line.config.get() == item) return &line;
    eng::logError("道具检索失败");
    return itemConfigList.empty() ? nullptr : &itemConfigList.front();
}

int GameElement_MagicCoreStore::GetItemIndex(StorehouseItemConfig* item) const {
    return StoreLineIndex(itemConfigList, item);
}

void GameElement_MagicCoreStore::AfterBuyItem(StorehouseItemConfig* item, StoreListPage* page) {
    // Points into itemConfigList, and is null just when the offer is empty.
    const StoreItemInfo* found = GetItem(item);
    if (!found || !found->config) return;
    // Copied because the erase at the end of this method would invalidate the pointer. The copy's
    // config also keeps the item alive through the hand-over.
    const StoreItemInfo line = *found;
    // One item is handed over, so one unit price is charged (the line's price is for all of them).
    const int price = line.config->itemPrice;
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    bool paid = false;
    // Balance and debit use the same currency, and an exact balance is enough: 20 buys an item
    // priced 20. A money type outside these cases leaves paid false and ends in the short-purse
    // tip.
    switch (line.config->itemMoneyType) {
    case MoneyType::jade:
        if (profile.jadeCount() >= price) profile.AddJade(-price), paid = true;
        break;
    case MoneyType::soulStone:
        if (profile.soulStone() >= price) profile.AddSoulStone(-price), paid = true;
        break;
    case MoneyType::goldCoin:
        if (profile.goldCoin() >= price) profile.AddGoldCoin(-price, true), paid = true;
        break;
    }
    if (!paid) {
        ShowShortPurseTip();
        return;
    }
    // Taken before the erase, while the line is still in the list.
    const int index = GetItemIndex(line.config.get());
    if (page) page->HideItem(index);
    StorehouseManager::Instance().AddItem(line.config, true, nullptr);
    // Guards the erase: a negative index becomes a huge size_t and fails the bound, and the config
    // comparison makes sure that the removed line is the one sold.
    if (static_cast<size_t>(index) < itemConfigList.size() && itemConfigList[static_cast<size_t>(index)].config == line.config)
        itemConfigList.erase(itemConfigList.begin() + index);
}
