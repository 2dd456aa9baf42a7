/*
 * Takes a stand from touch to open page and applies the purchase rule to its offer. A touch passes
 * through OnAvatarEnter, a delayed OpenStorePage and the blur capture into ShowPage; closing the
 * page restarts the wait that OnUpdate counts. ifPageOpen and coldTimeTotal together gate the next
 * touch. Page and capture callbacks hold weak references, since they can arrive after the stand is
 * gone.
 */
#include "run/element/GameElement_Store.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/behaviorType.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/display/BattleDisplay.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "progression/inventory/StorehouseItemBase.h"
#include "progression/inventory/StorehouseItemConfig.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/element/StorePages.h"

GameElement_Store::~GameElement_Store() { ReleasePage(); }

void GameElement_Store::OnDisable() {
    GameElementBase::OnDisable();
    ReleasePage();
}

// The reference is cleared before the page is released, so the destructor finds nothing left to do
// after OnDisable has already run.
void GameElement_Store::ReleasePage() {
    eng::Component* page = m_UI_Compont.get();
    m_UI_Compont.reset();
    if (!page) return;
    if (StorePages* pages = StorePages::Instance()) pages->ReleaseStorePage(page);
}

void GameElement_Store::OnStart() {
    GameElementBase::OnStart();
    ifPageOpen = false;
    eng::Object* go = m_go.get();
    if (!go) return;
    if (go->getComponent<ColliderObjectAgent>()) return;
    auto* relay = go->addComponent<ColliderObjectAgent>();
    m_agent = relay;
    relay->RefreshAgent([this, relay] {
        // Solid and trigger contacts share the handlers, so either kind of collider works. If both
        // report the same touch, ifPageOpen turns the second away.
        relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionEnter, EventCallBack(this, &GameElement_Store::OnAvatarEnter));
        relay->m_eventGroup.AddEvent(CColliderGameEvent::TriggerEnter, EventCallBack(this, &GameElement_Store::OnAvatarEnter));
        relay->m_eventGroup.AddEvent(CColliderGameEvent::CollisionExit, EventCallBack(this, &GameElement_Store::OnAvatarExit));
        relay->m_eventGroup.AddEvent(CColliderGameEvent::TriggerExit, EventCallBack(this, &GameElement_Store::OnAvatarExit));
    });
}

void GameElement_Store::OnUpdate() {
    GameElementBase::OnUpdate();
    // Counts up to coldTime: with 1 s and a step of 0.02 that takes about 50 updates. A new stand
    // also starts at 0, so it waits before its first opening too.
    if (coldTime > coldTimeTotal) coldTimeTotal += eng::Time::fixedDeltaTime();
}

void GameElement_Store::OnAvatarEnter(EventInfos& objs) {
    // A touch during the wait is dropped, not queued; the player has to enter again.
    if (ifPageOpen || coldTimeTotal < coldTime) return;
    Avatar* avatar = PlayerToucher(objs);
    if (!avatar) return;
    // Set after the player check, so a touch by something else cannot lock the stand.
    ifPageOpen = true;
    // A zero offset means the player stays where they are. Otherwise it is added along the world
    // axes, not turned with the stand: a stand at (5,0,1) with offset (0,0,2) puts the player at
    // (5,0,3), looking against the stand's forward.
    if (playerPosOffset != glm::vec3(0.f)) {
        if (eng::Transform* t = transform()) {
            avatar->setPosition(t->position() + playerPosOffset);
            if (KernoAgentSpace::KernoAvatarAgent* agent = avatar->agent()) agent->SetOrientations(-t->forward());
        }
    }
    avatar->DoInterruptInlineBehavior(behaviorType::interactBehavior, glm::vec2(0.f), 0.2f);
    if (BattleManager* manager = BattleManager::instance.get())
        manager->delayEventGroup.AddDelayEvent(0.6f, EventCallBack(this, &GameElement_Store::OpenStorePage));
}

void GameElement_Store::OnAvatarExit(EventInfos& objs) {
    // Leaving frees the stand for another touch but does not close a page that is open.
    if (PlayerToucher(objs)) ifPageOpen = false;
}

void GameElement_Store::OpenStorePage(EventInfos&) {
    StorePages* pages = StorePages::Instance();
    if (!pages) return;
    eng::Ref<GameElement_Store> self(this);
    pages->RequestBlurCapture([self](std::shared_ptr<eng::Texture> capture) {
        if (GameElement_Store* store = self.get()) store->ShowPage(std::move(capture));
    });
}

void GameElement_Store::ShowPage(std::shared_ptr<eng::Texture> capture) {
    StorePages* pages = StorePages::Instance();
    if (!pages) return;
    // A loaded page is kept and shown again, so its close callback is registered once per load. If
    // loading failed, the next opening tries again.
    if (!m_UI_Compont) {
        eng::Ref<GameElement_Store> self(this);
        m_UI_Compont = pages->LoadStorePage(uiPath, [self] {
            if (GameElement_Store* store = self.get()) store->WhenPageClose();
        });
        if (!m_UI_Compont) return;
    }
    pages->ShowStorePage(m_UI_Compont.get(), std::move(capture));
}

// Restarts the wait; ifPageOpen stays set until the player leaves.
void GameElement_Store::WhenPageClose() { coldTimeTotal = 0.f; }

bool GameElement_Store::IsFirstLine(const StorehouseItemConfig* config) const {
    return !itemConfigList.empty() && itemConfigList.front().config.get() == config;
}

// Being equipped is tested first and wins over the lock. A locked item priced 30 reads "消耗30魂石解锁",
// while the first line skips the lock and can be equipped at once.
std::string GameElement_Store::GetWeaponState(StorehouseItemConfig* config) const {
    if (!config) return "";
    if (StorehouseManager::Instance().IfEquipedWeapon(config)) return "已装备";
    if (!PlayerInfoManager::Instance().m_PlayerInfo.IfItemUnLocked(config->storehouseItemID) && !IsFirstLine(config))
        return "消耗" + std::to_string(config->itemPrice) + "魂石解锁";
    return "装备";
}

std::vector<std::string> GameElement_Store::ItemInfo(StorehouseItemConfig* config) const {
    if (!config) return {"", "", ""};
    return {config->GetDescName(), config->GetDescInfo(), GetWeaponState(config)};
}

int GameElement_Store::GetItemIndex(StorehouseItemConfig* item) const { return StoreLineIndex(itemConfigList, item); }

void GameElement_Store::AfterBuyItem(StorehouseItemConfig* config, StoreListPage* page) {
    if (!config) return;
    // Shared ownership keeps the config alive until the storehouse callback below has stored it in
    // lastItem.
    std::shared_ptr<StorehouseItemConfig> item = config->self();
    if (!item) return;
    eng::Ref<GameElement_Store> self(this);
    auto info = [self](StorehouseItemConfig* c) {
        GameElement_Store* store = self.get();
        return store ? store->ItemInfo(c) : std::vector<std::string>{"", "", ""};
    };
    auto buy = [self](StorehouseItemConfig* c, StoreListPage* p) {
        if (GameElement_Store* store = self.get()) store->AfterBuyItem(c, p);
    };
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    if (!profile.m_PlayerInfo.IfItemUnLocked(config->storehouseItemID) && !IsFirstLine(config)) {
        // Leaves before anything has changed: a player with 29 stones facing a price of 30 keeps
        // both the stones and the current weapon.
        if (profile.soulStone() < config->itemPrice) {
            ShowShortPurseTip();
            return;
        }
        profile.AddSoulStone(-config->itemPrice);
        profile.UnlockNewItem(config->storehouseItemID);
        // Redraws the rows with the new unlock state, then falls through, so one confirm both
        // unlocks and equips.
        if (page) page->OnInite(itemConfigList, buy, info);
    }
    StorehouseManager& storehouse = StorehouseManager::Instance();
    // The item recorded from the last purchase here goes out before the new one comes in; the
    // callback below then records the new one for the next swap.
    if (lastItem) storehouse.RemoveItem(lastItem.get());
    storehouse.AddItem(item, false, [self, item](StorehouseItemBase* added) {
        if (GameElement_Store* store = self.get()) store->lastItem = item;
        if (added) added->ItemApply(false);
    });
    // Drawn again because the equipped state may have changed since the redraw after unlocking.
    if (page) page->OnInite(itemConfigList, buy, info);
}
