/*
 * Checks the player record by itself, without the manager: its JSON form, and the lookups that
 * turn a level into a value. ToJson writes the fields in a fixed order; FromJson starts from a new
 * record and takes over what it can read, naming refused fields in an optional list and logging
 * them. Range rules such as no negative currency are not applied here, only the limits of the
 * number types. The getters read the global-values asset, so tests that use them write that asset
 * before the first lookup.
 */
#include "ProfileFixture.h"

#include "engine/base/Log.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
using Lang = LanguageConfig::LanguageType;

class PlayerInfoTest : public ProfileFixture {};

// The exact key order of the stored text. A field added to PlayerInfo needs its key here at the
// same place, or the round-trip test fails.
const std::vector<std::string> kKeys = {
    "ifFirstBattleOver", "curLanguage", "m_goldCoin", "m_soulStone", "m_jade", "unlockItemIDList",
    "bestBossKillRecord", "bgmVolum", "effectVolum", "gLevel_AgentiaCount", "gLevel_AgentiaFactor",
    "gLevel_playerHp", "gLevel_physicalStrength", "gLevel_goldCoinDropProbability", "gLevel_FairyAttack",
    "gLevel_FairyAttackSpeed", "gLevel_OdinsBoon", "gameStoryEvent", "attackModelID_a", "attackModelID_b",
    "attackModelID_c", "attackModelID_d", "graphicSetting", "killBossBounty"};

// Builds a record in which no field has its new-record value, so a field left out of writing or
// reading shows up. The levels run from 2 to 9 and the model ids from 11 to 14, so two swapped
// within a group show as well.
PlayerInfo everyFieldSet() {
    PlayerInfo p;
    p.ifFirstBattleOver = true;
    p.curLanguage = Lang::Russian;
    p.m_goldCoin = 12;
    p.m_soulStone = 345;
    // Negative on purpose: FromJson hands it back unchanged, and bringing it to 0 is left to the
    // manager's load.
    p.m_jade = -6;
    p.unlockItemIDList = {30001, 30400};
    p.bestBossKillRecord = "1000-300+1001-250";
    p.bgmVolum = 0.7f;
    p.effectVolum = 0.25f;
    p.gLevel_AgentiaCount = 2;
    p.gLevel_AgentiaFactor = 3;
    p.gLevel_playerHp = 4;
    p.gLevel_physicalStrength = 5;
    p.gLevel_goldCoinDropProbability = 6;
    p.gLevel_FairyAttack = 7;
    p.gLevel_FairyAttackSpeed = 8;
    p.gLevel_OdinsBoon = 9;
    // A comma, quotes and non-ASCII text in a key test the escaping.
    p.gameStoryEvent = {"GameStory_HelpFeiry", "逗号,和\"引号\""};
    p.attackModelID_a = 11;
    p.attackModelID_b = 12;
    p.attackModelID_c = 13;
    p.attackModelID_d = 14;
    // Five levels, one more than a new record has; the reader keeps them all, and only the
    // manager's load cuts the list to four.
    p.graphicSetting = {0, 1, 0, 1, 3};
    p.killBossBounty = 200;
    return p;
}
} // namespace

TEST_F(PlayerInfoTest, WritesEveryFieldInDeclarationOrderAndReadsItBack) {
    PlayerInfo p = everyFieldSet();
    auto j = p.ToJson();
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, kKeys);
    EXPECT_EQ(j["curLanguage"], 2);
    // The float 0.7f is really about 0.69999999; the text must still be the short 0.7 and not the
    // widened double.
    EXPECT_EQ(j["bgmVolum"].dump(), "0.7");

    auto back = PlayerInfo::FromJson(j.dump());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->ifFirstBattleOver);
    EXPECT_EQ(back->curLanguage, Lang::Russian);
    EXPECT_EQ(back->m_goldCoin, 12);
    EXPECT_EQ(back->m_soulStone, 345);
    EXPECT_EQ(back->m_jade, -6);
    EXPECT_EQ(back->unlockItemIDList, p.unlockItemIDList);
    EXPECT_EQ(back->bestBossKillRecord, p.bestBossKillRecord);
    EXPECT_FLOAT_EQ(back->bgmVolum, 0.7f);
    EXPECT_FLOAT_EQ(back->effectVolum, 0.25f);
    EXPECT_EQ(back->gLevel_AgentiaCount, 2);
    EXPECT_EQ(back->gLevel_AgentiaFactor, 3);
    EXPECT_EQ(back->gLevel_playerHp, 4);
    EXPECT_EQ(back->gLevel_physicalStrength, 5);
    EXPECT_EQ(back->gLevel_goldCoinDropProbability, 6);
    EXPECT_EQ(back->gLevel_FairyAttack, 7);
    EXPECT_EQ(back->gLevel_FairyAttackSpeed, 8);
    EXPECT_EQ(back->gLevel_OdinsBoon, 9);
    EXPECT_EQ(back->gameStoryEvent, p.gameStoryEvent);
    EXPECT_EQ(back->attackModelID_a, 11);
    EXPECT_EQ(back->attackModelID_b, 12);
    EXPECT_EQ(back->attackModelID_c, 13);
    EXPECT_EQ(back->attackModelID_d, 14);
    EXPECT_EQ(back->graphicSetting, p.graphicSetting);
    EXPECT_EQ(back->killBossBounty, 200);
    // Same record, same text.
    EXPECT_EQ(back->ToJson().dump(), j.dump());
}

TEST_F(PlayerInfoTest, ANewRecordHasTheDocumentedValues) {
    auto j = PlayerInfo{}.ToJson();
    // Compared as text, so key order and number form count too: the volumes are written as 1.0,
    // the levels as 1. Changing a default means changing this string.
    EXPECT_EQ(j.dump(),
              "{\"ifFirstBattleOver\":false,\"curLanguage\":0,\"m_goldCoin\":0,\"m_soulStone\":0,\"m_jade\":0,"
              "\"unlockItemIDList\":[],\"bestBossKillRecord\":\"\",\"bgmVolum\":1.0,\"effectVolum\":1.0,"
              "\"gLevel_AgentiaCount\":1,\"gLevel_AgentiaFactor\":1,\"gLevel_playerHp\":1,"
              "\"gLevel_physicalStrength\":1,\"gLevel_goldCoinDropProbability\":1,\"gLevel_FairyAttack\":1,"
              "\"gLevel_FairyAttackSpeed\":1,\"gLevel_OdinsBoon\":1,\"gameStoryEvent\":[],\"attackModelID_a\":0,"
              "\"attackModelID_b\":0,\"attackModelID_c\":0,\"attackModelID_d\":0,\"graphicSetting\":[2,2,1,1],\"killBossBounty\":0}");
}

TEST_F(PlayerInfoTest, MissingUnknownAndWrongKindsKeepTheNewRecordsValues) {
    eng::LogCapture log;
    std::vector<std::string> refused;
    // Mixes the cases: an unknown key and a null are passed over without being refused, 1 does not
    // count as a bool, 2.5 is no level, and in a list only the bad entries are dropped.
    auto p = PlayerInfo::FromJson(R"({"m_soulStone": 40, "extra": [1], "m_jade": "many", "bgmVolum": "loud",
        "gLevel_playerHp": 2.5, "ifFirstBattleOver": 1, "unlockItemIDList": [30001, "x", 2.5, 30100],
        "gameStoryEvent": ["A", 3], "graphicSetting": null})", &refused);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->m_soulStone, 40);
    EXPECT_EQ(p->m_jade, 0);
    EXPECT_FLOAT_EQ(p->bgmVolum, 1.f);
    EXPECT_EQ(p->gLevel_playerHp, 1);
    EXPECT_FALSE(p->ifFirstBattleOver);
    EXPECT_EQ(p->unlockItemIDList, (std::vector<int32_t>{30001, 30100}));
    EXPECT_EQ(p->gameStoryEvent, std::vector<std::string>{"A"});
    EXPECT_EQ(p->graphicSetting, (std::vector<int32_t>{2, 2, 1, 1}));
    EXPECT_EQ(p->curLanguage, Lang::Chinese);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "field m_jade has the wrong kind"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "field bgmVolum has the wrong kind"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "field gLevel_playerHp has the wrong kind"));
    // One warning for each dropped entry, here "x" and 2.5.
    EXPECT_EQ(log.count("an entry of unlockItemIDList"), 2u);
    // Fields are named in declaration order, not in the order of the text. A list is named once
    // however many entries it lost, and even though its good entries were kept.
    EXPECT_EQ(refused, (std::vector<std::string>{"ifFirstBattleOver", "m_jade", "unlockItemIDList", "bgmVolum",
                                                 "gLevel_playerHp", "gameStoryEvent"}));

    // Broken text gives no record at all, and so does valid JSON that is not an object, such as an
    // array or a string.
    for (const char* bad : {"", "{\"m_soulStone\": 4", "[1, 2]", "\"text\"", "\x01\xff garbage"})
        EXPECT_FALSE(PlayerInfo::FromJson(bad).has_value()) << bad;
}

// A whole number written as a float is that number; a number beyond its field's type is brought
// to the nearest it holds (logged). Neither is refused.
TEST_F(PlayerInfoTest, WholeNumbersWrittenAsFloatsAndNumbersBeyondRangeAreKept) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* json;
        // Brings the checked field to one integer type, so that enums, list contents and a float
        // comparison fit the same table.
        std::function<int64_t(const PlayerInfo&)> field;
        int64_t expected;
        const char* logged;  // nullptr: nothing
    };
    // The large numbers cover different paths: beyond 32 bits, the top of unsigned 64 bits, and a
    // float far beyond both. In the list case 9e9 is lowered but keeps its place, so the size
    // stays 3 and the outer two add up to 30001 + 30100 = 60101; -1 would mean an entry was lost.
    // The volume case yields 1 when the comparison holds.
    const Case cases[] = {
        {R"({"m_soulStone": 250.0})", [](const PlayerInfo& p) { return p.m_soulStone; }, 250, nullptr},
        {R"({"gLevel_playerHp": 4.0})", [](const PlayerInfo& p) { return p.gLevel_playerHp; }, 4, nullptr},
        {R"({"killBossBounty": 40.0})", [](const PlayerInfo& p) { return p.killBossBounty; }, 40, nullptr},
        {R"({"curLanguage": 2e0})", [](const PlayerInfo& p) { return static_cast<int64_t>(p.curLanguage); }, 2, nullptr},
        {R"({"m_jade": -0.0})", [](const PlayerInfo& p) { return p.m_jade; }, 0, nullptr},
        {R"({"m_jade": 5000000000})", [](const PlayerInfo& p) { return p.m_jade; }, kTop,
         "PlayerInfo: m_jade 5000000000 is out of range; 2147483647 is used"},
        {R"({"m_jade": 18446744073709551615})", [](const PlayerInfo& p) { return p.m_jade; }, kTop, "is out of range"},
        {R"({"m_goldCoin": -5000000000})", [](const PlayerInfo& p) { return p.m_goldCoin; }, kBottom, "is out of range"},
        {R"({"m_soulStone": 1e300})", [](const PlayerInfo& p) { return p.m_soulStone; }, kTop, "is out of range"},
        {R"({"unlockItemIDList": [30001.0, 9e9, 30100]})",
         [](const PlayerInfo& p) { return p.unlockItemIDList.size() == 3 ? p.unlockItemIDList[0] + p.unlockItemIDList[2] : -1; },
         60101, "PlayerInfo: unlockItemIDList 9000000000.0 is out of range"},
        {R"({"bgmVolum": -1e300})", [](const PlayerInfo& p) { return p.bgmVolum == -std::numeric_limits<float>::max(); }, 1,
         "PlayerInfo: bgmVolum -1e+300 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        eng::LogCapture log;
        std::vector<std::string> refused;
        auto p = PlayerInfo::FromJson(c.json, &refused);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(c.field(*p), c.expected);
        EXPECT_TRUE(refused.empty());
        // A case without an expected message must log nothing. The text after << is evaluated only
        // on failure, when there is an entry for front() to return.
        if (c.logged) EXPECT_TRUE(log.contains(eng::LogLevel::Warning, c.logged));
        else EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    }
}

TEST_F(PlayerInfoTest, UpgradeValuesIndexTheGlobalListsByLevel) {
    useDataFolder();
    // Every list has three entries, so level 1 reads index 0 and level 3, the list's length, is
    // the maximum.
    writeResource("GlobalValuePropertyConfig.json", R"({"type": "GlobalValuePropertyConfig",
        "hpAgentiaCountList": [1, 2, 3], "hpAgentiaFactorList": [0.3, 0.4, 0.5], "hpLevelUpList": [0, 40, 80],
        "psLevelUpList": [100, 120, 140], "luckGoldCoinLevelUpList": [0.1, 0.2, 0.3],
        "fairyAttackList": [8, 10, 12], "fairyAttackSpeed": [1.5, 1.2, 0.9], "OdinsBoon": [0, 50, 100]})");

    // One upgrade: the level field as a member pointer, its getter and its maximum check, and the
    // values expected at levels 1, 2 and 3. std::function converts the getters' results to double,
    // so whole and fractional values share a row type.
    struct Row {
        const char* name;
        int32_t PlayerInfo::*level;
        std::function<double(const PlayerInfo&)> value;
        std::function<bool(const PlayerInfo&)> atMax;
        double first, second, last;
    };
    // The attack speed falls from 1.5 to 0.9, so the maximum has to be judged by the level and not
    // by the largest value.
    const Row rows[] = {
        {"AgentiaCount", &PlayerInfo::gLevel_AgentiaCount, &PlayerInfo::GetPlayerHpAgentiaCount,
         &PlayerInfo::IfMaxPlayerHpAgentiaCount, 1, 2, 3},
        {"AgentiaFactor", &PlayerInfo::gLevel_AgentiaFactor, &PlayerInfo::GetPlayerHpAgentiaFactor,
         &PlayerInfo::IfMaxPlayerHpAgentiaFactor, 0.3, 0.4, 0.5},
        {"playerHp", &PlayerInfo::gLevel_playerHp, &PlayerInfo::GetPlayerMaxHp, &PlayerInfo::IfMaxPlayerMaxHp, 0, 40, 80},
        {"physicalStrength", &PlayerInfo::gLevel_physicalStrength, &PlayerInfo::GetPlayerPS, &PlayerInfo::IfMaxPlayerPS,
         100, 120, 140},
        {"goldCoinDrop", &PlayerInfo::gLevel_goldCoinDropProbability, &PlayerInfo::GetPlayergoldCoinDropProbability,
         &PlayerInfo::IfMaxPlayergoldCoinDropProbability, 0.1, 0.2, 0.3},
        {"FairyAttack", &PlayerInfo::gLevel_FairyAttack, &PlayerInfo::GetFairyAttack, &PlayerInfo::IfMaxFairyAttack, 8, 10,
         12},
        {"FairyAttackSpeed", &PlayerInfo::gLevel_FairyAttackSpeed, &PlayerInfo::GetFairyAttackSpeed,
         &PlayerInfo::IfMaxFairyAttackSpeed, 1.5, 1.2, 0.9},
        {"OdinsBoon", &PlayerInfo::gLevel_OdinsBoon, &PlayerInfo::GetOdinsBoonDesc, &PlayerInfo::IfMaxOdinsBoonDesc, 0, 50,
         100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlayerInfo p;
        // A tolerance is needed because a float such as 0.3f differs slightly from the double 0.3.
        EXPECT_NEAR(r.value(p), r.first, 1e-6); // a new record is at level 1
        EXPECT_FALSE(r.atMax(p));
        // Reads as p.*(r.level): the row's member pointer selects which level of p is set.
        p.*r.level = 2;
        EXPECT_NEAR(r.value(p), r.second, 1e-6);
        EXPECT_FALSE(r.atMax(p));
        p.*r.level = 3; // the list's length: at the maximum, still the last entry
        EXPECT_NEAR(r.value(p), r.last, 1e-6);
        EXPECT_TRUE(r.atMax(p));
        // Both ends are limited at lookup: 40 reads the last entry and 0 the first, and the level
        // in the record is not needed to be in range for that.
        p.*r.level = 40; // past the end
        EXPECT_NEAR(r.value(p), r.last, 1e-6);
        EXPECT_TRUE(r.atMax(p));
        p.*r.level = 0; // a stored level below 1
        EXPECT_NEAR(r.value(p), r.first, 1e-6);
        EXPECT_FALSE(r.atMax(p));
    }
}

// With no entries there is no index to limit to, so the getter answers 0 and the level counts as
// maximum. fairyAttackSpeed is not in the asset at all and answers 0 in the same way.
TEST_F(PlayerInfoTest, AnEmptyUpgradeListAnswersZeroAndCountsAsMaximum) {
    useDataFolder();
    writeResource("GlobalValuePropertyConfig.json", R"({"type": "GlobalValuePropertyConfig", "hpLevelUpList": []})");
    eng::LogCapture log;
    PlayerInfo p;
    EXPECT_EQ(p.GetPlayerMaxHp(), 0);
    EXPECT_TRUE(p.IfMaxPlayerMaxHp());
    EXPECT_FLOAT_EQ(p.GetFairyAttackSpeed(), 0.f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "hpLevelUpList is empty"));
}

TEST_F(PlayerInfoTest, GraphicsLevelsPadTheListWithZeros) {
    PlayerInfo p;
    p.graphicSetting = {2, 2};
    // Reading can change the record: Dof is index 3, so the two-entry list grows to four with
    // zeros before the answer is given.
    EXPECT_EQ(p.GetGraphicItemLevel(GraphicSettingItem::Dof), 0);
    EXPECT_EQ(p.graphicSetting, (std::vector<int32_t>{2, 2, 0, 0}));
    // An index the list already has returns the stored 2; the padding did not touch it.
    EXPECT_EQ(p.GetGraphicItemLevel(GraphicSettingItem::AntiAliasing), 2);

    p.graphicSetting.clear();
    eng::LogCapture log;
    // Bloom is index 2, so on an empty list two zeros are put before it. The list grows only as
    // far as the item being set, which leaves three entries and not four.
    p.SetGraphicItemLevel(GraphicSettingItem::Bloom, 3);
    EXPECT_EQ(p.graphicSetting, (std::vector<int32_t>{0, 0, 3}));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Bloom-设置为：3"));
}
