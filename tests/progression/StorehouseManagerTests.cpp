/*
 * Takes, swaps, buys and removes items through the fixture's helpers and checks the effect on the
 * two weapon slots, the attack value, the item list, the events and the shown texts. A test makes
 * configs with weapon(), hands them over with take() and reads the outcome from store(). The
 * current and backup slots are the state most weapon cases turn on, so the order of the takes and
 * switches decides which weapon merges, moves or leaves. The later cases cover potions, malformed
 * item texts and the icons of shipped items.
 */
#include "InventoryFixture.h"

#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/resource/Resources.h"
#include "support/StateBit.h"
#include "progression/inventory/StorehouseItemConfig.h"

#include <filesystem>

namespace {
using StorehouseTest = InventoryFixture;
}

TEST_F(StorehouseTest, TakingTheSameWeaponTwiceMergesIntoTheNextLevel) {
    auto a = weapon(1, 10);
    // Attack is measured before any weapon is held, so later sums show only what the current
    // weapon adds.
    const int base = attack();
    SItem_Weapon* first = take(a);
    ASSERT_TRUE(first && first->itemModel.get());
    // A Ref reads null once its object is destroyed, so the old model can be asked for later
    // without keeping a raw pointer to it.
    eng::Ref<eng::Object> firstModel = first->itemModel.get();
    EXPECT_EQ(attack(), base + 10);
    EXPECT_EQ(hud->texts.back(), "[旅人之剑]");

    // The same config merges with the held level 1 item: the new item takes the current slot at
    // level 2 and the backup slot stays empty.
    SItem_Weapon* second = take(a);
    frames(1);
    EXPECT_EQ(store().currentWeapon.get(), second);
    EXPECT_EQ(store().backupWeapon, nullptr);
    EXPECT_EQ(second->weaponLevel, 2);
    EXPECT_EQ(a->tempLevel, 2);
    EXPECT_FALSE(firstModel.get()); // destroyed
    EXPECT_FALSE(first->ifEquiped);
    // The argument is one below the level, so level 2 pays GetAttack(1). The sum starts from the
    // bare base, so the first item's 10 must be gone.
    EXPECT_EQ(attack(), base + a->GetAttack(1));
    EXPECT_EQ(hud->texts.back(), "[旅人之剑]升级至Lv2");
    EXPECT_EQ(store().itemsDic[ItemType::WeaponItem].size(), 2u); // merging keeps both in the list
}

TEST_F(StorehouseTest, ASecondWeaponBecomesCurrentAndTheFirstTheHiddenSpare) {
    auto a = weapon(1, 10), b = weapon(2, 20);
    const int base = attack();
    SItem_Weapon* wa = take(a);
    SItem_Weapon* wb = take(b);
    EXPECT_EQ(store().currentWeapon.get(), wb);
    EXPECT_EQ(store().backupWeapon.get(), wa);
    EXPECT_FALSE(wa->itemModel->activeSelf());
    // Only the current weapon counts: 20 is added, not 10 + 20.
    EXPECT_EQ(attack(), base + 20);

    // Switching to the spare: the two change places, nothing else.
    int changes = 0;
    // Subscribed after both pick-ups, so the count starts at the switch: one swap of two slots
    // must give one event, not one for each slot.
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnWeaponChange, EventCallBack::Bind(this, "w", [&](EventInfos&) { ++changes; }));
    store().SwitchBackupWeapon();
    EXPECT_EQ(store().currentWeapon.get(), wa);
    EXPECT_EQ(store().backupWeapon.get(), wb);
    EXPECT_TRUE(wa->itemModel->activeSelf());
    EXPECT_FALSE(wb->itemModel->activeSelf());
    EXPECT_EQ(wa->weaponLevel, 1);
    EXPECT_EQ(wb->weaponLevel, 1);
    EXPECT_EQ(attack(), base + 10);
    EXPECT_EQ(changes, 1);

    // The current weapon again: no event, no tip.
    const size_t tips = hud->texts.size();
    store().SwitchWeapon(wa, true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(hud->texts.size(), tips);
    EXPECT_EQ(store().BaseWeapon(), wa);
}

TEST_F(StorehouseTest, AThirdWeaponDropsTheCurrentOneWithItsLevel) {
    auto a = weapon(1, 10), b = weapon(2, 20), c = weapon(3, 30);
    SItem_Weapon* wa = take(a);
    take(a); // A at level 2
    // The merge made a new item and unequipped the first, so the pointer from the first take is
    // out of date and is read again from the slot.
    wa = store().currentWeapon.get();
    SItem_Weapon* wb = take(b);
    store().SwitchBackupWeapon(); // A current, B spare
    eng::Object* aModel = wa->itemModel.get();
    eng::LogCapture log;
    // Both slots are full and C matches neither, so current A gives way while spare B stays. The
    // drop carries A's config, level 2 and model.
    SItem_Weapon* wc = take(c);
    EXPECT_EQ(store().currentWeapon.get(), wc);
    EXPECT_EQ(store().backupWeapon.get(), wb);
    ASSERT_EQ(drops->size(), 1u);
    EXPECT_EQ((*drops)[0].config, a);
    EXPECT_EQ((*drops)[0].level, 2);
    EXPECT_EQ((*drops)[0].model, aModel); // the pickup reuses the model
    EXPECT_EQ(a->tempLevel, 2);
    EXPECT_TRUE(log.contains("丢弃了武器：旅人之剑--Lv2"));
    // The maximum covers carried weapons only: B and C are both level 1, and A's level 2 left with
    // it.
    EXPECT_EQ(store().maxWeaponLevel(), 1);
}

TEST_F(StorehouseTest, ACopyOfTheSpareMergesWithItAndTheCurrentBecomesTheSpare) {
    auto a = weapon(1, 10), b = weapon(2, 20);
    SItem_Weapon* wa = take(a);
    SItem_Weapon* wb = take(b);
    store().SwitchBackupWeapon(); // A current, B spare
    eng::Ref<eng::Object> bModel = wb->itemModel.get();
    // The match is found in the spare slot too. Level 1 B and its copy become one level 2 item in
    // the current slot, which frees a place for A, so nothing is dropped.
    SItem_Weapon* wb2 = take(b);
    frames(1);
    EXPECT_FALSE(bModel.get());
    EXPECT_EQ(store().currentWeapon.get(), wb2);
    EXPECT_EQ(wb2->weaponLevel, 2);
    EXPECT_EQ(store().backupWeapon.get(), wa);
    EXPECT_TRUE(drops->empty());
    EXPECT_EQ(store().maxWeaponLevel(), 2);
    EXPECT_EQ(store().curWeaponLevel(), 2);
}

TEST_F(StorehouseTest, BuyingAWeaponWithTwoCarriedRemovesTheCurrentOne) {
    auto a = weapon(1, 10), b = weapon(2, 20), c = weapon(3, 30);
    SItem_Weapon* wa = take(a);
    SItem_Weapon* wb = take(b); // B current, A spare
    eng::Ref<eng::Object> bModel = wb->itemModel.get();
    // The removed items are compared by address only and never read through, so the check holds
    // even if an item is gone by then.
    std::vector<StorehouseItemBase*> removed;
    store().m_EventGroup.AddEvent(StorehouseEvent::RemoveItem, EventCallBack::Bind(this, "r", [&](EventInfos& i) {
        removed.push_back(*GetInfo<StorehouseItemBase*>(i, 0));
    }));
    // B is current and gives 20, so taking that off leaves the attack without a weapon.
    const int base = attack() - 20;
    // Unlike a pick-up with both slots full, this removes the current weapon for good: one
    // RemoveItem for B, its model destroyed and no drop. C becomes current and A stays the spare.
    store().AddBackupWeapon(c, true);
    frames(1);
    EXPECT_EQ(removed, (std::vector<StorehouseItemBase*>{wb}));
    EXPECT_FALSE(bModel.get());
    EXPECT_TRUE(drops->empty());
    EXPECT_EQ(store().currentWeapon->m_config, c);
    EXPECT_EQ(store().backupWeapon.get(), wa);
    EXPECT_EQ(attack(), base + 30);
    // A and C remain. A removal takes the item out of the list, whereas a merge leaves the old one
    // in.
    EXPECT_EQ(store().itemsDic[ItemType::WeaponItem].size(), 2u);
}

TEST_F(StorehouseTest, TheBusAnnouncesAddsAndRemovesAndResetEmptiesTheInventory) {
    std::vector<std::string> seen;
    auto& bus = store().m_EventGroup;
    // GetInfo gives a pointer to the stored value, so the event must carry the item at 0 and the
    // tips flag, as passed to AddItem, at 1.
    bus.AddEvent(StorehouseEvent::GetNewItem, EventCallBack::Bind(this, "n", [&](EventInfos& i) {
        seen.push_back(std::string("new:") + (*GetInfo<bool>(i, 1) ? "tips" : "quiet") + (*GetInfo<StorehouseItemBase*>(i, 0) ? "" : "?"));
    }));
    bus.AddEvent(StorehouseEvent::StorehouseRefresh, EventCallBack::Bind(this, "f", [&](EventInfos&) { seen.push_back("refresh"); }));
    bus.AddEvent(StorehouseEvent::RemoveItem, EventCallBack::Bind(this, "r", [&](EventInfos& i) {
        seen.push_back(*GetInfo<StorehouseItemBase*>(i, 0) ? "remove" : "remove:none");
    }));
    auto a = weapon(1, 10), b = weapon(2, 20);
    store().AddItem(a, false);
    // B was never added, yet the removal is still announced, with a null item and then a refresh.
    // The four calls here thus give eight entries, two for each.
    store().RemoveItem(b.get());
    store().RemoveItem(a.get());
    store().RemoveItem(weapon(9, 1).get());
    EXPECT_EQ(seen, (std::vector<std::string>{"new:quiet", "refresh", "remove:none", "refresh", "remove", "refresh", "remove:none",
                                              "refresh"}));
    seen.clear();
    // A null config returns before any event, not even a refresh.
    store().RemoveItem(nullptr);
    EXPECT_TRUE(seen.empty());

    store().AddItem(b, true);
    SItem_Weapon* base = store().BaseWeapon();
    PlayerInfoManager::Instance().m_PlayerInfo.gLevel_AgentiaCount = 3;
    store().ResetStorehouse();
    EXPECT_EQ(store().currentWeapon, nullptr);
    EXPECT_TRUE(store().itemsDic.empty());
    // The base weapon outlasts the reset: the same pointer comes back although the slot and the
    // dictionary are empty.
    EXPECT_EQ(store().BaseWeapon(), base);
    EXPECT_EQ(store().curHpAgentiaCount(), PlayerInfoManager::Instance().m_PlayerInfo.GetPlayerHpAgentiaCount());
}

// A fallen player (dead, or at 0 awaiting the death check) drinks nothing: no potion is used
// and no heal number shows over the body.
TEST_F(StorehouseTest, PotionsClampAnnounceAndHealBelowNinetyNinePercent) {
    int events = 0;
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnHpAgentiaChange, EventCallBack::Bind(this, "p", [&](EventInfos&) { ++events; }));
    // Setting the same count again is silent, so two calls give one event. Then -5 is clamped to
    // 0, which differs from 2 and gives the second.
    store().curHpAgentiaCount(2);
    store().curHpAgentiaCount(2);
    EXPECT_EQ(events, 1);
    store().curHpAgentiaCount(-5);
    EXPECT_EQ(store().curHpAgentiaCount(), 0);
    EXPECT_EQ(events, 2);

    AvatarProperty& p = *player->m_property;
    // With a maximum of 200 the limit of 99 percent lies at 198: 196 may drink, 199 and 200 may
    // not.
    p.MaxHp = 200;
    const float factor = PlayerInfoManager::Instance().m_PlayerInfo.GetPlayerHpAgentiaFactor();
    struct Case {
        float hp;
        int potions;
        bool dead, drinks;
    };
    // After the three cases around the limit come no potion left, dead at 0, at 0 without the dead
    // bit, and the dead bit with health left. Each of these must refuse by itself.
    for (const Case& c : {Case{196.f, 1, false, true}, Case{199.f, 1, false, false}, Case{200.f, 1, false, false},
                          Case{50.f, 0, false, false}, Case{0.f, 1, true, false}, Case{0.f, 1, false, false},
                          Case{50.f, 1, true, false}}) {
        p.m_HP(c.hp);
        player->stateMask = c.dead ? testing_support::bit(avatarState::dead) : 0u;
        store().curHpAgentiaCount(c.potions);
        // Read after the case is set up, so only a text shown by the drink itself is counted.
        const size_t shown = hud->texts.size();
        EXPECT_EQ(store().UseHpAgentia(), c.drinks) << c.hp << (c.dead ? " dead" : "");
        const float healed = c.drinks ? std::min(200.f, c.hp + std::floor(factor * 200.f)) : c.hp;
        EXPECT_FLOAT_EQ(p.m_HP(), healed) << c.hp;
        EXPECT_EQ(store().curHpAgentiaCount(), c.drinks ? c.potions - 1 : c.potions) << c.hp;
        EXPECT_EQ(hud->texts.size(), shown + (c.drinks ? 1u : 0u)) << c.hp << (c.dead ? " dead" : "");
        // The number shown is the full heal, not the gain: at 196 no more than 4 can be gained,
        // but the text still gives floor(factor * 200).
        if (c.drinks) EXPECT_EQ(hud->texts.back(), "+" + std::to_string(static_cast<int>(std::floor(factor * 200.f))));
    }
    // The last case leaves the dead bit set.
    player->stateMask = 0u;
}

TEST_F(StorehouseTest, AMalformedItemTextGivesQuestionMarksAndEmptyNames) {
    auto bad = weapon(1, 10, "GoldCoin"); // a text without '+'
    eng::LogCapture log;
    EXPECT_EQ(bad->GetDescName(), "???");
    EXPECT_EQ(bad->GetDescInfo(), "???");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "文本配置格式错误->GoldCoin"));
    // The item is still taken. It reads the text by its own path, which leaves name and
    // description empty where the config's getters answer with question marks.
    SItem_Weapon* item = take(bad);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemName, "");
    EXPECT_EQ(item->itemDesc, "");
    EXPECT_TRUE(log.contains("配置的文本有误->GoldCoin"));
    auto good = weapon(2, 10);
    EXPECT_EQ(good->GetDescName(), "旅人之剑");
    EXPECT_EQ(take(good)->itemDesc, "一把顺手的直剑 轻快的连击");
}

// Every item the game ships finds its icon in the built packs: the pages and the battle start
// ask for them by the item's image path.
TEST_F(StorehouseTest, EveryShippedItemHasItsIcon) {
    namespace fs = std::filesystem;
    const fs::path folder = eng::Paths::resourceFolder();
    int items = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // A config's name is its path below the folder without the extension, with forward slashes
        // on every platform: a/b.json is loaded as a/b.
        std::string name = fs::relative(e.path(), folder).replace_extension().generic_string();
        // The folder holds other kinds of config as well; the cast gives null for them and they
        // are skipped.
        auto config = std::dynamic_pointer_cast<StorehouseItemConfig>(eng::Resources::loadConfig(name));
        if (!config) continue;
        ++items;
        // A new capture for each item ties a logged error to the item that caused it.
        eng::LogCapture log;
        const auto icon = ResourcesManager::instance().LoadSpriteSynchronous(config->itemImagePath, ".jpg");
        ASSERT_TRUE(icon) << name << ": " << config->itemImagePath;
        EXPECT_GT(icon->rect.z, 0.f) << name;
        EXPECT_FALSE(log.contains(eng::LogLevel::Error, "")) << name;
    }
    // Without a lower bound the test would also pass if the loop recognised no item at all.
    EXPECT_GE(items, 5);
}
