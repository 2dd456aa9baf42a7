/*
 * Feeds small CSV texts to the table reader and checks which lines and cells come out, which line
 * numbers they carry and what is logged. The effect path database is then tested on top of that
 * reader, first with tables written into a data folder and last with the table the program ships.
 * Log captures are part of the expected result: a table with bad line ends or short lines must
 * leave a message, and a good one must leave none.
 */
#include "core/table/EffectPathDatabase.h"
#include "core/table/TextTable.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {
class TextTableTest : public testing_support::EngineFixture {};

// Copies the cells into plain strings, so that a whole table can be compared with nested literals
// in one check.
std::vector<std::vector<std::string>> cellsOf(const std::vector<TextTable::Line>& lines) {
    std::vector<std::vector<std::string>> out;
    for (auto& l : lines) out.emplace_back(l.cells.begin(), l.cells.end());
    return out;
}
} // namespace

TEST_F(TextTableTest, CutsLinesAndCellsByTheRule) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::vector<std::string>> cells;
        std::vector<int> indices;
    };
    const std::vector<Case> cases = {
        {"header and last piece skipped", "id,a\r\nA,1\r\nB,2\r\n", {{"A", "1"}, {"B", "2"}}, {1, 2}},
        {"empty cells count, no trimming", "h\r\n a,,b,\r\n", {{" a", "", "b", ""}}, {1}},
        {"an empty line is a data line", "h\r\n\r\nC,3\r\n", {{""}, {"C", "3"}}, {1, 2}},
        {"quotes are plain text", "h\r\n\"x,y\"\r\n", {{"\"x", "y\""}}, {1}},
        {"header only", "h\r\n", {}, {}},
        {"empty text", "", {}, {}},
        // Mended: a last line without its "\r\n" is still read.
        {"no final line break", "id,a\r\nA,1\r\nB,2", {{"A", "1"}, {"B", "2"}}, {1, 2}},
    };
    for (auto& c : cases) {
        auto lines = TextTable::lines(c.text, "T");
        EXPECT_EQ(cellsOf(lines), c.cells) << c.what;
        std::vector<int> indices;
        // The header holds index 0, so data starts at 1, and an empty line uses up an index as
        // well.
        for (auto& l : lines) indices.push_back(l.index);
        EXPECT_EQ(indices, c.indices) << c.what;
    }
}

TEST_F(TextTableTest, ReportsLineEndsThatLoseData) {
    eng::LogCapture log;
    EXPECT_EQ(TextTable::lines("h\r\nA,1\r\nB,2", "T").size(), 2u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "T: the last line has no closing"));
    // Cleared between the steps, so that a message from one text cannot satisfy the check for the
    // next.
    log.clear();
    // With bare "\n" there is no line end the reader accepts, so no data line comes out, and this
    // counts as an error rather than a warning.
    EXPECT_TRUE(TextTable::lines("h\nA,1\nB,2\n", "T").empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "T: lines must end in"));
    log.clear();
    TextTable::lines("h\r\nA,1\r\n", "T");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TextTableTest, SplitsListCellsAndNamesBadLines) {
    EXPECT_EQ(TextTable::splitList("a+b+c"), (std::vector<std::string_view>{"a", "b", "c"}));
    // The number of pieces is the number of plus signs and one more, so empty text still gives one
    // empty piece, and "a+" gives two.
    EXPECT_EQ(TextTable::splitList(""), (std::vector<std::string_view>{""}));
    EXPECT_EQ(TextTable::splitList("a+"), (std::vector<std::string_view>{"a", ""}));
    EXPECT_EQ(TextTable::tableName("GlobalConfig/Language"), "Language");

    eng::LogCapture log;
    TextTable::reportBadLine("Language", 3);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Language数据错误->3"));
}

TEST_F(TextTableTest, MissingTableIsLoggedAndAnswersNothing) {
    useDataFolder();
    eng::LogCapture log;
    EXPECT_FALSE(TextTable::load("GlobalConfig/Nothing"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CSV file is not assigned in the inspector."));
}

TEST_F(TextTableTest, EffectPathsKeepTheFirstNameAndReportShortLines) {
    useDataFolder();
    writeResource("GlobalConfig/EffectPathConfig.csv",
                  "no,name,path\r\n1,Hit01,Effect/Hit01\r\n2,Hit01,Effect/Other\r\n3,Short\r\n4,Coin,Effect/Coin,extra\r\n");
    eng::LogCapture log;
    EffectPathDatabase db;
    db.RefreshDatabase();
    std::string path = "stale";
    EXPECT_TRUE(db.TryGetValue("Hit01", path));
    EXPECT_EQ(path, "Effect/Hit01");
    EXPECT_TRUE(db.TryGetValue("Coin", path));
    EXPECT_EQ(path, "Effect/Coin");
    // A failed lookup clears the output: path still holds "Effect/Coin" here and is empty
    // afterwards.
    EXPECT_FALSE(db.TryGetValue("Short", path));
    EXPECT_EQ(path, "");
    // Four rows less the repeated Hit01 and the short line leave two; the extra cell in the Coin
    // row does no harm.
    EXPECT_EQ(db.size(), 2u);
    // The repeated name is silent; the short line is not.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "EffectPathConfig数据错误->3");

    // A refresh starts from an empty map.
    writeResource("GlobalConfig/EffectPathConfig.csv", "no,name,path\r\n1,Spark,Effect/Spark\r\n");
    db.RefreshDatabase();
    EXPECT_FALSE(db.TryGetValue("Hit01", path));
    EXPECT_TRUE(db.TryGetValue("Spark", path));
}

TEST_F(TextTableTest, ShippedEffectPathsNameEveryPooledVisual) {
    // Opened before the refresh, so that a bad line in the shipped table fails the test.
    eng::LogCapture log;
    EffectPathDatabase db;
    db.RefreshDatabase();
    EXPECT_TRUE(log.entries().empty());
    for (const char* name : {"TeShuChuChang", "PropertyUp", "Tips_attack", "splash_coin_air", "HitInvincibleEffect"}) {
        std::string path;
        EXPECT_TRUE(db.TryGetValue(name, path)) << name;
        // Each of these visuals must have a path made of "Effect/" and its own name, so renaming
        // one means changing its row and this list together.
        EXPECT_EQ(path, std::string("Effect/") + name);
    }
}
