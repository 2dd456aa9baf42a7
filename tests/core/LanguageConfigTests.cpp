#include "core/language/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {
using Lang = LanguageConfig::LanguageType;

class LanguageConfigTest : public testing_support::EngineFixture {
protected:
    void writeTable(const std::string& text) {
        useDataFolder();
        writeResource("GlobalConfig/Language.csv", text);
    }
    // Links to a fake profile that count the change announcements.
    void linkFakeProfile(LanguageConfig& config) {
        config.setLinks({[this] { return profile; }, [this](Lang l) { profile = l; }, [this] { ++announced; }});
    }
    Lang profile = Lang::Chinese;
    int announced = 0;
};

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
    EXPECT_EQ(config.find("A")->English, "甲(no English)");
    EXPECT_EQ(config.find("A")->Russian, "甲(no Russian)");
    EXPECT_EQ(config.find("B")->English, "Bee");
    EXPECT_EQ(config.find("B")->Russian, "Бэ");
    EXPECT_EQ(config.find("id"), nullptr);
    EXPECT_EQ(config.find("Short"), nullptr);
    EXPECT_EQ(config.size(), 3u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Language数据错误->3"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "LanguageConfig have same item->A"));
}

TEST_F(LanguageConfigTest, LooksUpTextsInTheCurrentLanguage) {
    writeTable(kTable);
    LanguageConfig config;
    config.LoadLanguageTable();
    eng::LogCapture log;

    EXPECT_EQ(config.GetText("B"), "乙");
    config.curLanguage = Lang::English;
    EXPECT_EQ(config.GetText("B"), "Bee");
    config.curLanguage = Lang::Russian;
    EXPECT_EQ(config.GetText("B"), "Бэ");
    config.curLanguage = static_cast<Lang>(7); // any other value reads Chinese
    EXPECT_EQ(config.GetText("B"), "乙");
    EXPECT_EQ(config.GetText(""), "");
    EXPECT_TRUE(log.entries().empty());

    EXPECT_EQ(config.GetText("Missing"), "Missing_Error");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "获取文本失败->Missing"));

    config.curLanguage = Lang::English;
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
    host.start(config.InitLanguageConfig([&] {
        ++called;
        seen = config.CurLanguage();
    }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(seen, Lang::English);
    EXPECT_EQ(host.count(), 1u);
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
    host.start(config.InitLanguageConfig([&] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CSV file is not assigned in the inspector."));
    EXPECT_EQ(config.GetText("Get"), "Get_Error");
}
