/*
 * Checks how the configuration assets are read and used. A test usually switches to a data folder
 * of its own, writes the JSON there, and only then calls config() or Resources::load, because the
 * global configs are read on the first config() call and kept afterwards. Log captures are opened
 * just before the step whose messages matter. The last test switches no folder and writes nothing,
 * so it looks at the assets that come with the game.
 */
#include "core/GameFixture.h"
#include "effects/value/ConditionConfig.h"
#include "core/config/ConfigRecommender.h"
#include "core/config/GloableWordsConfig.h"
#include "core/config/ValueConfig.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"

#include <limits>
#include <regex>
#include <set>

namespace {
class ConfigAssetTest : public GameFixture {};
} // namespace

TEST_F(ConfigAssetTest, MissingGlobalValuesLogOnceAndUseTheClassDefaults) {
    useDataFolder();
    // The capture has to be open before the first config() call, since that is the call that looks
    // for the asset and logs that it is missing.
    eng::LogCapture capture;
    auto& values = GlobalValuePropertyConfig::config();
    EXPECT_EQ(values.playerID, 1100);
    EXPECT_EQ(values.playerDefaultWeaponID, 30001);
    EXPECT_EQ(values.playerShowUpEffect, "TeShuChuChang");
    EXPECT_EQ(values.playerShowUpEffectInfo, glm::vec4(0.4f, 0.5f, 0.5f, 0.4f));
    // A second call hands back the same object, so the defaults made for a missing asset are kept
    // like a loaded one. This is also the second chance to log, which gives the count of one below
    // its meaning.
    EXPECT_EQ(&GlobalValuePropertyConfig::config(), &values);
    EXPECT_EQ(capture.count("未创建GlobalValuePropertyConfig！！！"), 1u);
}

TEST_F(ConfigAssetTest, FieldsMissingOrOfTheWrongKindKeepTheirClassDefaults) {
    useDataFolder();
    // hitCountResetTime is given text where a number belongs, and fields such as itemDropFlySpeed
    // are left out. The first case must warn with the field's name, and both must leave the member
    // at its class default without disturbing the fields that were read.
    writeResource("GlobalValuePropertyConfig.json", R"({"type": "GlobalValuePropertyConfig",
        "playerID": 1300, "hpLevelUpList": [10, 20], "hitCountResetTime": "slow",
        "mainPointlightColor": [0.5, 0.5, 0.5, 1]})");
    eng::LogCapture capture;
    auto& values = GlobalValuePropertyConfig::config();
    EXPECT_EQ(values.playerID, 1300);
    EXPECT_EQ(values.hpLevelUpList, (std::vector<int>{10, 20}));
    EXPECT_EQ(values.hitCountResetTime, 3.f);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Warning, "hitCountResetTime"));
    EXPECT_EQ(values.itemDropFlySpeed, 13.f);
    EXPECT_EQ(values.soulStoneForQuit, 50);
    EXPECT_TRUE(values.OdinsBoon.empty());
    EXPECT_EQ(values.mainPointlightColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
    // The asset exists here, so the message for a missing asset must not appear even though one of
    // its fields was rejected.
    EXPECT_FALSE(capture.contains("未创建"));
}

// The boss store's prices are brought into range where the asset is read: the bounty's from 1 to
// half the int range (twice it is paid back), the others not below 0.
TEST_F(ConfigAssetTest, StorePricesAreBroughtIntoRangeWhenRead) {
    // One asset to read: fields is pasted into the JSON object after its type, and a price left
    // out of it is expected at its default of 200.
    struct Case {
        const char* fields;
        int bounty, potion, upgrade;
        const char* logged;  // nullptr: nothing
    };
    // Half of 2147483647 rounds down to 1073741823. Doubled, that is 2147483646, which still fits
    // an int, while a bounty one higher would overflow when paid back twice.
    constexpr int kHalf = std::numeric_limits<int>::max() / 2;
    const Case cases[] = {
        {R"("killBossRewardPrice": 120, "hpBottlePrice": 0, "upGradeBuffPrice": 7)", 120, 0, 7, nullptr},
        {R"("killBossRewardPrice": 2000000000)", kHalf, 200, 200, "killBossRewardPrice 2000000000 is out of range; 1073741823 is used"},
        {R"("killBossRewardPrice": 0)", 1, 200, 200, "killBossRewardPrice 0 is out of range; 1 is used"},
        {R"("killBossRewardPrice": -5, "hpBottlePrice": -3, "upGradeBuffPrice": -2147483648)", 1, 0, 0,
         "hpBottlePrice -3 is out of range; 0 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        useDataFolder();
        writeResource("GlobalValuePropertyConfig.json", std::string(R"({"type": "GlobalValuePropertyConfig", )") + c.fields + "}");
        // config() keeps its object between calls, so it is dropped here to make each case read
        // the file just written instead of seeing the prices of the case before.
        GlobalValuePropertyConfig::ResetConfig();
        eng::LogCapture capture;
        const auto& values = GlobalValuePropertyConfig::config();
        // In the last case -5 becomes 1 while -3 and -2147483648 become 0, because only the bounty
        // has a lower bound of 1. That case corrects three prices but checks the message of just
        // one.
        EXPECT_EQ(values.killBossRewardPrice, c.bounty);
        EXPECT_EQ(values.hpBottlePrice, c.potion);
        EXPECT_EQ(values.upGradeBuffPrice, c.upgrade);
        if (c.logged) EXPECT_TRUE(capture.contains(eng::LogLevel::Warning, c.logged));
        else EXPECT_FALSE(capture.contains("out of range"));
    }
}

TEST_F(ConfigAssetTest, StandardValuesFloorTheScaledValue) {
    useDataFolder();
    // This must stay a reference: the factors are members of the shared config, and the battle
    // start further down writes to that same object.
    auto& v = GlobalValuePropertyConfig::config();
    EXPECT_EQ(v.GetStandardValueOfHp(333), 0); // before any battle the factor is 0
    v.curStandardValueOfHpFactor = 1.5f;
    v.curStandardValueOfAttackFactor = 0.7f;
    // 333 x 1.5 is 499.5 and 15 x 0.7 is 10.5. Both lose the fraction, so rounding to nearest
    // would fail here with 500 or 11.
    EXPECT_EQ(v.GetStandardValueOfHp(333), 499);
    EXPECT_EQ(v.GetStandardValueOfAttack(15), 10);
    makeManager(); // a battle start sets both to 1
    EXPECT_EQ(v.GetStandardValueOfHp(333), 333);
    EXPECT_EQ(v.GetStandardValueOfAttack(15), 15);
}

// The first value is the left operand, so less with 1 and 2 asks whether 1 < 2. Pairs of equal
// values tell the strict comparisons from those that allow equality. A number outside the
// enumerators, such as 9, judges false instead of picking some comparison.
TEST(ConditionConfig, JudgesByItsType) {
    struct Case {
        JudgeType judge;
        float a, b;
        bool expected;
    } cases[] = {
        {JudgeType::less, 1, 2, true},         {JudgeType::less, 2, 2, false},
        {JudgeType::lessEqual, 2, 2, true},    {JudgeType::lessEqual, 3, 2, false},
        {JudgeType::greater, 3, 2, true},      {JudgeType::greater, 2, 2, false},
        {JudgeType::greaterEqual, 2, 2, true}, {JudgeType::greaterEqual, 1, 2, false},
        {JudgeType::equal, 2, 2, true},        {JudgeType::equal, 1, 2, false},
        {JudgeType::noEqual, 1, 2, true},      {JudgeType::noEqual, 2, 2, false},
        {static_cast<JudgeType>(9), 1, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConditionConfig::Judge(c.judge, c.a, c.b), c.expected) << static_cast<int>(c.judge) << " " << c.a;
}

TEST_F(ConfigAssetTest, ValueAndConditionAssetsReadTheirFields) {
    useDataFolder();
    // Enumerators are stored as numbers, so their order is part of the asset format: 3 has to stay
    // greaterEqual, or conditions already saved would change their meaning.
    writeResource("Cond.json", R"({"type": "ConditionConfig", "m_JudgeType": 3, "refValueAdd": 0.5})");
    writeResource("Val.json", R"({"type": "ValueConfig", "baseValue": 4, "valueFactor": 2})");
    auto cond = eng::Resources::load<ConditionConfig>("Cond");
    auto val = eng::Resources::load<ValueConfig>("Val");
    // Both pointers are checked with ASSERT because the lines below dereference them; an EXPECT
    // would go on and crash.
    ASSERT_TRUE(cond && val);
    EXPECT_EQ(cond->m_JudgeType, JudgeType::greaterEqual);
    EXPECT_EQ(cond->refValueAdd, 0.5f);
    // Left out of the JSON, a factor defaults to 1 and an added amount to 0, the values that leave
    // a result unchanged.
    EXPECT_EQ(cond->targetValueFactor, 1.f);
    EXPECT_EQ(static_cast<int>(val->baseValue), 4);
    EXPECT_EQ(val->valueFactor, 2.f);
    EXPECT_EQ(val->valueAdd, 0.f);
}

TEST_F(ConfigAssetTest, BattleMusicPicksFromTheListAndAnEmptyListPlaysNothing) {
    useDataFolder();
    eng::LogCapture capture;
    auto& sounds = GlobalSoundEffectConfig::config();
    EXPECT_TRUE(capture.entries().empty()); // a missing sound asset is silent
    EXPECT_FALSE(sounds.hitInvincibleSound.has_value());
    // With no list to choose from, both getters return an empty name, curBgm stays at -1 and the
    // error names bgmName, so whoever fills the asset knows which field to look at.
    EXPECT_EQ(sounds.GetCurrentBGM(), "");
    EXPECT_EQ(sounds.GetRandomBGM(), "");
    EXPECT_EQ(sounds.curBgm, -1);
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "bgmName"));

    sounds.bgmName = {"Music/only"};
    // With a single entry each draw has to return it, so picking must also work when there is no
    // other track to change to.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sounds.GetRandomBGM(), "Music/only");

    // A fixed seed makes the sequence of draws the same in each run, so the check that every track
    // turns up cannot fail by chance.
    BattleTool::rng.seed(7);
    sounds.bgmName = {"Music/a", "Music/b", "Music/c"};
    // curBgm still refers to a pick from the previous list, so it goes back to -1, the value seen
    // before anything was picked.
    sounds.curBgm = -1;
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        std::string t = sounds.GetRandomBGM();
        // A draw is remembered: GetCurrentBGM repeats the last random pick and does not draw
        // again.
        EXPECT_EQ(t, sounds.GetCurrentBGM());
        seen.insert(t);
    }
    // Sixty draws must reach all three tracks, which catches a range that leaves out the first or
    // the last entry.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ConfigAssetTest, WordsAreLookedUpByIdAndRepeatedIdsAreReported) {
    useDataFolder();
    writeResource("Words.json", R"({"type": "GloableWordsConfig", "configValuePairList": [
        {"configID": 1, "wordsInfo": "one"}, {"configID": 2, "wordsInfo": "two"}, {"configID": 1, "wordsInfo": "again"}]})");
    auto words = eng::Resources::load<GloableWordsConfig>("Words");
    ASSERT_TRUE(words);
    // Opened after the load, so the repeated id has to be reported by a lookup and not while the
    // asset is read. Moving that check into loading would make the expectation two lines down
    // fail.
    eng::LogCapture capture;
    // Id 1 is listed as "one" and later as "again"; the earlier entry wins.
    EXPECT_EQ(words->GetRuntimeData(1), "one");
    EXPECT_TRUE(capture.contains(eng::LogLevel::Error, "id 1"));
    EXPECT_EQ(words->GetRuntimeData(9), "???");
    std::string text = "x";
    EXPECT_FALSE(words->GetRuntimeData(9, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(words->GetRuntimeData(2, text));
    EXPECT_EQ(text, "two");
    std::map<int, std::string> all;
    // The map is filled although the call returns false: three entries with one repeated id leave
    // two keys. A caller must not take false to mean that the map is empty.
    EXPECT_FALSE(words->GetRuntimeData(all));
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(ConfigAssetTest, RecommenderHoldsTheAssetsItLists) {
    useDataFolder();
    writeResource("Val.json", R"({"type": "ValueConfig"})");
    // ConfigList takes both forms in one list: the name of an asset, or an object written in place
    // that carries its own type.
    writeResource("Holder.tpl", R"({"name": "Holder", "components": [{"type": "ConfigRecommender",
        "ConfigList": ["Val", {"type": "ConditionConfig", "m_JudgeType": 1}]}]})");
    eng::Object* holder = eng::Templates::instantiate("Holder");
    ASSERT_NE(holder, nullptr);
    auto* rec = holder->getComponent<ConfigRecommender>();
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->ConfigList.size(), 2u);
    // The same pointer, not just equal contents: a named entry shares the object that Resources
    // returns for that name.
    EXPECT_EQ(rec->ConfigList[0], eng::Resources::loadConfig("Val"));
    // The in-place entry is held through a common base pointer, so the cast shows that it was
    // built as the type it names.
    EXPECT_NE(std::dynamic_pointer_cast<ConditionConfig>(rec->ConfigList[1]), nullptr);
}

// The shipped assets: the run indexes every level and price list, the blessing page reads three
// refresh prices, the upgrade page one price per track, and every sound is "Folder/clip_name".
TEST_F(ConfigAssetTest, ShippedGlobalAssetsCarryEveryValueTheGameReads) {
    eng::LogCapture capture;
    // The capture is already open for this first read, because wrong field kinds and prices out of
    // range are reported as warnings while the asset is read.
    auto& v = GlobalValuePropertyConfig::config();
    EXPECT_FALSE(capture.contains(eng::LogLevel::Error, ""));
    EXPECT_FALSE(capture.contains(eng::LogLevel::Warning, ""));
    EXPECT_EQ(v.playerID, 1100);
    EXPECT_EQ(v.playerDefaultWeaponID, 30001);
    EXPECT_GE(v.goldCoinForRefresh.size(), 3u);
    EXPECT_FALSE(v.soulStoneForRefresh.empty());
    EXPECT_FALSE(v.hpAgentiaCountList.empty());
    EXPECT_FALSE(v.hpAgentiaFactorList.empty());
    EXPECT_FALSE(v.hpLevelUpList.empty());
    EXPECT_FALSE(v.psLevelUpList.empty());
    EXPECT_FALSE(v.luckGoldCoinLevelUpList.empty());
    EXPECT_FALSE(v.fairyAttackList.empty());
    EXPECT_FALSE(v.fairyAttackSpeed.empty());
    EXPECT_FALSE(v.OdinsBoon.empty());
    EXPECT_EQ(v.itemPrice.size(), 8u);
    EXPECT_GT(v.monsterDropWeapon, 0.f);
    EXPECT_LT(v.monsterDropWeapon, 1.f);

    auto& s = GlobalSoundEffectConfig::config();
    EXPECT_FALSE(s.bgmName.empty());
    // A name is one of the four folders, a slash, then lower-case words or digits joined by single
    // underscores. UI/buy_ok would match, while UI/Buy_ok and UI/buy__ok would not. A new audio
    // folder has to be added here as well.
    const std::regex clip(R"((Battle|UI|Music|Room)/[a-z0-9]+(_[a-z0-9]+)*)");
    std::vector<std::string> names = {
        s.mainPageBgm,    s.playerRoomBgm, s.bgmGameOverName, s.bgmGamePassName, s.commonButton,
        s.buySuccess,     s.buyFail,       s.equipWeapon,     s.agentiaGet,      s.agentiaUse,
        s.weaponStoreOpen, s.levelStoreOpen, s.bossStoreOpen,  s.goldGet,         s.soulStoneGet,
        s.jadeGet,        s.playerFoot,    s.enviroment,      s.enterBigPortal,  s.enterNormalProtal,
        s.boxOpen,        s.fuzhouOpen,    s.fuzhouGat,       s.psNot,           s.hitInvincibleSound.value_or(""),
    };
    // The lists are visited through pointers, which avoids copying them. Each must have entries of
    // its own, since an empty one would add no names and pass the loop below unnoticed.
    for (auto* list : {&s.bgmName, &s.triggerZhaojiaAudioName, &s.triggerDodgeAudioName}) {
        EXPECT_FALSE(list->empty());
        names.insert(names.end(), list->begin(), list->end());
    }
    // EXPECT keeps the loop going, so one run reports each bad name and not just the first.
    for (const auto& n : names) {
        EXPECT_TRUE(std::regex_match(n, clip)) << "'" << n << "'";
        // Configured names carry no extension, so a clip in either format is enough.
        EXPECT_TRUE(eng::Resources::locate("Audio/" + n, {".wav", ".ogg"}).has_value()) << "no clip for " << n;
    }
}

