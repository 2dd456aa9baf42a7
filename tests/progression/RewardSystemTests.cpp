/*
 * Checks the reward catalogue: which weapons and blessings it offers, how it picks random drops,
 * and what it puts into the world. The fixture writes a small set of JSON assets, and
 * RewardSystem::Instance() turns them into lists, pools and lookups. Weapon drops are read back
 * from the fixture's drops list, and other pick-ups from the static list that the template type
 * below fills. A test that rewrites assets has to clear both the resource cache and the built
 * catalogue before it asks for Instance() again.
 */
#include "InventoryFixture.h"

#include "combat/avatar/AvatarProperty.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Resources.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/PickupTemplate.h"

#include <set>

namespace {
// A pick-up template that keeps what it was asked to make.
struct KeptPickupTemplate : PickupTemplate {
    struct Made {
        std::string name;
        glm::vec3 pos;
        Details details;
    };
    // Shared by all templates of this type, so it shows in which order different templates were
    // asked. It outlives a test, so a test that counts entries clears it first.
    static inline std::vector<Made> made;
    void read(const eng::Fields& f) override {
        int type = 0;
        f.get("m_type", type);
        m_type = static_cast<InteractiveItemType>(type);
    }
    // Nothing enters the scene. The null result is also what a kind without a template gives, so
    // tests tell the two apart by the entries in made.
    SceneObject* MakePickup(glm::vec3 pos, Details details) override {
        made.push_back({name(), pos, std::move(details)});
        return nullptr;
    }
};
// Ties the "type" text of a JSON asset to this struct; pickupJson has to write the same name.
ENG_REGISTER_CONFIG(KeptPickupTemplate, "KeptPickupTemplate");

// The kind is written as the enum's number, which read() takes back as an int and casts.
std::string pickupJson(InteractiveItemType type) {
    return R"({"type": "KeptPickupTemplate", "m_type": )" + std::to_string(static_cast<int>(type)) + "}";
}

class RewardSystemTest : public InventoryFixture {
protected:
    // All files are on disk before a test first asks for RewardSystem::Instance(), because the
    // catalogue is built from them at that point.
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
        // Id 9 exists only through this list, so finding it in the catalogue would mean that a
        // type which is not offered had been read.
        writeResource("BattleConfig/WeaponConfig/Weapon_Dagger/Weapon_Dagger.json",
                      R"({"type": "WeaponPrototype", "weaponList": ["W/Hidden"]})");
        writeResource("W/Hidden.json", weaponJson(9));
        // Two assets for the first pool and one for the third; the second and fourth get no folder
        // at all. That gives pool sizes 2, 0, 1, 0 and a union of 3.
        writeResource("BattleConfig/BlessingBuff/Buff01/Strong.json", R"({"type": "BuffEffectConfig", "attack": 5})");
        writeResource("BattleConfig/BlessingBuff/Buff01/Tough.json", R"({"type": "BuffEffectConfig", "armor": 5})");
        writeResource("BattleConfig/BlessingBuff/Buff03/Quick.json", R"({"type": "BuffEffectConfig", "attack": 1})");
        // Lies outside the blessing folders: the two lists of the catalogue asset reach it by
        // name, but it does not count towards the pools or their union.
        writeResource("Spawn.json", R"({"type": "BuffEffectConfig", "attack": 3})");
        writeResource("RewardSystem.json", R"({"type": "RewardSystem", "hpRewardTexPath": "Door/Hp",
                                               "autoAddblessingBuff": ["Spawn"], "blessingBuffCommon": ["Spawn"]})");
    }
    static std::string weaponJson(int id) {
        return "{\"type\": \"SItem_WeaponConfig\", \"storehouseItemID\": " + std::to_string(id) + ", \"baseAttackInLevel\": [10]}";
    }
    // Keeps the order of the list, so a comparison checks order and duplicates as well as content.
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
    // The sword lists 1 and 2, the axe 2 and 3. The second mention of 2 is dropped and the first
    // keeps its place, which gives 1, 2, 3.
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
        // A blessing pool without assets is an empty list, not null. Null is kept for reward types
        // that are no blessing pool, as the loop further down checks.
        ASSERT_TRUE(rewards.GetBlessingBuff(c.type)) << static_cast<int>(c.type);
        EXPECT_EQ(rewards.GetBlessingBuff(c.type)->size(), c.count) << static_cast<int>(c.type);
    }
    for (RewardType other : {RewardType::hp_reward, RewardType::weapon_reward, RewardType::boss_reward})
        EXPECT_EQ(rewards.GetBlessingBuff(other), nullptr);
    ASSERT_EQ(rewards.blessingUnion().size(), 3u);
    const auto quick = rewards.GetBlessingBuff(RewardType::buffReward03)->front();
    // A blessing can also be found by its instance ID; 0 finds none.
    EXPECT_EQ(rewards.GetBlessingBuff(quick->InstanceID()), quick);
    EXPECT_EQ(rewards.GetBlessingBuff(0), nullptr);

    // Building again changes nothing.
    rewards.Build();
    EXPECT_EQ(ids(rewards.GetWeaponList()), (std::vector<int>{1, 2, 3}));
    // Were the pools appended to instead of rebuilt, the union would now hold 6 entries and the
    // first pool 4.
    EXPECT_EQ(rewards.blessingUnion().size(), 3u);
    EXPECT_EQ(rewards.GetBlessingBuff(RewardType::buffReward01)->size(), 2u);
}

TEST_F(RewardSystemTest, SpawnAndCommonBlessingsReachThePlayerAndABadIndexDoesNothing) {
    RewardSystem& rewards = RewardSystem::Instance();
    const int base = attack();
    rewards.AddAutoBlessingBuff();
    // The common list holds one entry, so its size, 1, is the first index past the end. This call
    // and the one with -1 leave the queue at the single automatic blessing.
    rewards.AddBlessingBuff(static_cast<int>(rewards.blessingBuffCommon.size()));
    rewards.AddBlessingBuff(-1);
    EXPECT_EQ(player->effectQueue.size(), 1u);
    rewards.AddBlessingBuff(0);
    EXPECT_EQ(player->effectQueue.size(), 2u);
    // The attack is compared after a battle step has run with both blessings queued. Only a rise
    // is asked for, so the test does not fix how two copies of one buff stack.
    steps(1);
    EXPECT_GT(attack(), base);
}

TEST_F(RewardSystemTest, ARandomWeaponDropTakesALevelNearTheTopCarried) {
    RewardSystem& rewards = RewardSystem::Instance();
    auto a = rewards.GetWeaponItemConfig(1);
    take(a); // level 1
    for (int i = 0; i < 20; ++i) rewards.CreateRandomInteractiveWeaponItem({0, 0, 0});
    // With a top level of 1 the range cannot reach below it, so all twenty drops are level 1.
    for (const auto& d : *drops) EXPECT_EQ(d.level, 1);

    // Taking the same configuration again raises the carried weapon instead of adding another: 1
    // plus four more gives level 5.
    for (int i = 0; i < 4; ++i) take(a); // merged up to level 5
    ASSERT_EQ(store().maxWeaponLevel(), 5);
    // The twenty earlier drops would otherwise put level 1 into the set.
    drops->clear();
    std::set<int> levels;
    for (int i = 0; i < 60; ++i) rewards.CreateRandomInteractiveWeaponItem({0, 0, 0});
    for (const auto& d : *drops) levels.insert(d.level);
    // The top level 5 and the two below it. If the three are equally likely, sixty draws make
    // missing one of them practically impossible.
    EXPECT_EQ(levels, (std::set<int>{3, 4, 5}));
}

TEST_F(RewardSystemTest, PutDownRewardsBecomePickupsUnderTheBattleManager) {
    writeResource("BattleConfig/WeaponConfig/Weapon_StraightSword/Weapon_StraightSword.json",
                  R"({"type": "WeaponPrototype", "weaponList": ["W/A"]})");
    writeResource("BattleConfig/WeaponConfig/Weapon_Axe/Weapon_Axe.json", R"({"type": "WeaponPrototype"})");
    // Files first, then the cache, then the catalogue: the next Instance() call has to read the
    // new text and not the assets loaded before.
    eng::Resources::clearCache();
    RewardSystem::Clear();
    RewardSystem& rewards = RewardSystem::Instance();
    ASSERT_EQ(rewards.GetWeaponList().size(), 1u);
    // With a single weapon on offer the random choice is fixed, so the id of each drop can be
    // checked.
    for (int i = 0; i < 5; ++i) rewards.GetRandomWeapon({1, 2, 3});
    ASSERT_EQ(drops->size(), 5u);
    for (const auto& d : *drops) EXPECT_EQ(d.config->storehouseItemID, 1);

    // No model is passed in, so the call has to supply the object itself. It hangs under the
    // battle manager and gets a body with an upward start speed and a box.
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
    // Stands for a model handed over for reuse. The call fails, yet the model is gone one frame
    // later, when the handle reads null.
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
    // The weapon table comes from the weapon type files, so it is complete even though the
    // catalogue asset cannot be parsed. Lists that live in that asset stay empty.
    EXPECT_EQ(rewards.GetWeaponList().size(), 3u);
    EXPECT_TRUE(rewards.autoAddblessingBuff.empty());
}

// The pick-ups come from the catalogue's own list, in its order; an asset of the pick-up folder
// that the list does not name is never used.
TEST_F(RewardSystemTest, PickupsComeFromTheFirstTemplateOfTheirKindInTheCataloguesList) {
    // A valid health template in the pick-up folder that the list leaves out; a search of the
    // folder would find it and break the names checked below.
    writeResource("BattleConfig/InteractiveItem/AA_Hp.json", pickupJson(InteractiveItemType::hpPackage));
    writeResource("P/Gold.json", pickupJson(InteractiveItemType::goldCoin));
    writeResource("P/Hp1.json", pickupJson(InteractiveItemType::hpPackage));
    writeResource("P/Hp2.json", pickupJson(InteractiveItemType::hpPackage));
    writeResource("RewardSystem.json", R"({"type": "RewardSystem", "InteractiveEffectItemList": ["P/Gold", "P/Hp1", "P/Hp2"]})");
    eng::Resources::clearCache();
    RewardSystem::Clear();
    KeptPickupTemplate::made.clear();
    RewardSystem& rewards = RewardSystem::Instance();
    ASSERT_EQ(rewards.InteractiveEffectItemList.size(), 3u);
    rewards.GetInteractiveItem(InteractiveItemType::hpPackage, {1, 2, 3});
    rewards.GetInteractiveItem(InteractiveItemType::goldCoin, {4, 5, 6});
    EXPECT_EQ(rewards.GetInteractiveItem(InteractiveItemType::Jade, {}), nullptr);
    const auto& made = KeptPickupTemplate::made;
    // The template returns null too, so this count is what proves that the Jade request reached no
    // template.
    ASSERT_EQ(made.size(), 2u) << "none for a kind without a template";
    EXPECT_EQ(made[0].name, "P/Hp1");
    EXPECT_EQ(made[0].pos, glm::vec3(1, 2, 3));
    EXPECT_EQ(made[1].name, "P/Gold");
    EXPECT_EQ(made[1].pos, glm::vec3(4, 5, 6));
}

// One soul stone, or two when the draw of 0 to 99 is at most the avatar's threshold (0 for
// normal and outstanding avatars, 33.3 for the others); one pick-up per soul-stone template,
// each adding its count to the profile when taken.
TEST_F(RewardSystemTest, AKilledAvatarLeavesSoulStonePickupsOfOneOrTwo) {
    writeResource("P/Soul1.json", pickupJson(InteractiveItemType::soulStone));
    writeResource("P/Gold.json", pickupJson(InteractiveItemType::goldCoin));
    writeResource("P/Soul2.json", pickupJson(InteractiveItemType::soulStone));
    // The gold template sits between the two soul-stone ones, which shows that other kinds are
    // skipped and the list order is kept.
    writeResource("RewardSystem.json", R"({"type": "RewardSystem", "InteractiveEffectItemList": ["P/Soul1", "P/Gold", "P/Soul2"]})");
    eng::Resources::clearCache();
    RewardSystem::Clear();
    RewardSystem& rewards = RewardSystem::Instance();
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    const std::string text = LanguageConfig::instance().GetText("GetSoulStoneReward");
    player->setPosition({2, 0, -3});
    for (AvatarType type : {AvatarType::normal, AvatarType::outstanding, AvatarType::boss}) {
        player->m_property->SetAvatarType(type);
        const float threshold = type == AvatarType::boss ? 33.3f : 0.f;
        int twos = 0;
        for (int kill = 0; kill < 100; ++kill) {
            // A copy of the generator foretells the draw without using it up. This holds only
            // while RewardSoulStone takes this draw first from BattleTool::rng.
            eng::Random next = BattleTool::rng;
            // A threshold of 0 is met by a draw of 0 alone, 1 in 100. With 33.3 the draws 0 to 33
            // meet it, 34 in 100.
            const int count = threshold >= static_cast<float>(next.range(0, 100)) ? 2 : 1;
            twos += count == 2;
            KeptPickupTemplate::made.clear();
            // A new capture for each kill, so the message of an earlier kill cannot satisfy the
            // check.
            eng::LogCapture log;
            rewards.RewardSoulStone(player.get());
            EXPECT_TRUE(log.contains("奖励魂石->" + std::to_string(count)));
            const auto& made = KeptPickupTemplate::made;
            ASSERT_EQ(made.size(), 2u);
            EXPECT_EQ(made[0].name, "P/Soul1");
            EXPECT_EQ(made[1].name, "P/Soul2");
            for (auto m : made) {
                EXPECT_EQ(m.pos, glm::vec3(2, 0, -3));
                ASSERT_NE(GetInfo<int>(m.details.runtimeInfo, 0), nullptr);
                EXPECT_EQ(*GetInfo<int>(m.details.runtimeInfo, 0), count);
                std::string desc = text;
                // The text must contain the placeholder {0}: without it find returns npos and
                // replace throws.
                desc.replace(desc.find("{0}"), 3, std::to_string(count));
                EXPECT_EQ(m.details.descInfo, desc);
                ASSERT_TRUE(m.details.OnInteractiveCallBack);
                if (kill > 0) continue; // taking saves the profile: once per kind is enough
                // Read anew for each pick-up because both pay out: a count of 1 raises the profile
                // by 2 over the pair.
                const int before = profile.soulStone();
                m.details.OnInteractiveCallBack(m.details.runtimeInfo);
                EXPECT_EQ(profile.soulStone(), before + count);
            }
            // A failed EXPECT does not leave the loop, so this stops after the first bad kill
            // instead of repeating the failure for the rest.
            if (HasFailure()) return;
        }
        // About 34 twos are expected for a boss and about 1 for the others; the bounds leave wide
        // room for chance.
        if (type == AvatarType::boss) EXPECT_GT(twos, 15) << "about a third";
        else EXPECT_LT(twos, 8) << "about one in a hundred";
    }
}
