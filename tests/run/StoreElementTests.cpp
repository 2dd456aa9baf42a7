#include "combat/agent/ColliderObjectAgent.h"
#include "core/language/LanguageConfig.h"
#include "engine/anim/Model.h"
#include "engine/anim/ModelAsset.h"
#include "engine/resource/Resources.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_MagicConfig.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "run/RunFixture.h"
#include "run/element/GameElement_FinalStore.h"
#include "run/element/GameElement_MagicCoreStore.h"
#include "run/element/GameElement_Store.h"
#include "run/element/GameElement_StoreConfigs.h"
#include "run/element/StorePages.h"
#include "run/room/RougeRoom_AttackModelReward.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "progression/reward/RewardType.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// The pages as the stands see them: records what they are asked.
struct FakePages : StorePages {
    struct Page : eng::Component {
        std::function<void()> onClose;
    };
    // One log for all requests in the order they arrive, so a test can check sequence and number
    // together; a missing "load:" entry, for instance, shows that a page was reused.
    std::vector<std::string> calls;
    // Callbacks wait here until deliver() runs them, so a test can look at the state between the
    // request for a capture and its arrival.
    std::vector<std::function<void(std::shared_ptr<eng::Texture>)>> captures;
    std::vector<StoreItemInfo> listed;
    StoreListPage::BuyCallback buy;
    void RequestBlurCapture(std::function<void(std::shared_ptr<eng::Texture>)> done) override {
        calls.push_back("capture");
        captures.push_back(std::move(done));
    }
    eng::Component* LoadStorePage(const std::string& uiPath, std::function<void()> onClose) override {
        calls.push_back("load:" + uiPath);
        // The page is a real component on an object named after the path, so the stand gets a
        // non-null pointer that can later be compared with the one it releases.
        auto* page = eng::Object::create(uiPath)->addComponent<Page>();
        page->onClose = std::move(onClose);
        last = page;
        return page;
    }
    void ShowStorePage(eng::Component*, std::shared_ptr<eng::Texture>) override { calls.push_back("show"); }
    void ReleaseStorePage(eng::Component* page) override {
        calls.push_back("release");
        // Only the pointer is noted and nothing is destroyed, so a test may still compare it
        // afterwards.
        released = page;
    }
    void OpenStoreList(std::vector<StoreItemInfo> lines, StoreListPage::BuyCallback b, StoreListPage::InfoCallback) override {
        calls.push_back("list");
        listed = std::move(lines);
        buy = std::move(b);
    }
    void CloseStoreList() override { calls.push_back("closeList"); }
    void deliver() {
        // The list is moved out before the callbacks run. A callback that asks for another capture
        // then adds to the emptied member instead of growing the vector being looped over, and
        // that new request waits for the next deliver().
        auto pending = std::move(captures);
        captures.clear();
        for (auto& c : pending) c(nullptr);
    }
    // The page loaded most recently, borrowed from its object; null until a first load, so tests
    // that never open a page must not follow it.
    Page* last = nullptr;
    eng::Component* released = nullptr;
};

// The list page as a stand refills it.
struct FakeList : StoreListPage {
    // Counts refills, which lets a test see that the list was refreshed even when a purchase was
    // refused.
    int fills = 0;
    std::vector<int> hidden;
    void OnInite(std::vector<StoreItemInfo>, BuyCallback, InfoCallback) override { ++fills; }
    void HideItem(int index) override { hidden.push_back(index); }
};

// The installed provider captures nothing and reads this pointer at each call, so one lambda
// serves whichever fixture is current. It borrows from the fixture's unique_ptr and must be
// cleared before that object dies.
FakePages* s_pages = nullptr;

class StoreElementTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        LanguageConfig::instance().LoadLanguageTable();
        pages = std::make_unique<FakePages>();
        s_pages = pages.get();
        StorePages::Install([] { return static_cast<StorePages*>(s_pages); });
        player = makePlayer({0.f, 0.f, 0.f});
        auto& info = PlayerInfoManager::Instance().m_PlayerInfo;
        // The profile is a singleton, so balances left by an earlier test would otherwise decide
        // whether a purchase here succeeds.
        info.m_goldCoin = info.m_soulStone = info.m_jade = 0;
    }
    void TearDown() override {
        // Cleared before the base teardown, so a stand dropped during it gets null from the
        // provider. The fake itself lives on until the fixture is destroyed.
        s_pages = nullptr;
        RunFixture::TearDown();
    }
    // A stand placed by a designer: a store object handed to the asset.
    GameElement_Store* placeStore(glm::vec3 offset, std::string uiPath = "UI_WeaponStore") {
        config = std::make_shared<GameElement_Store_Config>();
        config->uiPath = std::move(uiPath);
        config->playerPosOffset = offset;
        eng::Object* go = eng::Object::create("Stand");
        // The expected player positions derive from this spot: with an offset of (0, 0, -2) the
        // player ends at x = 5 + 0 = 5 and z = 5 - 2 = 3.
        go->transform().setPosition({5.f, 0.f, 5.f});
        config->OnGameElementAwake(go);
        // The battle gets one frame before the lookup, which searches the battle's scene objects
        // and not the asset.
        steps(1);
        return findStore(go);
    }
    GameElement_Store* findStore(eng::Object* go) {
        GameElement_Store* found = nullptr;
        manager->m_battle->ForeachSceneObject([&](SceneObject* o) {
            // Matches by object identity, so two stands at the same position are told apart. Null
            // comes back if no stand in the battle owns the object.
            if (auto* s = dynamic_cast<GameElement_Store*>(o); s && s->m_go.get() == go) found = s;
        });
        return found;
    }
    static void touch(ColliderObjectAgent* relay, CColliderGameEvent e, Avatar* who) {
        // The event goes straight to the relay's listeners without physics, so neither body has to
        // be near the other and the timing is exact.
        relay->m_eventGroup.Dispatch(e, EventInfos{who->agent()});
    }
    // Battle time in whole battle frames.
    void battleSeconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
    static PlayerInfoManager& profile() { return PlayerInfoManager::Instance(); }

    std::unique_ptr<FakePages> pages;
    // Holds the config of the latest placeStore() call only; a second call drops the fixture's
    // share in the first one.
    std::shared_ptr<GameElement_Store_Config> config;
    Avatar* player = nullptr;
};
} // namespace

TEST_F(StoreElementTest, ATouchOpensThePageAfterTheInteractMotionAndTheCoolDownHoldsItShut) {
    GameElement_Store* stand = placeStore({0.f, 0.f, -2.f});
    ASSERT_TRUE(stand);
    auto* relay = stand->m_go->getComponent<ColliderObjectAgent>();
    // At 0.02 s a frame this is 55 frames, just past the one-second cool-down.
    battleSeconds(1.1f); // the first cool-down runs from the start
    touch(relay, CColliderGameEvent::TriggerEnter, player);
    EXPECT_TRUE(stand->ifPageOpen);
    EXPECT_NEAR(player->position().x, 5.f, 1e-4);
    EXPECT_NEAR(player->position().z, 3.f, 1e-4);
    // 25 frames in, the interact motion still runs and no capture may have been asked for. The
    // next 0.2 s brings the total to 35 frames, by which time the request must be there.
    battleSeconds(0.5f);
    EXPECT_TRUE(pages->calls.empty());
    battleSeconds(0.2f);
    ASSERT_EQ(pages->calls, std::vector<std::string>{"capture"});
    pages->deliver();
    EXPECT_EQ(pages->calls, (std::vector<std::string>{"capture", "load:UI_WeaponStore", "show"}));
    // Closed: a new touch within a second does nothing, even after leaving.
    pages->last->onClose();
    touch(relay, CColliderGameEvent::TriggerExit, player);
    battleSeconds(0.5f);
    touch(relay, CColliderGameEvent::CollisionEnter, player);
    // Waiting on after the refused touch shows that it was dropped and not merely postponed; a
    // queued one would have added a capture by now.
    battleSeconds(1.f);
    EXPECT_EQ(pages->calls.size(), 3u);
    // After the cool-down the page opens again and is not loaded twice.
    touch(relay, CColliderGameEvent::CollisionEnter, player);
    battleSeconds(0.7f);
    pages->deliver();
    EXPECT_EQ(pages->calls, (std::vector<std::string>{"capture", "load:UI_WeaponStore", "show", "capture", "show"}));
}

// A stand's page goes when the battle drops the stand; a stand that never opened its page
// has none to give back.
TEST_F(StoreElementTest, AStandThatLeavesTakesItsPageAlong) {
    GameElement_Store* stand = placeStore({0.f, 0.f, 0.f}, "UI_GlobalLevel");
    // A second stand at the same place that is never touched. It is removed in the same frame as
    // the first, so the single "release" counted below must belong to the opened one.
    GameElement_Store* idle = placeStore({0.f, 0.f, 0.f});
    ASSERT_TRUE(stand && idle);
    battleSeconds(1.1f);
    touch(stand->m_go->getComponent<ColliderObjectAgent>(), CColliderGameEvent::TriggerEnter, player);
    battleSeconds(0.7f);
    pages->deliver();
    ASSERT_TRUE(pages->last);
    eng::Component* page = pages->last;
    stand->curState = SceneObjectState::needRemove;
    idle->curState = SceneObjectState::needRemove;
    steps(1);
    EXPECT_EQ(pages->released, page);
    EXPECT_EQ(std::count(pages->calls.begin(), pages->calls.end(), "release"), 1);
}

TEST_F(StoreElementTest, OnlyThePlayerOpensAndAStandMadeByCodeLeavesThePlayerWhereItIs) {
    auto made = std::make_shared<GameElement_Store_Config>();
    made->uiPath = "UI_BossStore";
    made->playerPosOffset = {0.f, 0.f, -2.f};
    GameElement_Store* stand = nullptr;
    // The result is asserted right after this call with no frame between, so the callback has to
    // run before GetInstance returns. It also activates the object and the scene state, which the
    // touches below build on.
    made->GetInstance([&](GameElementBase* e) {
        stand = dynamic_cast<GameElement_Store*>(e);
        e->m_go->setActive(true);
        e->curState = SceneObjectState::active;
    });
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->uiPath, "UI_BossStore");
    // The config asks for an offset of -2 in z, yet the stand keeps zero. That is why the player's
    // touch further down leaves its position unchanged.
    EXPECT_EQ(stand->playerPosOffset, glm::vec3(0.f));
    auto* relay = stand->m_go->getComponent<ColliderObjectAgent>();
    ASSERT_TRUE(relay);
    battleSeconds(1.1f);
    Avatar* monster = addAvatar(manager, Camp::Enemy, {1.f, 0.f, 0.f}, "Monster").get();
    // The monster goes first: once the player has touched the stand, ifPageOpen is true and could
    // no longer show that the monster was ignored.
    touch(relay, CColliderGameEvent::CollisionEnter, monster);
    EXPECT_FALSE(stand->ifPageOpen);
    const glm::vec3 before = player->position();
    touch(relay, CColliderGameEvent::CollisionEnter, player);
    EXPECT_TRUE(stand->ifPageOpen);
    EXPECT_EQ(player->position(), before);
}

TEST_F(StoreElementTest, TheWeaponRuleGivesTheFirstLineFreeAndChargesOthersInSoulStones) {
    GameElement_Store* stand = placeStore({0.f, 0.f, 0.f});
    ASSERT_TRUE(stand);
    auto free = RewardSystem::Instance().GetWeaponItemConfig(30100);
    auto locked = RewardSystem::Instance().GetWeaponItemConfig(30200);
    ASSERT_TRUE(free && locked);
    // Weapon 30001 is the one already unlocked and is not on offer; it serves at the end as the
    // case of a weapon that is owned but not equipped.
    profile().m_PlayerInfo.unlockItemIDList = {30001};
    // Order matters: the free weapon has to be the first line, since the rule goes by position in
    // this list.
    stand->itemConfigList = {{free, 1, 0}, {locked, 1, 0}};
    FakeList list;
    // The first line: no soul stones, no unlock, and it is equipped.
    stand->AfterBuyItem(free.get(), &list);
    EXPECT_FALSE(profile().m_PlayerInfo.IfItemUnLocked(30100));
    ASSERT_TRUE(StorehouseManager::Instance().currentWeapon);
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig, free);
    EXPECT_EQ(stand->lastItem, std::static_pointer_cast<StorehouseItemConfig>(free));
    EXPECT_EQ(stand->GetWeaponState(free.get()), "已装备");
    EXPECT_EQ(stand->GetWeaponState(locked.get()), "消耗" + std::to_string(locked->itemPrice) + "魂石解锁");
    // Short by one: an empty tip and nothing else.
    profile().m_PlayerInfo.m_soulStone = locked->itemPrice - 1;
    hud->calls.clear();
    stand->AfterBuyItem(locked.get(), &list);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"text:"});
    EXPECT_EQ(profile().soulStone(), locked->itemPrice - 1);
    EXPECT_FALSE(profile().m_PlayerInfo.IfItemUnLocked(30200));
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig, free);
    // Enough: unlocked, paid, and it replaces what this stand gave before.
    profile().m_PlayerInfo.m_soulStone = locked->itemPrice;
    stand->AfterBuyItem(locked.get(), &list);
    EXPECT_EQ(profile().soulStone(), 0);
    EXPECT_TRUE(profile().m_PlayerInfo.IfItemUnLocked(30200));
    EXPECT_EQ(StorehouseManager::Instance().currentWeapon->m_weaponConfig, locked);
    // Three purchase calls give three refills, so the refused one refreshes the list as well.
    EXPECT_EQ(list.fills, 3);
    EXPECT_EQ(stand->GetWeaponState(locked.get()), "已装备");
    EXPECT_EQ(stand->GetWeaponState(RewardSystem::Instance().GetWeaponItemConfig(30001).get()), "装备");
}

TEST_F(StoreElementTest, TheMagicStandOffersTheFirstFiveAtRandomQuantitiesBelowFive) {
    std::vector<std::shared_ptr<SItem_MagicConfig>> items;
    // Seven items for five places, so the test can tell that the offer is cut and that it keeps
    // the order of registration.
    for (int i = 0; i < 7; ++i) {
        auto c = std::make_shared<SItem_MagicConfig>();
        c->storehouseItemID = 50000 + i;
        c->itemPrice = 10 + i;
        items.push_back(c);
        RewardSystem::Instance().CopyToRewardDic(c);
    }
    // Quantities are random, so one stand proves little. Twenty stands of five lines give 100
    // draws, enough that a quantity outside 1 to 4 would hardly go unseen.
    for (int round = 0; round < 20; ++round) {
        GameElement_MagicCoreStore_Config config;
        GameElement_MagicCoreStore* stand = nullptr;
        config.GetInstance([&](GameElementBase* e) { stand = dynamic_cast<GameElement_MagicCoreStore*>(e); });
        ASSERT_TRUE(stand);
        ASSERT_EQ(stand->itemConfigList.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const StoreItemInfo& line = stand->itemConfigList[i];
            EXPECT_EQ(line.config, std::static_pointer_cast<StorehouseItemConfig>(items[i]));
            EXPECT_GE(line.count, 1);
            EXPECT_LE(line.count, 4);
            // The line shows the price of the whole quantity: three of the item priced 12 would
            // read 36.
            EXPECT_EQ(line.price, line.count * items[i]->itemPrice);
        }
        stand->m_go->setActive(true);
    }
}

TEST_F(StoreElementTest, AMagicPurchaseChargesOneUnitInItsCurrencyAndTakesTheLineOff) {
    auto gold = std::make_shared<SItem_MagicConfig>();
    gold->storehouseItemID = 50100;
    gold->itemPrice = 30;
    gold->itemMoneyType = MoneyType::goldCoin;
    auto jade = std::make_shared<SItem_MagicConfig>();
    jade->storehouseItemID = 50101;
    jade->itemPrice = 2;
    jade->itemMoneyType = MoneyType::jade;
    RewardSystem::Instance().CopyToRewardDic(gold);
    RewardSystem::Instance().CopyToRewardDic(jade);
    GameElement_MagicCoreStore_Config config;
    GameElement_MagicCoreStore* stand = nullptr;
    config.GetInstance([&](GameElementBase* e) { stand = dynamic_cast<GameElement_MagicCoreStore*>(e); });
    ASSERT_TRUE(stand && stand->itemConfigList.size() == 2u);
    EXPECT_EQ(GameElement_MagicCoreStore::ItemInfo(gold.get())[2], "30G");
    FakeList list;
    auto& info = profile().m_PlayerInfo;
    info.m_goldCoin = 29;
    // Jade covers exactly one unit. The line's quantity is random, so for a quantity of 3 its
    // listed price would be 6, but the purchase must still take 2 and succeed.
    info.m_jade = 2;
    hud->calls.clear();
    stand->AfterBuyItem(gold.get(), &list);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"text:"});
    EXPECT_EQ(info.m_goldCoin, 29);
    EXPECT_EQ(stand->itemConfigList.size(), 2u);
    stand->AfterBuyItem(jade.get(), &list);
    EXPECT_EQ(info.m_jade, 0);
    EXPECT_EQ(info.m_goldCoin, 29);
    // The index is the line's place before removal: gold is 0 and jade is 1. Gold is then left as
    // the only line.
    EXPECT_EQ(list.hidden, std::vector<int>{1});
    ASSERT_EQ(stand->itemConfigList.size(), 1u);
    EXPECT_EQ(stand->itemConfigList[0].config, std::static_pointer_cast<StorehouseItemConfig>(gold));
    EXPECT_EQ(StorehouseManager::Instance().itemsDic[ItemType::Magic].size(), 1u);
}

TEST_F(StoreElementTest, TheMagicStandsPromptOpensItsListAndLeavingWithdrawsIt) {
    GameElement_MagicCoreStore_Config config;
    GameElement_MagicCoreStore* stand = nullptr;
    config.GetInstance([&](GameElementBase* e) { stand = dynamic_cast<GameElement_MagicCoreStore*>(e); });
    ASSERT_TRUE(stand);
    auto* relay = stand->m_go->getComponent<ColliderObjectAgent>();
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player->agent()});
    // The touch only arms the confirm action; the list opens when that action is called.
    ASSERT_TRUE(manager->ConfirmFunc.alive());
    manager->ConfirmFunc();
    EXPECT_EQ(pages->calls, std::vector<std::string>{"list"});
    // An empty offer still opens and buying from it changes nothing.
    FakeList list;
    stand->AfterBuyItem(nullptr, &list);
    EXPECT_TRUE(list.hidden.empty());
}

TEST_F(StoreElementTest, TheFinalStandOnlyTakesACapture) {
    GameElement_FinalStore_Config config;
    GameElement_FinalStore* stand = nullptr;
    config.GetInstance([&](GameElementBase* e) { stand = dynamic_cast<GameElement_FinalStore*>(e); });
    ASSERT_TRUE(stand);
    auto* relay = stand->m_go->getComponent<ColliderObjectAgent>();
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player->agent()});
    // Completing the capture is what gives a page the chance to load. Without this step the single
    // "capture" entry would prove nothing about what follows it.
    pages->deliver();
    EXPECT_EQ(pages->calls, std::vector<std::string>{"capture"});
}

namespace {
// Makes the collision handler callable from the test, so a contact can be fed in without a physics
// step.
struct AttackModelRewardProbe : RougeRoom_AttackModelReward {
    using RougeRoom_AttackModelReward::onCollisionEnter;
};
} // namespace

TEST_F(StoreElementTest, TheAttackModelRewardAnnouncesTheWeaponRewardOnce) {
    std::vector<RewardType> announced;
    eng::Object* listener = eng::Object::create("Listener");
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnRewardOpen,
                                         EventCallBack::Bind(listener, "reward", [&](EventInfos& infos) {
                                             if (const RewardType* k = GetInfo<RewardType>(infos, 0)) announced.push_back(*k);
                                         }));
    auto* element = eng::Object::create("Reward")->addComponent<AttackModelRewardProbe>();
    eng::LogCapture log;
    eng::Contact contact;
    element->onCollisionEnter(contact);
    // The second contact must add no announcement; the element has disabled itself after the
    // first.
    element->onCollisionEnter(contact);
    EXPECT_EQ(announced, std::vector<RewardType>{RewardType::weapon_reward});
    EXPECT_FALSE(element->enabled());
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "RougeRoom_AttackModelReward"));
}

// A stand made by code (the grid rooms' stores) wears a look of its own: a player takes one that
// looks like the treasure box for a box, walks into it and waits for it to open.
TEST_F(StoreElementTest, AStandMadeByCodeDoesNotLookLikeTheTreasureBox) {
    // Builds an instance from the config and returns its model's name, or an empty string when
    // there is no instance, object or model. The name is captured by reference, so this relies on
    // the callback running before GetInstance returns.
    auto modelOf = [](GameElementConfig& c) -> std::string {
        std::string name;
        c.GetInstance([&name](GameElementBase* e) {
            if (auto* model = e && e->m_go.get() ? e->m_go->getComponent<eng::Model>() : nullptr)
                if (model->model()) name = model->model()->name();
            // Marks the sample for removal whether or not it had a model, so the instances made
            // for comparison do not pile up in the battle.
            if (e) e->curState = SceneObjectState::needRemove;
        });
        return name;
    };
    auto& index = GameElementManager::Instance();
    const std::string box = modelOf(*index.GetElementWithType(GameElementType::reward, 0));
    // An empty name here would make the comparison below pass for any stand that has a model.
    ASSERT_FALSE(box.empty());
    int stands = 0;
    for (GameElementType type : {GameElementType::Store, GameElementType::magicStore})
        for (const auto& config : index.configDic[type]) {
            SCOPED_TRACE(config->name());
            const std::string look = modelOf(*config);
            // A stand without a model also differs from the box by name, so that case has to be
            // refused separately.
            EXPECT_FALSE(look.empty());
            EXPECT_NE(look, box);
            ++stands;
        }
    // Guards against the loop passing because the index held few or no stands.
    EXPECT_GE(stands, 4);
}
