/*
 * Runs a map load from a table row to its callback. The fixture writes small templates into a
 * scene pack, then reads table rows whose paths name them, and each test starts LoadRougelikeMap
 * as a task of the battle manager and advances it with frames. The tests cover a map that starts,
 * ids that yield no map, and a map that never becomes ready. In each of these the callback still
 * has to run, since the caller waits on it.
 */
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/launcher/GameLauncher.h"
#include "core/PackFixture.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "run/map/RoguelikeMap.h"
#include "run/map/RougeLikeMapConfig.h"
#include "ui/page/UIManager.h"
#include "support/BattleSetup.h"

namespace {
// Stands in for the UI and keeps the percentages in the order they arrive, so a test can check
// both the values and their sequence.
struct LoadingPages : UIManager {
    std::vector<int> progress;
    void OpenSettingPage(bool, int) override {}
    void SetLoadingPageProcess(int percent) override { progress.push_back(percent); }

protected:
    void awake() override { Register(); }
};

// A map template in a scene pack of its own, and a battle manager to hold it.
class MapLoadTest : public testing_support::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        packs["scene_root/testmaps.u"] = {
            {"Forest.tpl", eng::AssetKind::Template, R"({"name": "Forest",
              "components": [{"type": "RoguelikeMap", "firstRoom": {"$ref": "Glade"}}],
              "children": [{"name": "Glade", "active": false,
                            "components": [{"type": "RougeLikeRoom", "alleywayList": ["Door0"]}],
                            "children": [{"name": "Door0", "components": [{"type": "RougeRoomElement_Pass"}]}]}]})"},
            {"Empty.tpl", eng::AssetKind::Template, R"({"name": "Empty"})"}};
        writePacks();
        manager = testing_support::makeManager();
        pages = eng::Object::create("UIRoot")->addComponent<LoadingPages>();
        GameAvatarValueConfig::instance().LoadTable();
        // The hp cell 1.5+2 is a list with one factor per room, while 9999-1-1 names a single
        // monster, which makes the random draw predictable.
        RougeLikeMapConfig::instance().ReadTable(
            "id,name,path,rooms,counts,hp,atk,monsters,bosses,gold,soul,next,waves\r\n"
            "5,MapName_Forest,TestMaps/Forest,4,3,1.5+2,1.25,9999-1-1,9998,5-9,10-20,0,\r\n"
            "6,MapName_None,TestMaps/Empty,4,3,1,1,9999-1-1,9998,5-9,10-20,0,\r\n");
    }
    BattleManager* manager = nullptr;
    LoadingPages* pages = nullptr;
};
} // namespace

TEST_F(MapLoadTest, LoadsTheTemplateStartsTheMapAndPreloads) {
    bool loaded = false;
    manager->tasks().start(RougeLikeMapConfig::instance().LoadRougelikeMap(5, [&loaded] { loaded = true; }));
    // Stops after 10 frames, so a load that never calls back fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 10 && !loaded; ++i) frames(1);
    ASSERT_TRUE(loaded);
    RoguelikeMap* map = RoguelikeMap::current.get();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->object()->parent(), manager->object());
    EXPECT_EQ(map->m_config.id, 5);
    EXPECT_EQ(map->mapRoomCount, 4);
    EXPECT_EQ(map->currentRoomIndex, 1);
    EXPECT_EQ(map->curRoomMonsterCount(), 3);
    EXPECT_EQ(map->GetRoomRandomMonsterID(), 9999);
    // The map stands at room 1, so the first entry of 1.5+2 applies.
    EXPECT_FLOAT_EQ(GlobalValuePropertyConfig::config().curStandardValueOfHpFactor, 1.5f);
    EXPECT_FLOAT_EQ(GlobalValuePropertyConfig::config().curStandardValueOfAttackFactor, 1.25f);
    EXPECT_EQ(pages->progress, (std::vector<int>{60, 80}));
}

TEST_F(MapLoadTest, NoMapCallsBackWithoutAMap) {
    eng::LogCapture log;
    int loaded = 0;
    // Row 6 finds its template, but that has no RoguelikeMap component; 77 has no row at all.
    for (int id : {6, 77}) manager->tasks().start(RougeLikeMapConfig::instance().LoadRougelikeMap(id, [&loaded] { ++loaded; }));
    frames(1);
    EXPECT_EQ(loaded, 2) << "the caller is not left waiting";
    EXPECT_FALSE(RoguelikeMap::current);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "map template missing->6->TestMaps/Empty"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "There innot mapID->77"));
    EXPECT_TRUE(pages->progress.empty());
}

TEST_F(MapLoadTest, AMapThatNeverFinishesIsTakenAwayAfterTheBound) {
    // A map whose first room names nothing: its start never calls back.
    packs["scene_root/testmaps.u"].push_back({"Roomless.tpl", eng::AssetKind::Template,
                                              R"({"name": "Roomless", "components": [{"type": "RoguelikeMap"}]})"});
    // SetUp has already written the packs, so the template added here needs a second write.
    writePacks();
    // Cells are taken by position: this header names two columns, yet the row fills the same
    // places as those in SetUp.
    RougeLikeMapConfig::instance().ReadTable("id,name\r\n7,MapName_None,TestMaps/Roomless,4,3,1,1,9999-1-1,9998,5-9,10-20,0,\r\n");
    eng::LogCapture log;
    bool loaded = false;
    manager->tasks().start(RougeLikeMapConfig::instance().LoadRougelikeMap(7, [&loaded] { loaded = true; }));
    // The map is already current at this point, though its callback is still outstanding.
    frames(2);
    EXPECT_TRUE(RoguelikeMap::current);
    EXPECT_FALSE(loaded);
    // Each frame counts as one second, so a bound of 30 s gives 32 frames, two past the limit.
    frames(static_cast<int>(GameLauncher::contentWaitSeconds) + 2, 1.0);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(RoguelikeMap::current) << "taken away";
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "RoguelikeMap: TestMaps/Roomless has no first room"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "the rooms of TestMaps/Roomless did not arrive within 30 s; the map is taken away"));
}
