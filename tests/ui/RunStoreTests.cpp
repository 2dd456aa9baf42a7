#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleBase.h"
#include "core/GameFixture.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "effects/framework/EffectBase.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardType.h"
#include "run/element/GameElementManager.h"
#include "run/element/GameElement_Store.h"
#include "run/element/GameElement_StoreConfigs.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"
#include "engine/ui/PointerEvent.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UI_GlobalLevel.h"
#include "ui/page/UI_ItemSwitch.h"
#include "ui/page/UI_WeaponSelect.h"
#include "ui/page/UI_WeaponStore.h"

#include <functional>
#include <string>

namespace {
// The shipped game headless: the launcher, the pages and the display, a known profile with
// money to spend.
class RunStoreTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BattleTool::rng.seed(5);
        auto& info = PlayerInfoManager::Instance().m_PlayerInfo;
        info.ifFirstBattleOver = true;
        info.m_soulStone = 600;
        info.m_jade = 3;
        // Only the first weapon unlocked, as in a young profile.
        info.unlockItemIDList = {GlobalValuePropertyConfig::config().playerDefaultWeaponID};
        UIManager::Create();
        launcher = eng::Object::create("Launcher")->addComponent<RoguelikeLauncher>();
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    }
    bool settled() const { return runSettled(launcher); }
    static Avatar* player() { return BattleTool::Instance().MainAvatar.get(); }
    static BattleUIManager* hud() { return BattleUIManager::Instance(); }
    static PlayerInfo& info() { return PlayerInfoManager::Instance().m_PlayerInfo; }
    // The stand of the battle that opens that page.
    static GameElement_Store* stand(const std::string& uiPath) {
        GameElement_Store* found = nullptr;
        if (BattleManager* m = BattleManager::instance.get())
            m->m_battle->ForeachSceneObject([&](SceneObject* o) {
                if (auto* s = dynamic_cast<GameElement_Store*>(o); s && s->uiPath == uiPath && s->m_go) found = s;
            });
        return found;
    }
    // The player walks into the stand; its page comes up.
    template <typename T>
    T* visit(GameElement_Store* s) {
        frames(25, 0.05); // past the stand's cool-down
        auto* relay = s->m_go->getComponent<ColliderObjectAgent>();
        if (!relay) return nullptr;
        relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player()->agent()});
        T* page = nullptr;
        runUntil([&] {
            page = dynamic_cast<T*>(s->m_UI_Compont.get());
            return page && page->object()->activeInHierarchy();
        }, 40);
        return page;
    }
    void reward(RewardType kind) {
        BattleManager::instance->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{kind});
        frames(3, 0.05);
    }

    RoguelikeLauncher* launcher = nullptr;
};
} // namespace

// At home an upgrade is raised at the altar; the run that follows starts with it, buys a
// weapon at a store, reshuffles a weapon reward once and takes a blessing.
TEST_F(RunStoreTest, AnUpgradeBoughtAtHomeShowsInTheNextRunWhichBuysAWeaponAndTakesABlessing) {
    ASSERT_TRUE(runUntil([&] { return RoguelikePlayerRoom::curRoguelikePlayerRoom && !RoguelikeMap::current && settled(); }));
    const int baseHp = GameAvatarValueConfig::instance().GatBaseHp(GlobalValuePropertyConfig::config().playerID);
    const auto& hpList = GlobalValuePropertyConfig::config().hpLevelUpList;
    ASSERT_GE(hpList.size(), 2u);
    EXPECT_EQ(player()->m_property->MaxHp, baseHp + hpList[0]);

    // Home: the altar's page raises max hit points for its price.
    GameElement_Store* altar = stand("UI_GlobalLevel");
    ASSERT_TRUE(altar) << "the home room holds the upgrade altar";
    auto* upgrades = visit<UI_GlobalLevel>(altar);
    ASSERT_TRUE(upgrades);
    EXPECT_FALSE(ExternalInput::Instance().enable);
    const int soulBefore = PlayerInfoManager::Instance().soulStone();
    const int price = GlobalValuePropertyConfig::config().itemPrice[2];
    upgrades->BuyTrack(2);
    EXPECT_EQ(info().gLevel_playerHp, 2);
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(), soulBefore - price);
    upgrades->OnClickClose();
    EXPECT_TRUE(ExternalInput::Instance().enable);

    // The run.
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    room->exitDoor_Rogue->getComponent<ColliderObjectAgent>()->m_eventGroup.Dispatch(CColliderGameEvent::TriggerEnter,
                                                                                    EventInfos{player()->agent()});
    ASSERT_TRUE(runUntil([&] { return RoguelikeMap::current && settled(); }));
    EXPECT_EQ(player()->m_property->MaxHp, baseHp + hpList[1]);

    // A store: a locked weapon unlocked and taken.
    GameElement_Store* store = stand("UI_WeaponStore");
    std::shared_ptr<GameElement_Store_Config> made;
    if (!store) {
        // A map without a store room this time: the store room's stand, put down here.
        made = std::dynamic_pointer_cast<GameElement_Store_Config>(
            GameElementManager::Instance().GetElementWithType(GameElementType::Store, 0));
        ASSERT_TRUE(made);
        made->GetInstance([&](GameElementBase* e) {
            store = dynamic_cast<GameElement_Store*>(e);
            e->m_go->transform().setPosition(player()->position() + glm::vec3(0.f, 0.f, 2.f));
            e->m_go->setActive(true);
            e->curState = SceneObjectState::active;
        });
    }
    ASSERT_TRUE(store);
    auto* weapons = visit<UI_WeaponStore>(store);
    ASSERT_TRUE(weapons);
    int locked = -1;
    for (size_t i = 0; i < weapons->weaponConfigs.size(); ++i)
        if (!info().IfItemUnLocked(weapons->weaponConfigs[i]->storehouseItemID)) locked = static_cast<int>(i);
    ASSERT_GE(locked, 0) << "a new profile has weapons left to unlock";
    const auto bought = weapons->weaponConfigs[static_cast<size_t>(locked)];
    weapons->SelectItem(locked);
    const int soulAtStore = PlayerInfoManager::Instance().soulStone();
    weapons->OnClickBuy();
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(), soulAtStore - 2 * bought->itemPrice);
    EXPECT_TRUE(info().IfItemUnLocked(bought->storehouseItemID));
    ASSERT_TRUE(StorehouseManager::Instance().currentWeapon);
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig, bought);
    weapons->OnClickClose();

    // A cleared weapon room: one reshuffle, then an offer taken.
    reward(RewardType::weapon_reward);
    UI_WeaponSelect* select = hud()->m_UI_WeaponSelect.get();
    ASSERT_TRUE(select && select->object()->activeInHierarchy());
    const int soulAtReward = PlayerInfoManager::Instance().soulStone();
    select->RefreashPage();
    EXPECT_EQ(select->refreshTimes, 1);
    EXPECT_EQ(PlayerInfoManager::Instance().soulStone(),
              soulAtReward - GlobalValuePropertyConfig::config().soulStoneForRefresh[0]);
    select->OnDisableUI({});

    // A cleared blessing room: a blessing taken.
    reward(RewardType::buffReward01);
    UI_ItemSwitch* blessings = hud()->attackModelReward.get();
    ASSERT_TRUE(blessings && blessings->object()->activeInHierarchy());
    const auto taken = blessings->blessingBuffDatabase[0];
    eng::Object* card = blessings->itemList[0].get();
    auto* agent = card->getComponentInChildren<UI_EventAgent>(true);
    ASSERT_TRUE(agent);
    eng::ui::PointerEvent e;
    agent->onPointerUp(e);
    frames(3, 0.05);
    EXPECT_GE(player()->GetAvaterEffectLevel(taken->InstanceID()), 1);

    // The upgrade is in the saved profile.
    PlayerInfoManager::ResetInstance();
    EXPECT_EQ(info().gLevel_playerHp, 2);
}

// Each visit home makes the altar's page anew; the one of the visit before goes with its
// altar, so pages do not pile up under "UIRoot".
TEST_F(RunStoreTest, TheAltarsPageGoesWithTheHomeRoomItStoodIn) {
    auto pagesUnderRoot = [] {
        int n = 0;
        eng::Object* root = UIManager::Instance()->object();
        for (size_t i = 0; i < root->childCount(); ++i)
            if (root->child(i)->getComponent<UI_GlobalLevel>() && !root->child(i)->destroying()) ++n;
        return n;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(runUntil([&] { return RoguelikePlayerRoom::curRoguelikePlayerRoom && !RoguelikeMap::current && settled(); }));
        GameElement_Store* altar = stand("UI_GlobalLevel");
        ASSERT_TRUE(altar);
        auto* page = visit<UI_GlobalLevel>(altar);
        ASSERT_TRUE(page);
        page->OnClickClose();
        EXPECT_EQ(pagesUnderRoot(), 1);
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
        frames(3, 0.05);
    }
    frames(3, 0.05);
    EXPECT_LE(pagesUnderRoot(), 1);
}
