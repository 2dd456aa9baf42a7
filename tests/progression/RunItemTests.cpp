/*
 * Checks the items a player carries during a run: weapons, which add attack, effects and
 * behaviours while equipped, and magic items, which queue a behaviour and then cool down. Most
 * tests build a configuration, hand it to the inventory and look at the player before and after
 * battle steps. The items own the effects and behaviours and the player only borrows them, so
 * several tests destroy an item and check that nothing of it is left. The last two run on the
 * game's own assets.
 */
#include "InventoryFixture.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/weapon/Weapon.h"
#include "combat/weapon/WeaponHandle.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/battle/BattleBase.h"
#include "combat/weapon/WeaponPrototype.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"
#include "progression/item/SItem_Magic.h"
#include "progression/item/SItem_MagicConfig.h"

#include <cmath>

namespace {
using RunItemTest = InventoryFixture;
}

// The argument counts from zero: GetAttack(0) is level 1 and GetAttack(2) is level 3.
TEST_F(RunItemTest, AttackByLevelIsTheBaseAtLevelOneAndOneDrawPerLevelAbove) {
    auto c = weapon(1, 20);
    const auto before = BattleTool::rng.generator();
    EXPECT_EQ(c->GetAttack(0), 20);
    EXPECT_EQ(BattleTool::rng.generator(), before); // level 1 draws nothing
    for (int seed = 0; seed < 50; ++seed) {
        BattleTool::rng.seed(static_cast<uint64_t>(seed));
        // A new configuration for each seed, because a level once drawn is cached and would hide
        // the later seeds.
        auto fresh = weapon(1, 20);
        const int third = fresh->GetAttack(2);
        // Two levels above a base of 20 average about 1.1 x 1.1 x 20 = 24.2; the draws may move
        // the result between 22 and 26.
        EXPECT_GE(third, 22);
        EXPECT_LE(third, 26);
        EXPECT_EQ(fresh->GetAttack(2), third); // cached
    }
    // Two weapons of one configuration at one level add the same.
    const int a5 = c->GetAttack(4);
    EXPECT_EQ(c->GetAttack(4), a5);
    // 1.1 to the fourth times 20 is about 29.3, so whole values from 27 to 31 pass.
    EXPECT_NEAR(a5, std::pow(1.1, 4) * 20, 2.5);

    eng::LogCapture log;
    auto empty = weapon(2, 0);
    // Without any base value the attack is 0 and an error is logged; the list is not indexed.
    empty->baseAttackInLevel.clear();
    EXPECT_EQ(empty->GetAttack(0), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "baseAttackInLevel is empty"));
}

TEST_F(RunItemTest, EquippingBindsTheTypesAttacksAndReapplyingChangesNothing) {
    auto c = weapon(1, 12);
    c->weaponEffectList = {eng::Resources::load<EffectBaseConfig>("BattleConfig/BuffEffect/Buff_Haste")};
    ASSERT_TRUE(c->weaponEffectList[0]);
    // Taken before the weapon is equipped, so that the 12 it adds can be told from the player's
    // own attack.
    const int base = attack();
    SItem_Weapon* w = take(c);
    ASSERT_TRUE(w->m_proto && w->attack_a && w->attack_b);
    EXPECT_EQ(w->m_effectList.size(), 1u);
    EXPECT_EQ(w->m_effectList[0]->m_processData->TryGetData<Avatar*>(EffectProcessData::EffectCaster), player.get());
    bool boundA = false, boundB = false;
    player->ForeachBehavior([&](BattleBehavior* b) {
        boundA |= b == w->attack_a.get();
        boundB |= b == w->attack_b.get();
    });
    EXPECT_TRUE(boundA && boundB);
    EXPECT_EQ(attack(), base + 12);
    EXPECT_TRUE(w->itemModel->activeSelf());
    EXPECT_EQ(w->itemModel->layer(), BattleBase::layer_avatar);
    // The weapon's attack counts at once, but its effect is looked for on the player only after a
    // battle step.
    steps(1);
    EXPECT_TRUE(player->CheckEffect(w->m_effectList[0]->configName));

    int changes = 0;
    // Added after the first equip, so only a change caused by applying the weapon again would be
    // counted.
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnWeaponChange, EventCallBack::Bind(this, "w", [&](EventInfos&) { ++changes; }));
    w->ItemApply(true);
    EXPECT_EQ(changes, 0);
    // A second application that was not recognised would give base + 24.
    EXPECT_EQ(attack(), base + 12);

    w->OnWeaponDisable();
    // Attack and effect are checked after a step, which lets the player's update finish the
    // removal.
    steps(1);
    EXPECT_EQ(attack(), base);
    EXPECT_FALSE(player->CheckEffect(w->m_effectList[0]->configName));
}

// The player only borrows a weapon's effects: a weapon destroyed while equipped takes them back
// at once, and the player's next updates never reach them.
TEST_F(RunItemTest, AWeaponDestroyedWhileEquippedTakesItsEffectsBackFromThePlayer) {
    auto c = weapon(1, 12);
    c->weaponEffectList = {eng::Resources::load<EffectBaseConfig>("BattleConfig/BuffEffect/Buff_Haste")};
    ASSERT_TRUE(c->weaponEffectList[0]);
    SItem_Weapon* w = take(c);
    ASSERT_TRUE(w && w->m_effectList.size() == 1u);
    // Copied as text because the effect dies with the weapon, while the name is still needed
    // afterwards.
    const std::string name = w->m_effectList[0]->configName;
    steps(1);
    ASSERT_TRUE(player->CheckEffect(name));

    // The handle only watches the weapon and does not keep it alive.
    eng::Ref<StorehouseItemBase> item(w);
    // Emptying the inventory is not enough: the equipped slot still holds the weapon until it is
    // cleared too.
    store().ResetStorehouse();
    store().BaseWeapon(nullptr); // the last holder
    ASSERT_FALSE(item.alive());
    // Checked before any further step: the weapon's destruction itself takes the effect back,
    // without waiting for the player's update.
    EXPECT_FALSE(player->CheckEffect(name));
    EXPECT_TRUE(player->effectQueue.empty());
    // These updates would touch a destroyed effect if the player still had a pointer to it.
    steps(2);
    EXPECT_FALSE(player->CheckEffect(name));
}

// An item lends its behaviours: one that dies takes them back from the player, even mid-attack.
TEST_F(RunItemTest, AWeaponOrMagicThatGoesTakesItsBehavioursBackFromThePlayer) {
    SItem_Weapon* w = take(weapon(1, 12));
    ASSERT_TRUE(w && w->attack_a);
    eng::Ref<BattleBehavior> attackA(w->attack_a.get());
    // Makes the weapon's attack the running behaviour, so the weapon can be destroyed in the
    // middle of it.
    player->DoInterruptBehavior(attackA.get(), {}, 0.f);
    steps(1);
    ASSERT_EQ(player->m_CurrentBehavior, attackA.get());

    auto c = std::make_shared<SItem_MagicConfig>();
    c->playerAttackModel = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/Player/Player_Dodge");
    ASSERT_TRUE(c->playerAttackModel);
    // Using the magic item queues its behaviour. The player now runs a behaviour of one item and
    // has one of another waiting, and both have to be taken back.
    store().AddItem(c, false, [](StorehouseItemBase* i) { ASSERT_TRUE(static_cast<SItem_Magic*>(i)->Use()); });
    ASSERT_TRUE(player->m_nextBehavior);
    EXPECT_EQ(player->m_nextBehavior->configName, "Player_Dodge");

    store().BaseWeapon(nullptr);
    store().ResetStorehouse();
    EXPECT_FALSE(attackA.alive());
    // The waiting behaviour belonged to the magic item, so idle takes its place at once.
    EXPECT_EQ(player->m_nextBehavior, player->idleBehavior);
    // raw() still gives the address of the destroyed behaviour; it is compared, not followed.
    for (BattleBehavior* b : player->m_BaseBehaviorList) EXPECT_NE(b, attackA.raw());
    steps(2);
    EXPECT_EQ(player->m_CurrentBehavior, player->idleBehavior);
}

TEST_F(RunItemTest, MagicCooldownRunsOnBattleFramesAndGatesUse) {
    auto c = std::make_shared<SItem_MagicConfig>();
    c->playerAttackModel = eng::Resources::load<BattleBehaviorConfig>("BattleConfig/Behavior/Player/Player_Dodge");
    ASSERT_TRUE(c->playerAttackModel);
    c->excuteCD = 1.f;
    StorehouseItemBase* made = nullptr;
    store().AddItem(c, false, [&](StorehouseItemBase* i) { made = i; });
    auto* magic = static_cast<SItem_Magic*>(made);
    ASSERT_TRUE(magic);
    EXPECT_EQ(store().itemsDic[ItemType::Magic].size(), 1u);
    // -1 means that no cooldown is running.
    EXPECT_FLOAT_EQ(magic->currentCD(), -1.f);
    EXPECT_FLOAT_EQ(magic->currentCDRate(), 0.f);

    // The frame counter is set by hand, so the cooldown advances only as far as the test says.
    BattleTool::Instance().currentFrame = 100;
    ASSERT_TRUE(magic->Use());
    EXPECT_FLOAT_EQ(magic->currentCD(), 1.f);
    EXPECT_FLOAT_EQ(magic->currentCDRate(), 1.f);
    BattleTool::Instance().currentFrame = 125;
    // A cooldown of 1 spans 50 battle frames, so 25 frames after use half of it is left.
    EXPECT_FLOAT_EQ(magic->currentCDRate(), 0.5f);
    EXPECT_FALSE(magic->Use());
    BattleTool::Instance().currentFrame = 150;
    EXPECT_FLOAT_EQ(magic->currentCDRate(), 0.f);
    BattleTool::Instance().currentFrame = 1000;
    EXPECT_FLOAT_EQ(magic->currentCD(), -1.f);

    // 0.02 x 50 is a single frame. Such a short cooldown reads as finished straight after use,
    // where the longer one read 1.
    magic->excuteCD = 0.02f;
    BattleTool::Instance().currentFrame = 1000;
    ASSERT_TRUE(magic->Use());
    EXPECT_FLOAT_EQ(magic->currentCDRate(), 0.f);
}

// The game's own content: the default weapon arms the rebuilt player through the inventory.
TEST_F(RunItemTest, ThePlayerRebuildTakesTheDefaultWeaponFromTheCatalogue) {
    // The avatar table has to be loaded before the player is rebuilt.
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    Avatar* rebuilt = nullptr;
    BattleTool::Instance().RefreshPlayer({0, 0, 0}, [&](Avatar* a) { rebuilt = a; });
    ASSERT_TRUE(rebuilt);
    ASSERT_TRUE(store().currentWeapon);
    EXPECT_EQ(store().currentWeapon->m_config->storehouseItemID, GlobalValuePropertyConfig::config().playerDefaultWeaponID);
    EXPECT_TRUE(store().currentWeapon->ifEquiped);
    ASSERT_TRUE(rebuilt->agent()->weaponHandle());
    ASSERT_TRUE(rebuilt->agent()->weaponHandle()->weapon());
    // The hand of the new avatar holds the very model of the inventory's weapon, not a second
    // copy.
    EXPECT_EQ(rebuilt->agent()->weaponHandle()->weapon()->object(), store().currentWeapon->itemModel.get());
}

TEST_F(RunItemTest, TheGameCatalogueHasNamedWeaponsMagicItemsAndFourBlessingPools) {
    RewardSystem& rewards = RewardSystem::Instance();
    const auto weapons = rewards.GetWeaponList();
    EXPECT_GE(weapons.size(), 3u);
    EXPECT_TRUE(rewards.GetWeaponItemConfig(GlobalValuePropertyConfig::config().playerDefaultWeaponID));
    // Opened before the names are looked up, so the last check catches an error about a text that
    // any of them lacks.
    eng::LogCapture log;
    for (const auto& w : weapons) {
        EXPECT_FALSE(w->baseAttackInLevel.empty()) << w->name();
        EXPECT_NE(w->GetDescName(), "???") << w->name();
        EXPECT_TRUE(WeaponPrototype::GetWeaponPrototype(w->prototype)) << w->name();
    }
    for (const char* name : {"BattleConfig/MagicItem/SItem_Magic_WhirlCharm", "BattleConfig/MagicItem/SItem_Magic_BlinkStone"}) {
        auto magic = eng::Resources::load<SItem_MagicConfig>(name);
        ASSERT_TRUE(magic && magic->playerAttackModel) << name;
        EXPECT_NE(magic->GetDescName(), "???") << name;
    }
    // An empty pool is valid for the catalogue, but the game's own content has to fill all four.
    for (RewardType pool : {RewardType::buffReward01, RewardType::buffReward02, RewardType::buffReward03, RewardType::buffReward04})
        EXPECT_FALSE(rewards.GetBlessingBuff(pool)->empty()) << static_cast<int>(pool);
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, "文本"));
}
