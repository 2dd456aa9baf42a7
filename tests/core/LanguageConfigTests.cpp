/*
 * Checks how the language table is read from CSV, how texts are looked up in the current language,
 * and how a change of language reaches the profile and the listeners. Most tests write a small
 * table, load it and then query it; the last one loads the shipped table and compares its
 * translations. Loading also takes the current language from the linked profile, so a test sets
 * the profile before it loads.
 */
#include "core/language/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
using Lang = LanguageConfig::LanguageType;

class LanguageConfigTest : public testing_support::EngineFixture {
protected:
    // The data folder is switched first so that the table is written where the loader will look. A
    // test that calls useDataFolder() alone finds no table there.
    void writeTable(const std::string& text) {
        useDataFolder();
        writeResource("GlobalConfig/Language.csv", text);
    }
    // Links to a fake profile that count the change announcements.
    void linkFakeProfile(LanguageConfig& config) {
        // The three links read the saved language, store a new one and announce a change. They
        // point into the fixture, which outlives the config local to each test.
        config.setLinks({[this] { return profile; }, [this](Lang l) { profile = l; }, [this] { ++announced; }});
    }
    Lang profile = Lang::Chinese;
    int announced = 0;
};

// Each row tries one rule: empty translations, a full row, a row with too few fields, a repeated
// id, and an id that begins like another. The CRLF endings matter because the last column must
// come out without a trailing '\r'.
const char* kTable =
    "id,Chinese,English,Russian\r\n"
    "A,甲,,\r\n"
    "B,乙,Bee,Бэ\r\n"
    "Short,短\r\n"
    "A,重复,Again,Снова\r\n"
    "AB,甲乙,Ay bee,Аб\r\n";
} // namespace

TEST_F(LanguageConfigTest, ReadsTheTableByItsRules) {
    writeTable(kTable);
    eng::LogCapture log;
    LanguageConfig config;
    config.LoadLanguageTable();

    ASSERT_NE(config.find("A"), nullptr);
    EXPECT_EQ(config.find("A")->Chinese, "甲"); // the first line wins
    // An empty translation falls back to the Chinese text with a marker, so a gap shows on screen
    // instead of a blank.
    EXPECT_EQ(config.find("A")->English, "甲(no English)");
    EXPECT_EQ(config.find("A")->Russian, "甲(no Russian)");
    EXPECT_EQ(config.find("B")->English, "Bee");
    EXPECT_EQ(config.find("B")->Russian, "Бэ");
    EXPECT_EQ(config.find("id"), nullptr);
    EXPECT_EQ(config.find("Short"), nullptr);
    // A, B and AB remain; the header, the short row and the second A add nothing.
    EXPECT_EQ(config.size(), 3u);
    // The number is the row's position with the header as 0: A is 1, B is 2, Short is 3.
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Language数据错误->3"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "LanguageConfig have same item->A"));
}

TEST_F(LanguageConfigTest, LooksUpTextsInTheCurrentLanguage) {
    writeTable(kTable);
    LanguageConfig config;
    config.LoadLanguageTable();
    // The capture starts after the load, since the faulty rows log errors that would spoil the
    // check for an empty log below.
    eng::LogCapture log;

    EXPECT_EQ(config.GetText("B"), "乙");
    config.curLanguage = Lang::English;
    EXPECT_EQ(config.GetText("B"), "Bee");
    config.curLanguage = Lang::Russian;
    EXPECT_EQ(config.GetText("B"), "Бэ");
    config.curLanguage = static_cast<Lang>(7); // any other value reads Chinese
    EXPECT_EQ(config.GetText("B"), "乙");
    // An empty id is answered with an empty text and no error, unlike an unknown id.
    EXPECT_EQ(config.GetText(""), "");
    EXPECT_TRUE(log.entries().empty());

    EXPECT_EQ(config.GetText("Missing"), "Missing_Error");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "获取文本失败->Missing"));

    config.curLanguage = Lang::English;
    // A group lookup returns the texts of both A and AB, in the current language and with the
    // fallback marker where it applies. A group without members gives an empty list.
    EXPECT_EQ(config.GetTextGroad("A"), (std::vector<std::string>{"甲(no English)", "Ay bee"}));
    EXPECT_TRUE(config.GetTextGroad("Z").empty());
}

TEST_F(LanguageConfigTest, ChangesLanguageOnlyWhenItDiffers) {
    writeTable(kTable);
    LanguageConfig config;
    linkFakeProfile(config);
    profile = Lang::Russian;
    config.LoadLanguageTable();
    EXPECT_EQ(config.CurLanguage(), Lang::Russian);
    EXPECT_EQ(config.GetText("B"), "Бэ");

    // Choosing the language already in use must not announce anything, so listeners do no needless
    // refresh.
    config.ChangeLanguage(Lang::Russian);
    EXPECT_EQ(announced, 0);

    config.ChangeLanguage(Lang::English);
    EXPECT_EQ(config.CurLanguage(), Lang::English);
    EXPECT_EQ(profile, Lang::English);
    EXPECT_EQ(announced, 1);
}

TEST_F(LanguageConfigTest, WithoutLinksTheLanguageStartsChineseAndStaysHere) {
    writeTable(kTable);
    LanguageConfig config;
    config.LoadLanguageTable();
    EXPECT_EQ(config.CurLanguage(), Lang::Chinese);
    config.ChangeLanguage(Lang::English);
    config.LoadLanguageTable(); // a later load reads the stand-in profile back
    EXPECT_EQ(config.CurLanguage(), Lang::English);
}

TEST_F(LanguageConfigTest, InitCallsBackInItsFirstStepAndEndsAFrameLater) {
    writeTable(kTable);
    LanguageConfig config;
    linkFakeProfile(config);
    profile = Lang::English;
    eng::TaskHost host;
    int called = 0;
    Lang seen = Lang::Chinese;
    // start() runs the task up to its first wait, so the callback has already run when it returns.
    // The language is set by then, which lets the callback look up texts.
    host.start(config.InitLanguageConfig([&] {
        ++called;
        seen = config.CurLanguage();
    }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(seen, Lang::English);
    EXPECT_EQ(host.count(), 1u);
    // The task waits one frame before it ends. This host belongs to no object, so the test ticks
    // it by hand once the frame has passed.
    frames(1);
    host.tick();
    EXPECT_EQ(host.count(), 0u);
    EXPECT_EQ(called, 1);
}

TEST_F(LanguageConfigTest, MissingTableStillLetsStartUpGoOn) {
    useDataFolder();
    eng::LogCapture log;
    LanguageConfig config;
    eng::TaskHost host;
    bool called = false;
    // A failed load is logged, yet the callback still runs; start-up would otherwise wait for it
    // forever.
    host.start(config.InitLanguageConfig([&] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CSV file is not assigned in the inspector."));
    EXPECT_EQ(config.GetText("Get"), "Get_Error");
}

namespace {
// "{n}" places of a text, in order of appearance.
std::vector<std::string> places(const std::string& s) {
    std::vector<std::string> out;
    // The search resumes just after each opening brace, and a brace that is never closed ends it.
    for (size_t at = s.find('{'); at != std::string::npos; at = s.find('{', at + 1)) {
        size_t end = s.find('}', at);
        if (end == std::string::npos) break;
        out.push_back(s.substr(at, end - at + 1));
    }
    // Sorting lets a translation reorder its places: "{1} of {0}" and "{0}: {1}" both give {0},
    // {1}. Repeats are kept, so a place used twice must be used twice in each language.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST_F(LanguageConfigTest, ShippedTableHoldsEveryLookedUpIdInEveryLanguage) {
    eng::LogCapture log;
    LanguageConfig config;
    config.LoadLanguageTable();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;

    // Ids the game looks up by name.
    const char* ids[] = {
        "Get", "Remove", "GoldCoin", "SoulStone", "Jade", "UpgradeTo", "StraightSwordTips", "GreatSwordTips", "AxeTips",
        "GetSoulStoneReward", "dodge", "parry", "block", "Default", "PlayerRoomName", "MaxHpUp", "BossOver", "PassTime",
        "CloseButtonTips", "CommonButtonTips", "OpenButtonTips", "SP", "Reshuffle", "NoAttemptsLeft", "AlreadyMax",
        "buffReward01", "buffReward02", "buffReward03", "buffReward04", "weapon_reward", "SwitchBuy", "Unlock", "Equiped",
        "SoulStoneNotEnough", "AfterKillBoss", "WorldTreeDew", "UpGradeBuff", "NotEnuogh", "FULL", "NocharmsUpgradeAble",
        "AlreadyOwned", "Up", "PassGameDesc", "GameOverDesc", "Edit", "OnEdit", "glevel_hpAgentiaCount",
        "glevel_hpAgentiaCountDesc", "glevel_hpAgentiaFactor", "glevel_hpAgentiaFactorDesc", "glevel_hp", "glevel_hpDesc",
        "glevel_luckGoldCoin", "glevel_luckGoldCoinDesc", "gLevel_FairyAttack", "gLevel_FairyAttackDesc",
        "gLevel_FairyAttackSpeed", "gLevel_FairyAttackSpeedDesc", "gLevel_Odin's Boon", "gLevel_Odin's BoonDesc", "MoveUp",
        "MoveDown", "MoveLeft", "MoveRight", "LightAttack", "HeavyAttack", "Block", "Dodge", "SwitchWeapon", "UseItem",
        "SwitchButtonTips", "Interactive", "OpenSettings"};
    for (const char* id : ids) {
        const TextConfig* t = config.find(id);
        // This must stop the test, because the pointer is used on the next lines.
        ASSERT_NE(t, nullptr) << id;
        // The marker is what the loader appends to a missing translation, so finding it here means
        // an empty cell in the table.
        EXPECT_FALSE(t->English.ends_with("(no English)")) << id;
        EXPECT_FALSE(t->Russian.ends_with("(no Russian)")) << id;
    }
    EXPECT_EQ(places(config.find("CommonButtonTips")->English).size(), 11u);
    EXPECT_NE(config.find("Default")->Russian.find('+'), std::string::npos); // name + description

    // Translations keep the format places of the Chinese text.
    for (auto& [id, t] : config.languageConfigDic) {
        EXPECT_EQ(places(t.English), places(t.Chinese)) << id;
        EXPECT_EQ(places(t.Russian), places(t.Chinese)) << id;
    }
}
