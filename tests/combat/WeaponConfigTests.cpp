/*
 * Follows weapon and attack data from their assets and tables to behaviours bound on the player.
 * Type names lead to prototypes, the battle's database leads from a model id to a configuration,
 * and a configuration is instantiated into a behaviour that joins the player's list under an input
 * instruct. The value table must be loaded and a player added before anything can be bound. The
 * last tests feed in missing, mismatched or malformed data and check what is kept.
 */
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/weapon/AttackModelDatabase.h"
#include "combat/weapon/WeaponDatabase.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/GameFixture.h"
#include "progression/profile/PlayerInfoManager.h"

#include <string>
#include <vector>

namespace {
class WeaponConfigTest : public GameFixture {
protected:
    // Keeps the list's order, so comparing with a vector also checks the order of the models.
    static std::vector<int> ids(const std::vector<AttackModelConfig>& list) {
        std::vector<int> out;
        for (const auto& m : list) out.push_back(m.modelID);
        return out;
    }
};
} // namespace

TEST_F(WeaponConfigTest, TypeNamesMatchExactlyAndTheTypeAssetsLiveInTheirOwnFolders) {
    EXPECT_EQ(WeaponPrototype::StringToPrototype("Axe"), WeaponPrototypeType::Axe);
    // Matching is case-sensitive, and a name that matches nothing falls back to StraightSword
    // instead of failing.
    EXPECT_EQ(WeaponPrototype::StringToPrototype("axe"), WeaponPrototypeType::StraightSword);
    EXPECT_EQ(WeaponPrototype::StringToPrototype("Greatsword"), WeaponPrototypeType::Greatsword);
    EXPECT_EQ(WeaponPrototype::StringToPrototype(""), WeaponPrototypeType::StraightSword);
    EXPECT_EQ(WeaponPrototype::PrototypePath(WeaponPrototypeType::Axe), "BattleConfig/WeaponConfig/Weapon_Axe/Weapon_Axe");

    auto sword = WeaponPrototype::GetWeaponPrototype(WeaponPrototypeType::StraightSword);
    ASSERT_NE(sword, nullptr);
    // The attacks are dereferenced below, so a missing one must stop the test here.
    ASSERT_TRUE(sword->playerAttackModel_a && sword->playerAttackModel_linkA && sword->playerAttackModel_b);
    EXPECT_EQ(sword->playerAttackModel_a->ConfigName(), "Player_LightAttack1");
    EXPECT_EQ(sword->playerAttackModel_linkA->ConfigName(), "Player_LightAttack2");
    auto great = WeaponPrototype::GetWeaponPrototype(WeaponPrototypeType::Greatsword);
    ASSERT_NE(great, nullptr);
    ASSERT_TRUE(great->playerAttackModel_a && great->playerAttackModel_b);
    // Slower and dearer than the sword's.
    EXPECT_GT(great->playerAttackModel_a->totalTime, sword->playerAttackModel_a->totalTime);
    EXPECT_GT(great->playerAttackModel_a->physicalStrengthConsume, sword->playerAttackModel_a->physicalStrengthConsume);

    // Capturing starts here, so the log shows only what the Hammer lookup writes. A type without
    // an asset gives null and no message.
    eng::LogCapture log;
    EXPECT_EQ(WeaponPrototype::GetWeaponPrototype(WeaponPrototypeType::Hammer), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

// The battle reads the shipped database through its template; the attack-model services bind
// new behaviours that carry the model's id.
TEST_F(WeaponConfigTest, TheBattleReadsTheAttackModelsAndBindsThemByID) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    BattleManager* manager = makeManager();
    ASSERT_NE(manager->m_AttackModelDatabase, nullptr);
    const auto& db = *manager->m_AttackModelDatabase;
    EXPECT_EQ(ids(db.GetAttackModelConfigByQuality(DataQuality::excellent)), (std::vector<int>{201, 202}));
    // A quality without models gives an empty list, not an error.
    EXPECT_EQ(ids(db.GetAttackModelConfigByQuality(DataQuality::legend)), std::vector<int>{});
    for (const auto& m : db.playerAttackModelDatabase) EXPECT_NE(m.playerAttackModelData, nullptr) << m.modelID;

    Avatar* player = nullptr;
    // The callback has run by the time AddAvatar returns, so player can be checked on the next
    // line.
    manager->AddAvatar(GlobalValuePropertyConfig::config().playerID, [&](Avatar* a) { player = a; });
    ASSERT_NE(player, nullptr);
    BattleTool::Instance().AddAttackModelByID(player, 201, InputInstruct::attack_c);
    ASSERT_EQ(player->m_BaseBehaviorList.size(), 4u);
    const auto& added = player->m_BaseBehaviorList.back();
    EXPECT_EQ(added->configName, "Player_GreatswordAttack1");
    // The behaviour takes the model's id from the database, which ties it back to its entry.
    EXPECT_EQ(added->behaviorID, 201);
    EXPECT_EQ(added->inlineBehaviorInstruct, InputInstruct::attack_c);

    // Binding by id through the manager also writes the id into the player's profile, in the slot
    // that belongs to the instruct.
    EXPECT_TRUE(manager->AddBehaviorToPlayer(202, InputInstruct::attack_b));
    EXPECT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.attackModelID_b, 202);
    EXPECT_EQ(player->m_BaseBehaviorList.back()->configName, "Player_GreatswordHeavy");
    // An id the database does not hold is refused.
    EXPECT_FALSE(manager->AddBehaviorToPlayer(999, InputInstruct::attack_b));

    // The weapon's binding: what lies inside any_a goes, the new attack keeps its own instruct.
    std::unique_ptr<BattleBehavior> lent =
        db.playerAttackModelDatabase.front().playerAttackModelData->Instantiate<BattleBehavior>(0);
    // lent keeps ownership and the player only borrows the pointer. It must be unbound before lent
    // goes out of scope, or the player's list would keep a dangling pointer.
    BattleBehavior* light = lent.get();
    BattleTool::Instance().AddAttackMode(light, InputInstruct::any_a);
    int boundToA = 0;
    // Each comparison adds 0 or 1. The earlier attack_a binding lies inside any_a and is removed,
    // so the one left is the new attack.
    for (const auto& b : player->m_BaseBehaviorList) boundToA += b->inlineBehaviorInstruct == InputInstruct::attack_a;
    EXPECT_EQ(boundToA, 1);
    EXPECT_EQ(player->m_BaseBehaviorList.back(), light);
    // Takes the borrowed behaviour off the player while lent still keeps it alive.
    player->UnbindBehavior(light);
}

// Behaviours made from a configuration: as configured, bound to an instruct in place of those
// bound inside it, or bound for the battle manager without touching the profile.
TEST_F(WeaponConfigTest, BehavioursFromAConfigurationJoinThePlayer) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    BattleManager* manager = makeManager();
    ASSERT_NE(manager->m_AttackModelDatabase, nullptr);
    std::shared_ptr<BattleBehaviorConfig> config = manager->m_AttackModelDatabase->playerAttackModelDatabase.front().playerAttackModelData;
    ASSERT_NE(config, nullptr);
    BattleTool& tool = BattleTool::Instance();
    // Without a player there is nothing to bind to, and both routes answer null instead of
    // failing.
    EXPECT_EQ(tool.AddAttackMode(config), nullptr) << "no player yet";
    EXPECT_EQ(manager->AddBehaviorToPlayer(config, InputInstruct::attack_b), nullptr);

    Avatar* player = nullptr;
    manager->AddAvatar(GlobalValuePropertyConfig::config().playerID, [&](Avatar* a) { player = a; });
    ASSERT_NE(player, nullptr);
    // Counts exact matches only; a behaviour bound to a wider instruct such as any_a is not
    // counted for attack_a.
    auto bound = [player](InputInstruct i) {
        int n = 0;
        for (const auto& b : player->m_BaseBehaviorList) n += b->inlineBehaviorInstruct == i;
        return n;
    };
    const size_t before = player->m_BaseBehaviorList.size();
    // Read from a temporary instance that is gone after this line; the value is copied out first.
    const InputInstruct own = config->Instantiate<BattleBehavior>(0)->inlineBehaviorInstruct;

    // Without an instruct the behaviour is appended as configured and replaces nothing, so the
    // list grows by exactly one.
    BattleBehavior* plain = tool.AddAttackMode(config);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(player->m_BaseBehaviorList.size(), before + 1);
    EXPECT_EQ(player->m_BaseBehaviorList.back(), plain);
    EXPECT_EQ(plain->configName, config->ConfigName());
    EXPECT_EQ(plain->inlineBehaviorInstruct, own);
    // The player owns this one, unlike a behaviour handed over as a raw pointer, so the test must
    // not free it.
    EXPECT_TRUE(player->OwnsBehavior(plain));

    // Two bound to attack_c, then a third in their place.
    tool.AddAttackMode(config, InputInstruct::attack_c);
    auto extra = config->Instantiate<BattleBehavior>(0);
    extra->SetInlineBehaviorInstruct(InputInstruct::attack_c);
    // AddBehavior only appends, which is how a second attack_c binding comes about. Ownership
    // moves to the player and extra is empty afterwards.
    player->AddBehavior(std::move(extra));
    ASSERT_EQ(bound(InputInstruct::attack_c), 2);
    // Both earlier attack_c bindings go and the new one takes their place, so the count falls from
    // 2 to 1.
    BattleBehavior* onC = tool.AddAttackMode(config, InputInstruct::attack_c);
    ASSERT_NE(onC, nullptr);
    EXPECT_EQ(bound(InputInstruct::attack_c), 1);
    EXPECT_EQ(onC->inlineBehaviorInstruct, InputInstruct::attack_c);
    EXPECT_EQ(player->m_BaseBehaviorList.back(), onC);

    // Read before the binding, to be compared after it. Binding by id stores the model's id in the
    // profile, while binding by configuration must leave the profile as it is.
    const int32_t storedD = PlayerInfoManager::Instance().m_PlayerInfo.attackModelID_d;
    BattleBehavior* onDodge = manager->AddBehaviorToPlayer(config, InputInstruct::dodge);
    ASSERT_NE(onDodge, nullptr);
    EXPECT_EQ(onDodge->inlineBehaviorInstruct, InputInstruct::dodge);
    EXPECT_TRUE(player->OwnsBehavior(onDodge));
    EXPECT_EQ(PlayerInfoManager::Instance().m_PlayerInfo.attackModelID_d, storedD) << "the profile is not told";
}

TEST_F(WeaponConfigTest, ADatabaseTemplateThatIsMissingOrHoldsAnotherAssetLeavesNone) {
    useDataFolder();
    // Asked before any template is written, so this is the missing case. The files written next
    // make the template exist but list an asset of another type.
    EXPECT_EQ(BattleManager::LoadAttackModelDatabase(), nullptr);
    writeResource("Val.json", R"({"type": "ValueConfig"})");
    writeResource("BattleConfig/Prefab_AttackModelDatabase.tpl",
                  R"({"name": "Db", "components": [{"type": "ConfigRecommender", "ConfigList": ["Val"]}]})");
    EXPECT_EQ(BattleManager::LoadAttackModelDatabase(), nullptr);
    // Loading creates an object from the template to read its component. That object must be gone
    // even when the load fails.
    EXPECT_EQ(eng::Object::find("Db"), nullptr) << "the template's instance is not kept";
}

TEST_F(WeaponConfigTest, TheWeaponTableKeepsTheFirstOfAnIdAndSkipsLinesThatDoNotParse) {
    auto& db = WeaponDatabase::instance();
    eng::LogCapture log;
    // Lines count from 0 at the header, so the four data rows are 1 to 4. Row 2 repeats an id, row
    // 3 has a word where the attack number belongs, and row 4 stops after four columns; the errors
    // below name 3 and 4 accordingly.
    db.TransformTextAssetToWeaponConfig("id,proto,name,desc,model,attack,up,buff\r\n"
                                        "30001,Greatsword,NoSuchKey,NoSuchKey2,Weapon/Weapon_30001,20,1.5,Buff/A\r\n"
                                        "30001,Axe,a,b,c,1,1,d\r\n"
                                        "30002,Axe,a,b,c,many,1,d\r\n"
                                        "30003,Spear,a,b\r\n",
                                        "Weapons");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "WeaponDatabase have same item->30001"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Weapons数据错误->3"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Weapons数据错误->4"));
    // Of the four rows only the first is stored.
    ASSERT_EQ(db.weaponConfigDic.size(), 1u);
    const WeaponConfig& row = db.weaponConfigDic.at(30001);
    // Greatsword rather than Axe shows that the first row with the id stayed and the repeat did
    // not overwrite it.
    EXPECT_EQ(row.proto, WeaponPrototypeType::Greatsword);
    EXPECT_EQ(row.weaponModelPath, "Weapon/Weapon_30001");
    EXPECT_EQ(row.baseAttack, 20);
    EXPECT_FLOAT_EQ(row.upFactor, 1.5f);
    // The last column ends at the line break, so this also shows that the carriage return is not
    // kept in the value.
    EXPECT_EQ(row.buffPath, "Buff/A");
    // A stored row alone does not yield an item: this lookup still answers null.
    EXPECT_EQ(db.GetWeaponItem(30001), nullptr);
}
