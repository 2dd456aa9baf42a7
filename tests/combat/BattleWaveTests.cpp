/*
 * Checks the table that turns a battle group and a wave number into a list of monster templates. A
 * group holds a list of monster ids and a text of waves; each wave picks entries of that list by
 * position, and the avatar database turns the ids into templates. The fixture writes small tables
 * and a database of three avatars, while the last test reads the game's own data. Tables are
 * cached, so a test that rewrites one must clear the cache before asking for it again.
 */
#include "combat/battle/BattleWaveGroupConfig.h"
#include "combat/config/AvatarConfig.h"
#include "combat/config/AvatarDataBase.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {
class BattleWaveTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useDataFolder();
        writeResource("Avatars/A.json", R"({"type": "AvatarConfig"})");
        writeResource("Avatars/B.json", R"({"type": "AvatarConfig"})");
        writeResource("Avatars/C.json", R"({"type": "AvatarConfig"})");
        // Templates are referred to by resource path without the extension: Avatars/A is the
        // A.json written above.
        writeResource("Avatar_Database/LowpolyAvatarDataBase.json",
                      R"({"type": "AvatarDataBase", "m_AvatarDatabase": [
                          {"avatarID": 101, "m_AvatarConfig": "Avatars/A"},
                          {"avatarID": 102, "m_AvatarConfig": "Avatars/B"},
                          {"avatarID": 103, "m_AvatarConfig": "Avatars/C"}]})");
    }
    // Takes entries already joined by commas; an empty text gives a valid table with no groups.
    void writeTable(const std::string& list) {
        writeResource("BattleWaveGroupConfig.json",
                      R"({"type": "BattleWaveGroupConfig", "BattleWaveConfigList": [)" + list + "]}");
    }
    // Ids are separated by +. In waves, a dash ends a wave and + separates positions in the id
    // list, counted from 0.
    static std::string group(int id, const char* ids, const char* waves) {
        return "{\"m_BattleWaveID\": " + std::to_string(id) + ", \"monsterIDList\": \"" + ids +
               "\", \"waveAndCount\": \"" + waves + "\"}";
    }
    std::shared_ptr<AvatarConfig> avatar(int id) { return AvatarDataBase::Instance()->GetAvatarConfig(id); }
};
} // namespace

TEST_F(BattleWaveTest, WavesSplitOnDashesAndIndexTheIdList) {
    // In group 1 the wave 0+0 takes the first id twice, giving 101 and 101, and 1+2 gives 102 and
    // 103. The second wave of group 3, 0+1+0, gives 101, 103, 101.
    writeTable(group(1, "101+102+103", "0+0-1+2") + "," + group(2, "101", "") + "," + group(3, "101+103", "1-0+1+0"));
    auto table = BattleWaveGroupConfig::Instance();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetWaveCount(1), 2);
    EXPECT_EQ(table->GetWaveCount(2), 1); // an empty text is one wave
    EXPECT_EQ(table->GetWaveCount(99), 0);

    struct Case {
        int id, wave;
        bool found;
        std::vector<int> monsters;
    };
    const std::vector<Case> cases = {
        {1, 0, true, {101, 101}},
        {1, 1, true, {102, 103}},
        {1, 2, false, {}},
        {1, -1, false, {}},
        {2, 0, true, {}},
        {3, 1, true, {101, 103, 101}},
        {99, 0, false, {}},
    };
    for (const auto& c : cases) {
        // The null entry must disappear even when the wave is not found, since those cases expect
        // an empty list.
        std::vector<std::shared_ptr<AvatarConfig>> list{nullptr}; // always replaced
        EXPECT_EQ(table->GetWaveInfo(c.id, c.wave, list), c.found) << c.id << "/" << c.wave;
        std::vector<std::shared_ptr<AvatarConfig>> expected;
        for (int m : c.monsters) expected.push_back(avatar(m));
        // Compares pointers, so this relies on the database returning the same template object
        // each time an id is asked for.
        EXPECT_EQ(list, expected) << c.id << "/" << c.wave;
    }
}

TEST_F(BattleWaveTest, BadPiecesAreLoggedAndSkippedAndUnknownIdsGiveEmptyEntries) {
    // The bad id keeps its position in the list: index 1 meets x and is skipped, and index 2 still
    // reaches 999, which adds a null entry. That leaves just three bad indices.
    writeTable(group(1, "101+x+999", "0+1+2+7+q+"));
    eng::LogCapture log;
    std::vector<std::shared_ptr<AvatarConfig>> list;
    ASSERT_TRUE(BattleWaveGroupConfig::Instance()->GetWaveInfo(1, 0, list));
    // 101, then the bad id "x" skipped, then 999 without a template; 7, q and "" are no indices.
    EXPECT_EQ(list, (std::vector<std::shared_ptr<AvatarConfig>>{avatar(101), nullptr}));
    EXPECT_TRUE(log.contains("1-0-monsterIDList-->101+x+999--GetWaveInfo-->0+1+2+7+q+"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "bad monster id \"x\""));
    EXPECT_EQ(log.count("bad monster index"), 3u);
}

TEST_F(BattleWaveTest, RepeatedIdsAreLoggedAndTheLaterEntryWins) {
    writeTable(group(5, "101", "0") + "," + group(6, "102", "0") + "," + group(5, "103", "0-0"));
    eng::LogCapture log;
    auto table = BattleWaveGroupConfig::Instance();
    EXPECT_TRUE(log.contains("注意，有重复的战斗波次ID：5"));
    // The lookup by id holds the later entry, whose 0-0 makes two waves. TryGetConfig searches the
    // list from the front instead, so for the same id it returns the earlier entry.
    EXPECT_EQ(table->GetWaveCount(5), 2);
    EXPECT_TRUE(table->IfSameKey());
    ASSERT_TRUE(table->TryGetConfig(5));
    EXPECT_EQ(table->TryGetConfig(5)->monsterIDList, "101"); // the first in the list
    EXPECT_EQ(table->TryGetConfig(7), nullptr);

    // The test lets go of its own table and then clears the cache, so that the next Instance()
    // reads the file just written.
    table.reset();
    writeTable(group(5, "101", "0"));
    eng::Resources::clearCache();
    EXPECT_FALSE(BattleWaveGroupConfig::Instance()->IfSameKey());
    writeTable("");
    eng::Resources::clearCache();
    EXPECT_FALSE(BattleWaveGroupConfig::Instance()->IfSameKey());
}

TEST_F(BattleWaveTest, AMissingTableHasNoWavesAndIsTriedAgain) {
    eng::LogCapture log;
    auto table = BattleWaveGroupConfig::Instance();
    // A table that can't be loaded still yields a usable, empty object, so callers get zero waves
    // and false instead of a null pointer. The failure shows only in the log.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetWaveCount(1), 0);
    std::vector<std::shared_ptr<AvatarConfig>> list;
    EXPECT_FALSE(table->GetWaveInfo(1, 0, list));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "BattleWaveGroupConfig"));

    writeTable(group(1, "101", "0"));
    // With the cache cleared, the next call looks for the file again and finds the one that now
    // exists.
    eng::Resources::clearCache();
    EXPECT_EQ(BattleWaveGroupConfig::Instance()->GetWaveCount(1), 1);
}

// The game's own assets.
using BattleWaveContentTest = testing_support::EngineFixture;

TEST_F(BattleWaveContentTest, EveryGroupOfTheGameTableSpawnsMonstersThatHaveTemplates) {
    auto table = BattleWaveGroupConfig::Instance();
    EXPECT_FALSE(table->IfSameKey());
    // Guards the loop below, which would pass without checking anything if the table were empty.
    EXPECT_GE(table->runTimeDic.size(), 3u);
    for (const auto& [id, group] : table->runTimeDic) {
        const int waves = table->GetWaveCount(id);
        for (int w = 0; w < waves; ++w) {
            std::vector<std::shared_ptr<AvatarConfig>> list;
            // A new capture for each wave, so a logged message can be tied to the group id printed
            // with the failure.
            eng::LogCapture log;
            EXPECT_TRUE(table->GetWaveInfo(id, w, list));
            EXPECT_FALSE(list.empty()) << id << "/" << w;
            // A null entry would mean an id without a template, which GetWaveInfo does not report
            // through its return value.
            for (const auto& m : list) EXPECT_TRUE(m) << id << "/" << w;
            EXPECT_FALSE(log.contains(eng::LogLevel::Error, "bad monster")) << id;
        }
    }
}
