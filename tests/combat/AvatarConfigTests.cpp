/*
 * Checks how an avatar is put together from data, using small files that SetUp writes for each
 * test. A row id leads to a line of the value table, which gives the numbers and the model's path;
 * the model carries an agent, and the agent names the template that supplies camp, reaches and
 * behaviours. The behaviours come from a configuration type registered here, so the templates need
 * no real moves. The value table is shared between tests, and TearDown therefore empties it.
 */
#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "combat/avatar/AvatarType.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/config/AvatarAnimationGroup.h"
#include "combat/config/AvatarConfig.h"
#include "combat/config/AvatarDataBase.h"
#include "AvatarPacks.h"
#include "core/GameFixture.h"
#include "engine/resource/Resources.h"

#include <string>
#include <vector>

namespace {
// A behaviour configuration that makes a plain behaviour bound to its instruct.
struct TestAttackConfig : BehaviorConfig {
    // This default holds until read finds an instruct in the file.
    InputInstruct inlineBehaviorInstruct = InputInstruct::attack_a;
    void read(const eng::Fields& f) override {
        BehaviorConfig::read(f);
        f.get("inlineBehaviorInstruct", inlineBehaviorInstruct);
    }
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override {
        auto b = std::make_unique<BattleBehavior>();
        // The common settings are applied first, so the instruct, name and id written afterwards
        // are the ones that stay. Each call makes a new behaviour and hands its ownership to the
        // caller.
        ApplyConfigData(b.get());
        b->inlineBehaviorInstruct = inlineBehaviorInstruct;
        b->configName = name();
        b->behaviorID = configID;
        return b;
    }
};
// The registered string must match the "type" that attack() writes, since that is how a template's
// entry finds this class.
ENG_REGISTER_CONFIG(TestAttackConfig, "TestAttackConfig");

// One string serves as both the entry's name and its animation. It is pasted into the JSON without
// escaping, so it must not contain quotes or backslashes.
std::string attack(int instruct, const char* anim) {
    return "{\"type\": \"TestAttackConfig\", \"name\": \"" + std::string(anim) + "\", \"AnimationName\": \"" + anim +
           "\", \"inlineBehaviorInstruct\": " + std::to_string(instruct) + "}";
}

class AvatarConfigTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        useDataFolder();
        // The packs go into a sibling of the test's own folder: a folder named run1 gets
        // run1-packs beside it.
        packs = std::make_unique<AvatarPacks>(writableDir.parent_path() / (writableDir.filename().string() + "-packs"));
        // attack_a, dodge, attack_b, attack_a_hold
        std::string moves = "[" + attack(1, "Slash") + ", " + attack(16, "Roll") + ", " + attack(2, "Smash") + ", " +
                            attack(512, "Charge") + "]";
        // There is one reach for each of the four moves. The counts have to match, or making an
        // avatar from the template logs an error.
        writeResource("Avatars/Grunt.json",
                      "{\"type\": \"AvatarConfig\", \"ObjectCamp\": 3, \"attackRange\": [1.5, 0, 2, 3], "
                      "\"m_BehaviorList\": " + moves + "}");
        // The hero has the same moves as the grunt, so a difference in their instructs comes from
        // the template's camp and not from the list.
        writeResource("Avatars/Hero.json",
                      "{\"type\": \"AvatarConfig\", \"ObjectCamp\": 1, \"attackRange\": [1, 1, 1, 1], "
                      "\"m_BehaviorList\": " + moves + "}");
        // Bare has a model but no agent, which makes it unusable as an avatar.
        packs->write("Monsters", {{"Grunt", R"({"name": "GruntModel", "children": [{"name": "Hp", "position": [0, 2, 0]}],
                                    "components": [{"type": "KernoAvatarAgent", "m_config": "Avatars/Grunt",
                                                    "unscaleAvatarBodyRange": 0.6, "m_HpPivot": {"$ref": "Hp"}}]})"},
                                 {"Bare", R"({"name": "Bare"})"}});
        // Two blocks share type 8 on purpose, to show which of them a lookup returns.
        writeResource("Avatar_Database/CommonAvatarAnimationGroup.json",
                      R"({"type": "AvatarAnimationGroup", "m_AnimationBlock": [
                          {"m_AnimationType": 1, "animationName": "Idle"},
                          {"m_AnimationType": 8, "animationName": "Fall"},
                          {"m_AnimationType": 8, "animationName": "Later"}]})");
        writeResource("Avatar_Database/LowpolyAvatarDataBase.json",
                      R"({"type": "AvatarDataBase", "m_AvatarDatabase": [
                          {"avatarID": 2001, "m_AvatarConfig": "Avatars/Hero"},
                          {"avatarID": 2001, "m_AvatarConfig": "Avatars/Grunt"}]})");
        // The text has a header line and CRLF line ends. Only 2001 can become an avatar: 2002
        // names a model that is not in the pack, and 2003 names Bare.
        GameAvatarValueConfig::instance().ParseTable(
            "header\r\n"
            "2001,Grunt,Monsters/Grunt,120,14,30,5,0,0,0,70,100,20,260,1,0.2,14,2.5,15,10,1.8\r\n"
            "2002,Ghost,Monsters/Missing,10,1,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,1\r\n"
            "2003,Bare,Monsters/Bare,10,1,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,1\r\n");
        // The manager is made last, when the files and the table rows are all in place.
        manager = makeManager();
    }
    // The table outlives the test, so its rows are removed here to keep them from reaching the
    // next one.
    void TearDown() override {
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
        packs.reset();
        GameFixture::TearDown();
    }
    static std::vector<InputInstruct> instructs(const Avatar& a) {
        std::vector<InputInstruct> out;
        a.ForeachBehavior([&](BattleBehavior* b) { out.push_back(b->inlineBehaviorInstruct); });
        return out;
    }
    BattleManager* manager = nullptr;
    std::unique_ptr<AvatarPacks> packs;
};
} // namespace

TEST_F(AvatarConfigTest, AMonsterIsMadeFromItsTemplateItsRowAndTheCommonGroup) {
    using II = InputInstruct;
    Avatar* made = nullptr;
    int admitted = 0;
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::AvatarUIActive, [&](EventInfos&) { ++admitted; });
    // The callback runs before AddAvatar returns, so made can be checked without a step.
    manager->AddAvatar(2001, [&](Avatar* a) { made = a; });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(admitted, 0); // handed back first, admitted at the next step

    EXPECT_EQ(made->ObjectCamp(), Camp::Enemy);
    EXPECT_TRUE(made->isActive);
    EXPECT_EQ(made->c_Name, "Grunt");
    EXPECT_EQ(made->m_go->name(), "Grunt");
    EXPECT_EQ(made->m_go->parent(), manager->object());
    EXPECT_EQ(made->m_go->layer(), BattleBase::layer_avatar);
    EXPECT_EQ(made->agent()->m_avatar(), made);
    EXPECT_NE(made->agent()->m_HpPivot.get(), nullptr);
    EXPECT_FLOAT_EQ(made->agent()->avatarRange(), 0.6f);

    // The row, scaled by the battle's factor of 1; toughness makes it outstanding.
    const AvatarProperty& p = *made->m_property;
    EXPECT_EQ(p.MaxHp, 120);
    EXPECT_FLOAT_EQ(p.m_HP(), 120.f);
    EXPECT_EQ(p.baseAttack, 14);
    EXPECT_EQ(p.cToughness, 30);
    EXPECT_EQ(p.m_AvatarType, AvatarType::outstanding);
    // The row holds 260 for the speed, which is read as hundredths: 260 / 100 = 2.6.
    EXPECT_FLOAT_EQ(p.MoveSpeed, 2.6f);

    // Attacks renumbered by attack index; the dodge keeps its instruct.
    EXPECT_EQ(instructs(*made), (std::vector<II>{II::attack_a, II::dodge, II::attack_b, II::attack_c}));
    // Loading the template again gives the object the avatar was made from, which is what lets the
    // next check compare the list itself.
    auto grunt = eng::Resources::load<AvatarConfig>("Avatars/Grunt");
    EXPECT_EQ(made->m_ai->attackRange, grunt->attackRange); // the template's list itself
    EXPECT_EQ(made->m_ai->m_avatar, made);
    EXPECT_EQ(made->m_CurrentBehavior, made->idleBehavior);

    EXPECT_EQ(made->GetNameOfAnimation(AnimationType::dead), "Fall"); // the first block of a kind
    // A kind with no block gives an empty optional and not an empty name.
    EXPECT_EQ(made->GetNameOfAnimation(AnimationType::walkBack), std::nullopt);
    steps(1);
    EXPECT_EQ(admitted, 1);
}

TEST_F(AvatarConfigTest, ThePlayersTemplateKeepsItsInstructs) {
    using II = InputInstruct;
    // The template is instantiated directly, without a manager or a model. Its fourth move stays
    // attack_a_hold, where the enemy's became attack_c because it was the third attack in the
    // list.
    auto hero = eng::Resources::load<AvatarConfig>("Avatars/Hero")->Instantiate<Avatar>(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(instructs(*hero), (std::vector<II>{II::attack_a, II::dodge, II::attack_b, II::attack_a_hold}));
}

TEST_F(AvatarConfigTest, AnEmptyEntryIsSkippedButCountedAgainstTheReaches) {
    // One reach faces two entries, one of them null. The null makes no behaviour but still counts,
    // so 2 against 1 logs the mismatch, and the avatar is made all the same.
    writeResource("Avatars/Odd.json", "{\"type\": \"AvatarConfig\", \"ObjectCamp\": 3, \"attackRange\": [2], "
                                      "\"m_BehaviorList\": [null, " + attack(1, "Slash") + "]}");
    eng::LogCapture log;
    auto odd = eng::Resources::load<AvatarConfig>("Avatars/Odd")->Instantiate<Avatar>(0);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->m_BaseBehaviorList.size(), 1u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Avatars/Odd--配置的攻击范围和模组数量不匹配"));
}

TEST_F(AvatarConfigTest, TheDatabaseLetsTheLaterOfTwoEntriesWin) {
    // The capture has to start before the first Instance() call, because the duplicate is reported
    // while the database loads.
    eng::LogCapture log;
    auto db = AvatarDataBase::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(log.count("注意，有重复的怪物ID：2001"), 1u);
    EXPECT_EQ(db->GetAvatarConfig(2001), eng::Resources::load<AvatarConfig>("Avatars/Grunt"));
    EXPECT_EQ(db->GetAvatarConfig(42), nullptr);
    EXPECT_EQ(AvatarDataBase::Instance(), db); // held, not loaded again
}

TEST_F(AvatarConfigTest, AnIdWithoutAUsableModelGivesNoAvatarAndLeavesNothingBehind) {
    // The three ids fail at different points: 2002 has a row but no model, 2003 has a model
    // without an agent, and 4040 has no row.
    for (int id : {2002, 2003, 4040}) {
        // The callback must run on failure too, with null, or the caller would never learn that no
        // avatar is coming.
        bool called = false;
        manager->AddAvatar(id, [&](Avatar* a) {
            called = true;
            EXPECT_EQ(a, nullptr) << id;
        });
        EXPECT_TRUE(called) << id;
    }
    frames(1);
    EXPECT_EQ(eng::Object::find("Bare"), nullptr);
    // A new avatar is admitted at the next step, so the list is checked only after one has run.
    steps(1);
    EXPECT_TRUE(battle(manager).m_avatarObjectList.empty());
}
