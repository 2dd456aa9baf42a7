/*
 * Feeds the run's map table with CSV text and checks what comes out: rows parsed into
 * mapConfigDic, lookups, the cell parsers, the draw of a room's monsters and the preloading of
 * their avatars. Text goes in through ReadTable, or through InitMapConfig from the data folder,
 * and rows come back by id. The table is a singleton shared by the tests, so the fixture empties
 * it afterwards. The weight and count tests skip the table and fill an RLMapConfig by hand.
 */
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleTool.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/task/Task.h"
#include "run/map/RougeLikeMapConfig.h"
#include "support/EngineFixture.h"

#include <map>
#include <set>
#include <string>

namespace {
class MapTableTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The singleton outlives the test, so rows left here would make a later HasMap or size
        // check pass or fail by accident.
        RougeLikeMapConfig::instance().mapConfigDic.clear();
        EngineFixture::TearDown();
    }
};

const char* kHeader = "id,name,path,rooms,counts,hp,atk,monsters,bosses,gold,soul,next,waves\r\n";

// One valid line of thirteen cells, with the id worked into name and path so that rows can be told
// apart. "+" separates list entries and "-" the pieces of one entry: "2001-10-0" is monster 2001
// with weight 10 in the first room and 0 in the boss room.
std::string row(const std::string& id, const std::string& monsters = "2001-10-0+2002-0-10",
                const std::string& gold = "5-9") {
    return id + ",Name" + id + ",Maps/M" + id + ",5,2+3,1+1.5,1.25,"  + monsters + ",3001+3002," + gold +
           ",10-20,0,2001+2002-2003\r\n";
}

// Fills only the fields the room draw needs. ids and weights run in parallel: weights[i] belongs
// to ids[i], x for the first room and y for the last.
RLMapConfig rowWith(int rooms, std::vector<int> ids, std::vector<glm::ivec2> weights) {
    RLMapConfig c;
    c.mapRoomCount = rooms;
    c.mapMonsterIDList = std::move(ids);
    c.monsterWeight = std::move(weights);
    return c;
}

// How often each id comes out of n picks in room k.
std::map<int, int> picks(const RLMapConfig& c, int room, int n = 400) {
    // An id that is not drawn gets no key, so comparing with a map of one entry also proves that
    // the other ids stayed away.
    std::map<int, int> out;
    for (int i = 0; i < n; ++i) ++out[RougeLikeMapConfig::PickRoomMonster(c, room)];
    return out;
}
} // namespace

TEST_F(MapTableTest, ReadsRowsColumnByColumn) {
    auto& table = RougeLikeMapConfig::instance();
    table.ReadTable(std::string(kHeader) + row("7", "2001-10-0+2002-0-10", "5-9-12"));
    ASSERT_TRUE(table.HasMap(7));
    RLMapConfig r = table.GetRougeLikeMapConfig(7);
    EXPECT_EQ(r.mapName, "Name7");
    EXPECT_EQ(r.mapPrefabPath, "Maps/M7");
    EXPECT_EQ(r.mapRoomCount, 5);
    EXPECT_EQ(r.monsterCountArray, (std::vector<int>{2, 3}));
    // 1, 1.5 and 1.25 have exact binary forms, so the float lists can be compared with plain
    // equality.
    EXPECT_EQ(r.mapFloorStandardHPFactor, (std::vector<float>{1.f, 1.5f}));
    EXPECT_EQ(r.mapFloorStandardAttackFactor, (std::vector<float>{1.25f}));
    EXPECT_EQ(r.mapMonsterIDList, (std::vector<int>{2001, 2002}));
    EXPECT_EQ(r.monsterWeight, (std::vector<glm::ivec2>{{10, 0}, {0, 10}}));
    EXPECT_EQ(r.bossList, (std::vector<int>{3001, 3002}));
    EXPECT_EQ(r.goldCoinRange, glm::ivec2(5, 9)); // a third piece is ignored
    EXPECT_EQ(r.soulStoneRange, glm::ivec2(10, 20));
    EXPECT_EQ(r.nextRoomid, 0);
    // The waves cell stays text in the row; it is split only when ParseBossMonster or
    // ParseBossRoomMonster is called.
    EXPECT_EQ(r.bossRoomMonsterIDList, "2001+2002-2003");
    // The result is one flat list, boss first and then the minions wave by wave. Of the cell
    // "3001+3002" only 3001 appears.
    EXPECT_EQ(RougeLikeMapConfig::ParseBossMonster(r), (std::vector<int>{3001, 2001, 2002, 2003}));
}

TEST_F(MapTableTest, SkipsBadLinesAndRepeatedIds) {
    std::string text = std::string(kHeader) + row("1") +  // line 1
                       "2,short,row\r\n" +                  // line 2: fewer than 13 cells
                       row("3", "3001-10") +                // line 3: monster entry of two pieces
                       row("4", "2001-x-1") +               // line 4: no number
                       row("5", "2001-1-1", "-9") +         // line 5: empty number piece
                       row("1", "2003-1-1") +               // line 6: repeated id
                       row("6") +                           // line 7
                       "8,n,p,5,2,1,1,2001-1-1,3001,1-2,1-2,0\r\n" + // line 8: twelve cells
                       "9,n,p,1,2,1,1,2001-1-1,3001,1-2,1-2,0,\r\n";  // line 9: one room

    eng::LogCapture log;
    auto& table = RougeLikeMapConfig::instance();
    table.ReadTable(text);
    std::set<int> ids;
    for (auto& [id, r] : table.mapConfigDic) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int>{1, 6}));
    EXPECT_EQ(table.GetRougeLikeMapConfig(1).mapMonsterIDList.front(), 2001); // the first row stays
    for (int bad : {2, 3, 4, 5, 8}) EXPECT_TRUE(log.contains(eng::LogLevel::Error, "MapConfig数据错误->" + std::to_string(bad))) << bad;
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "RougeLikeMapConfig have same item->1"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "RougeLikeMapConfig map with fewer than 2 rooms->9"));
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, "数据错误->6"));
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, "数据错误->7"));
}

TEST_F(MapTableTest, LineEndsDecideWhatIsRead) {
    auto& table = RougeLikeMapConfig::instance();
    // Bare "\n": the whole text is one line, the header.
    std::string lf = std::string(kHeader) + row("1");
    // Erases one character of each pair, the "\r", and leaves the "\n". The search ends once no
    // pair is left.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    table.ReadTable(lf);
    EXPECT_TRUE(table.mapConfigDic.empty());
    // A last row without its line break is still read (the shared table rule).
    std::string open = std::string(kHeader) + row("1") + row("2");
    // Cuts the final "\r\n", two characters, from the last row.
    open.resize(open.size() - 2);
    table.ReadTable(open);
    EXPECT_EQ(table.mapConfigDic.size(), 2u);
    // Every read starts afresh.
    table.ReadTable(std::string(kHeader) + row("9"));
    // Rows 1 and 2 of the read before are gone; had they been kept, the size would be 3.
    EXPECT_EQ(table.mapConfigDic.size(), 1u);
    EXPECT_TRUE(table.HasMap(9));
}

// An unknown id yields a default row and an error line rather than a failure, so callers can
// recognise it by id 0 or by a room count of 0.
TEST_F(MapTableTest, UnknownIdGivesAZeroRow) {
    eng::LogCapture log;
    RLMapConfig r = RougeLikeMapConfig::instance().GetRougeLikeMapConfig(4242);
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.mapRoomCount, 0);
    EXPECT_TRUE(r.mapPrefabPath.empty());
    EXPECT_TRUE(r.bossList.empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "There innot mapID->4242"));
}

TEST_F(MapTableTest, ParsesCellSyntaxes) {
    EXPECT_EQ(RougeLikeMapConfig::ParseIntRangeInfo("5-9"), glm::ivec2(5, 9));
    EXPECT_EQ(RougeLikeMapConfig::ParseIntRangeInfo("5"), std::nullopt);
    // In a "+" list the minus is a sign, so -2 is read as a number. In a range such as "5-9" the
    // same character is the separator.
    EXPECT_EQ(RougeLikeMapConfig::ParseStringToArray("1+-2+3"), (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(RougeLikeMapConfig::ParseStringToArray(""), std::nullopt);
    // The trailing "+" leaves an empty last piece, and one bad piece refuses the whole list.
    EXPECT_EQ(RougeLikeMapConfig::ParseStringToArray("1+"), std::nullopt);
    EXPECT_EQ(RougeLikeMapConfig::ParseStringToFloatArray("0.5+2"), (std::vector<float>{0.5f, 2.f}));
    EXPECT_EQ(RougeLikeMapConfig::ParseFloat("1,5"), std::nullopt);
    // Digits followed by letters are refused; the leading 12 is not taken on its own.
    EXPECT_EQ(RougeLikeMapConfig::ParseInt("12abc"), std::nullopt);
    using Waves = std::vector<std::vector<int>>;
    // "-" starts a new wave and "+" joins ids within one, so this cell holds a wave of two and a
    // wave of one.
    EXPECT_EQ(RougeLikeMapConfig::ParseBossRoomMonster("2001+2002-2003"), (Waves{{2001, 2002}, {2003}}));
    EXPECT_EQ(RougeLikeMapConfig::ParseBossRoomMonster(""), Waves{});
    eng::LogCapture log;
    // More lenient than ParseStringToArray: a bad id is logged and left out, while its wave and
    // the later ones stay.
    EXPECT_EQ(RougeLikeMapConfig::ParseBossRoomMonster("2001+x-2003"), (Waves{{2001}, {2003}}));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "boss wave id is no number->2001+x-2003"));
}

TEST_F(MapTableTest, WeightsBlendFromTheFirstRoomToTheBossRoom) {
    // A fixed seed makes the counts below the same on each run.
    BattleTool::rng.seed(11);
    RLMapConfig c = rowWith(5, {3001, 3002}, {{10, 0}, {0, 10}});
    // Room 1 uses the x weights 10 and 0, so r in 1..9 is below 10 each time and 3001 is picked.
    // Room 5 uses the y weights 0 and 10, which turns it round.
    EXPECT_EQ(picks(c, 1), (std::map<int, int>{{3001, 400}}));
    EXPECT_EQ(picks(c, 5), (std::map<int, int>{{3002, 400}}));
    auto middle = picks(c, 3); // weights 5 and 5: r in 1..9, 3001 for r < 5
    // Four of the nine values of r give 3001 and five give 3002, about 178 and 222 of 400 picks.
    // The bounds lie well below both.
    EXPECT_GT(middle[3001], 120);
    EXPECT_GT(middle[3002], 160);
    // r never takes 0: with weights 1 and 1 the first monster never comes.
    EXPECT_EQ(picks(rowWith(2, {1, 2}, {{1, 1}, {1, 1}}), 1), (std::map<int, int>{{2, 400}}));
    // Halves round to even: weights 2.5 -> 2 and 2.5 -> 2 in room 2 of 3.
    EXPECT_EQ(picks(rowWith(3, {1, 2}, {{5, 0}, {0, 5}}), 2).size(), 2u);
    // No weight at all falls back to the first id; a map of one room uses the first weights.
    EXPECT_EQ(picks(rowWith(4, {7, 8}, {{0, 0}, {0, 0}}), 2), (std::map<int, int>{{7, 400}}));
    // The x weights are 0 and 5, so 8 is drawn each time; the y weights 5 and 0 would have given
    // 7.
    EXPECT_EQ(picks(rowWith(1, {7, 8}, {{0, 5}, {5, 0}}), 1), (std::map<int, int>{{8, 400}}));
}

TEST_F(MapTableTest, ShortCountListsRepeatTheirLastEntry) {
    RLMapConfig c;
    c.mapRoomCount = 6;
    c.monsterCountArray = {2, 3};
    std::vector<int> counts;
    // Rooms count from 1: room 1 takes the entry 2, room 2 the entry 3, and rooms 3 to 6 lie past
    // the list's end.
    for (int k = 1; k <= 6; ++k) counts.push_back(RougeLikeMapConfig::RoomMonsterCount(c, k));
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 3, 3, 3, 3}));
}

TEST_F(MapTableTest, MissingTableCallsBackWithNoRows) {
    // A valid row is read first, so that its absence after the failed load shows the old rows were
    // dropped.
    RougeLikeMapConfig::instance().ReadTable("id,name\r\n5,MapName_Forest,TestMaps/Forest,4,3,1,1,9999-1-1,9998,5-9,10-20,0,\r\n");
    ASSERT_TRUE(RougeLikeMapConfig::instance().HasMap(5));
    useDataFolder();
    eng::LogCapture log;
    bool called = false;
    eng::TaskHost host;
    host.start(RougeLikeMapConfig::instance().InitMapConfig([&called] { called = true; }));
    // No frame runs between start and this check, so the callback has to come within the start
    // itself.
    EXPECT_TRUE(called) << "a map entry never waits for a table that is not there";
    EXPECT_FALSE(RougeLikeMapConfig::instance().HasMap(5)) << "rows of an earlier read are gone";
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "CSV file is not assigned in the inspector."));
}

TEST_F(MapTableTest, ShippedTableHasThePlayableMaps) {
    auto& table = RougeLikeMapConfig::instance();
    bool called = false;
    eng::TaskHost host;
    host.start(table.InitMapConfig([&called] { called = true; }));
    EXPECT_TRUE(called);
    // The avatar values live in a table of their own, which must be loaded before the monster ids
    // below can be looked up.
    GameAvatarValueConfig::instance().LoadTable();
    for (int id : {1000, 1001, 1100}) {
        ASSERT_TRUE(table.HasMap(id)) << id;
        RLMapConfig r = table.GetRougeLikeMapConfig(id);
        EXPECT_GE(r.mapRoomCount, 2) << id;
        EXPECT_FALSE(r.bossList.empty()) << id;
        EXPECT_FALSE(RougeLikeMapConfig::ParseBossRoomMonster(r.bossRoomMonsterIDList).empty()) << id;
        // nextRoomid is either 0 or the id of a map that is in the table too, so a run cannot be
        // sent to a missing row.
        EXPECT_TRUE(r.nextRoomid == 0 || table.HasMap(r.nextRoomid)) << id;
        EXPECT_LE(r.goldCoinRange.x, r.goldCoinRange.y) << id;
        const AvatarPropertyConfig* values = nullptr;
        for (int monster : r.mapMonsterIDList)
            EXPECT_TRUE(GameAvatarValueConfig::instance().TryGetAvatarPropertyConfig(monster, values)) << monster;
        for (int monster : RougeLikeMapConfig::ParseBossMonster(r))
            EXPECT_TRUE(GameAvatarValueConfig::instance().TryGetAvatarPropertyConfig(monster, values)) << monster;
    }
}

TEST_F(MapTableTest, PreloadingFillsTheAvatarCacheAndSkipsUnknownIds) {
    ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    auto& cache = ResourcesManager::instance();
    // The cache is shared, so it starts empty here; otherwise the sizes below would include
    // avatars of earlier work.
    cache.ClearAvatarPool();
    RLMapConfig r;
    r.mapMonsterIDList = {2001, 9999};
    r.bossList = {3001};
    r.bossRoomMonsterIDList = "2002-9998";
    eng::LogCapture log;
    bool done = false;
    // The preload waits between its steps, so it runs on the tasks of a live component, which
    // frames() carries on.
    auto* host = eng::Object::create("host")->addComponent<eng::Component>();
    host->tasks().start(RougeLikeMapConfig::PreloadMapMonter(r, [&done] { done = true; }));
    EXPECT_FALSE(done); // the boss and minions come a frame later
    // Only 2001 is in: 9999 has no values and is skipped without stopping the preload.
    EXPECT_EQ(cache.avatarTemplatePoolDic.size(), 1u);
    frames(2);
    EXPECT_TRUE(done);
    // 2001, then the boss 3001 and the minion 2002. The unknown 9998 adds nothing, and done is
    // still reported.
    EXPECT_EQ(cache.avatarTemplatePoolDic.size(), 3u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig donot have->9999"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "GameAvatarValueConfig donot have->9998"));
    cache.ClearAvatarPool();
}
