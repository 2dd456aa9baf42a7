#include "InventoryFixture.h"

#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Resources.h"

#include <set>

namespace {
class RewardSystemTest : public InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        useDataFolder();
        writeResource("W/A.json", weaponJson(1));
        writeResource("W/B.json", weaponJson(2));
        writeResource("W/C.json", weaponJson(3));
        // B is listed by two offered types; Dagger is not offered.
        writeResource("BattleConfig/WeaponConfig/Weapon_StraightSword/Weapon_StraightSword.json",
                      R"({"type": "WeaponPrototype", "weaponList": ["W/A", "W/B"]})");
        writeResource("BattleConfig/WeaponConfig/Weapon_Axe/Weapon_Axe.json",
                      R"({"type": "WeaponPrototype", "weaponList": ["W/B", "W/C"]})");
        writeResource("BattleConfig/WeaponConfig/Weapon_Dagger/Weapon_Dagger.json",
                      R"({"type": "WeaponPrototype", "weaponList": ["W/Hidden"]})");
        writeResource("W/Hidden.json", weaponJson(9));
        writeResource("BattleConfig/BlessingBuff/Buff01/Strong.json", R"({"type": "BuffEffectConfig", "attack": 5})");
        writeResource("BattleConfig/BlessingBuff/Buff01/Tough.json", R"({"type": "BuffEffectConfig", "armor": 5})");
        writeResource("BattleConfig/BlessingBuff/Buff03/Quick.json", R"({"type": "BuffEffectConfig", "attack": 1})");
        writeResource("Spawn.json", R"({"type": "BuffEffectConfig", "attack": 3})");
        writeResource("RewardSystem.json", R"({"type": "RewardSystem", "hpRewardTexPath": "Door/Hp",
                                               "autoAddblessingBuff": ["Spawn"], "blessingBuffCommon": ["Spawn"]})");
    }
    static std::string weaponJson(int id) {
        return "{\"type\": \"SItem_WeaponConfig\", \"storehouseItemID\": " + std::to_string(id) + ", \"baseAttackInLevel\": [10]}";
    }
    static std::vector<int> ids(const std::vector<std::shared_ptr<SItem_WeaponConfig>>& list) {
        std::vector<int> out;
        for (const auto& w : list) out.push_back(w->storehouseItemID);
        return out;
    }
};
} // namespace

TEST_F(RewardSystemTest, TheCatalogueOffersEachWeaponOnceInTypeOrderAndTheFourPools) {
    RewardSystem& rewards = RewardSystem::Instance();
    EXPECT_EQ(rewards.hpRewardTexPath, "Door/Hp");
    EXPECT_EQ(ids(rewards.GetWeaponList()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rewards.GetWeaponItemConfig(3)->storehouseItemID, 3);
    EXPECT_EQ(rewards.GetWeaponItemConfig(9), nullptr);
    int magic = 0;
    rewards.ForeachItem(ItemType::Magic, [&](const auto&) { ++magic; });
    EXPECT_EQ(magic, 0);

    struct Case {
        RewardType type;
        size_t count;
    };
    for (const Case& c : {Case{RewardType::buffReward01, 2}, Case{RewardType::buffReward02, 0}, Case{RewardType::buffReward03, 1},
                          Case{RewardType::buffReward04, 0}}) {
        ASSERT_TRUE(rewards.GetBlessingBuff(c.type)) << static_cast<int>(c.type);
        EXPECT_EQ(rewards.GetBlessingBuff(c.type)->size(), c.count) << static_cast<int>(c.type);
    }
    for (RewardType other : {RewardType::hp_reward, RewardType::weapon_reward, RewardType::boss_reward})
        EXPECT_EQ(rewards.GetBlessingBuff(other), nullptr);
    ASSERT_EQ(rewards.blessingUnion().size(), 3u);
    const auto quick = rewards.GetBlessingBuff(RewardType::buffReward03)->front();
    EXPECT_EQ(rewards.GetBlessingBuff(quick->InstanceID()), quick);
    EXPECT_EQ(rewards.GetBlessingBuff(0), nullptr);

    // Building again changes nothing.
    rewards.Build();
    EXPECT_EQ(ids(rewards.GetWeaponList()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rewards.blessingUnion().size(), 3u);
    EXPECT_EQ(rewards.GetBlessingBuff(RewardType::buffReward01)->size(), 2u);
}

TEST_F(RewardSystemTest, SpawnAndCommonBlessingsReachThePlayerAndABadIndexDoesNothing) {
    RewardSystem& rewards = RewardSystem::Instance();
    const int base = attack();
    rewards.AddAutoBlessingBuff();
    rewards.AddBlessingBuff(static_cast<int>(rewards.blessingBuffCommon.size()));
    rewards.AddBlessingBuff(-1);
    EXPECT_EQ(player->effectQueue.size(), 1u);
    rewards.AddBlessingBuff(0);
    EXPECT_EQ(player->effectQueue.size(), 2u);
    steps(1);
    EXPECT_GT(attack(), base);
}

TEST_F(RewardSystemTest, ARandomWeaponDropTakesALevelNearTheTopCarried) {
    RewardSystem& rewards = RewardSystem::Instance();
    auto a = rewards.GetWeaponItemConfig(1);
    take(a); // level 1
    for (int i = 0; i < 20; ++i) rewards.CreateRandomInteractiveWeaponItem({0, 0, 0});
    for (const auto& d : *drops) EXPECT_EQ(d.level, 1);

    for (int i = 0; i < 4; ++i) take(a); // merged up to level 5
    ASSERT_EQ(store().maxWeaponLevel(), 5);
    drops->clear();
    std::set<int> levels;
    for (int i = 0; i < 60; ++i) rewards.CreateRandomInteractiveWeaponItem({0, 0, 0});
    for (const auto& d : *drops) levels.insert(d.level);
    EXPECT_EQ(levels, (std::set<int>{3, 4, 5}));
}

TEST_F(RewardSystemTest, PutDownRewardsBecomePickupsUnderTheBattleManager) {
    writeResource("BattleConfig/WeaponConfig/Weapon_StraightSword/Weapon_StraightSword.json",
                  R"({"type": "WeaponPrototype", "weaponList": ["W/A"]})");
    writeResource("BattleConfig/WeaponConfig/Weapon_Axe/Weapon_Axe.json", R"({"type": "WeaponPrototype"})");
    eng::Resources::clearCache();
    RewardSystem::Clear();
    RewardSystem& rewards = RewardSystem::Instance();
    ASSERT_EQ(rewards.GetWeaponList().size(), 1u);
    for (int i = 0; i < 5; ++i) rewards.GetRandomWeapon({1, 2, 3});
    ASSERT_EQ(drops->size(), 5u);
    for (const auto& d : *drops) EXPECT_EQ(d.config->storehouseItemID, 1);

    eng::Object* dropped = RewardSystem::CreateInteractiveWeaponItem(rewards.GetWeaponItemConfig(1), {4, 0, 4}, nullptr);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->parent(), manager->object());
    EXPECT_EQ(dropped->transform().position(), glm::vec3(4, 0, 4));
    ASSERT_TRUE(dropped->getComponent<eng::RigidBody>());
    EXPECT_FLOAT_EQ(dropped->getComponent<eng::RigidBody>()->velocity().y, GlobalValuePropertyConfig::config().itemDropSpeed);
    ASSERT_TRUE(dropped->getComponent<eng::BoxCollider>());
    EXPECT_EQ(dropped->getComponent<eng::BoxCollider>()->size(), glm::vec3(0.1f, 2.f, 0.65f));

    // Without a pickup maker nothing is put down and a reused model does not linger.
    RewardSystem::CreatInteractiveObject = nullptr;
    eng::Ref<eng::Object> model = eng::Object::create("model");
    eng::LogCapture log;
    EXPECT_EQ(RewardSystem::CreateInteractiveWeaponItem(rewards.GetWeaponItemConfig(1), {}, model.get()), nullptr);
    frames(1);
    EXPECT_FALSE(model.get());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "no world pickup"));
}

TEST_F(RewardSystemTest, AMissingCatalogueAssetStillBuildsItsTables) {
    writeResource("RewardSystem.json", "not json");
    eng::Resources::clearCache();
    RewardSystem::Clear();
    eng::LogCapture log;
    RewardSystem& rewards = RewardSystem::Instance();
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "RewardSystem"));
    EXPECT_EQ(rewards.GetWeaponList().size(), 3u);
    EXPECT_TRUE(rewards.autoAddblessingBuff.empty());
}
