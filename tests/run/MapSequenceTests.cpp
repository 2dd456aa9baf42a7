#include "RoomFixture.h"
#include "RunFlowFixture.h"

#include <algorithm>
#include <set>

namespace {
using RT = RewardType;

// A map of n rooms built in code: a first room, prototypes, rewards, one store and the boss
// room, each with three doors; the pages record what the map opens.
class MapSequenceTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        s_pages = &pages;
        GamePages::Install([] { return static_cast<GamePages*>(s_pages); });
        BattleTool::rng.seed(3);
        makePlayer({0.f, 0.f, 0.f});
        map->firstRoom = makeRoom("First", 3);
        map->bossRoom = makeRoom("Boss", 3);
        for (const char* name : {"ProtoA", "ProtoB", "ProtoC"}) map->mapProtoList.emplace_back(makeRoom(name, 3));
        for (const char* name : {"RewardA", "RewardB"}) map->mapReward.emplace_back(makeRoom(name, 3));
        map->mapStore.emplace_back(makeRoom("Store", 3));
        manager->m_battleEventGroup.AddEvent(BattleEventType::OnRoomTitleChange, EventCallBack([this](EventInfos& i) {
            if (auto* t = GetInfo<std::string>(i, 0)) titles.push_back(*t);
        }));
    }
    void TearDown() override {
        RoomFixture::TearDown();
        s_pages = nullptr;
    }
    // Starts a visit of n rooms and runs it until the first room is in play.
    void start(int n, int next = 0) {
        RLMapConfig row;
        row.id = 1001;
        row.mapName = "MapName_GoblinWoods";
        row.mapRoomCount = n;
        row.nextRoomid = next;
        bool ready = false;
        map->tasks().start(map->InitRoguelikeMap(row, [&ready] { ready = true; }));
        for (int i = 0; i < 10 && !ready; ++i) frames(1);
        ASSERT_TRUE(ready);
    }
    // Passes the current room's door of that kind (the first exit when none is given).
    void pass(RT kind) {
        RougeLikeRoom* room = map->currentRoom.get();
        ASSERT_TRUE(room);
        room->tasks().start(map->MoveNext(kind));
        frames(3);
    }
    static std::set<RT> kinds(const std::vector<RT>& list) { return {list.begin(), list.end()}; }
    std::string name() const { return map->currentRoom ? map->currentRoom->object()->name() : "none"; }

    FlowPages pages;
    std::vector<std::string> titles;
    static inline FlowPages* s_pages = nullptr;
};
} // namespace

// Two rooms: the first room's doors lead to the boss, whose doors end the map.
TEST_F(MapSequenceTest, TwoRoomsGoStraightToTheBoss) {
    start(2);
    EXPECT_EQ(name(), "First");
    EXPECT_EQ(map->firstRoom->m_rewardType, RT::buffReward01);
    EXPECT_EQ(map->firstRoom->nextRewardTypeList, (std::vector<RT>{RT::boss_reward}));
    EXPECT_TRUE(map->firstRoom->object()->activeSelf());
    EXPECT_EQ(titles.back(), LanguageConfig::instance().GetText("MapName_GoblinWoods") + "[1/2]");
    pass(RT::boss_reward);
    EXPECT_EQ(name(), "Boss");
    EXPECT_FALSE(map->firstRoom->object()->activeSelf());
    EXPECT_EQ(map->bossRoom->nextRewardTypeList, (std::vector<RT>{RT::buffReward01}));
    EXPECT_EQ(titles.back().substr(titles.back().size() - 5), "[2/2]");
}

// Three rooms: store, then boss.
TEST_F(MapSequenceTest, ThreeRoomsVisitTheStoreBeforeTheBoss) {
    start(3);
    EXPECT_EQ(map->firstRoom->nextRewardTypeList, (std::vector<RT>{RT::store_reward}));
    pass(RT::store_reward);
    EXPECT_EQ(name(), "Store");
    EXPECT_EQ(map->currentRoom->m_rewardType, RT::store_reward);
    EXPECT_EQ(map->currentRoom->nextRewardTypeList, (std::vector<RT>{RT::boss_reward}));
    pass(RT::boss_reward);
    EXPECT_EQ(name(), "Boss");
    EXPECT_EQ(map->currentRoomIndex, 3);
}

// Four or more rooms: the doors alternate between {hp, resource} and {the four blessings and
// the weapon}, drawn from the list of the kind, then the store and the boss.
TEST_F(MapSequenceTest, LongerMapsAlternateTheOfferedKinds) {
    for (int n : {4, 7}) {
        SCOPED_TRACE(n);
        start(n);
        const std::set<RT> small{RT::hp_reward, RT::resource_reward};
        const std::set<RT> large{RT::buffReward02, RT::buffReward03, RT::buffReward04, RT::weapon_reward};
        EXPECT_EQ(kinds(map->firstRoom->nextRewardTypeList), small);
        for (int k = 2; k <= n - 2; ++k) {
            const std::vector<RT> offered = map->currentRoom->nextRewardTypeList;
            ASSERT_FALSE(offered.empty());
            const RT chosen = offered.back();
            const std::vector<RougeLikeRoom*> behind = map->RoomsBehind(chosen);
            pass(chosen);
            ASSERT_EQ(map->currentRoomIndex, k);
            RougeLikeRoom* room = map->currentRoom.get();
            EXPECT_EQ(room->m_rewardType, chosen);
            const bool fromReward = chosen == RT::hp_reward;
            const auto& list = fromReward ? map->mapReward : map->mapProtoList;
            EXPECT_TRUE(std::any_of(list.begin(), list.end(), [room](auto& r) { return r.get() == room; })) << name();
            EXPECT_EQ(behind.size(), list.size());
            EXPECT_NE(std::find(behind.begin(), behind.end(), room), behind.end()) << "the door said where it leads";
            if (k == n - 2) EXPECT_EQ(room->nextRewardTypeList, (std::vector<RT>{RT::store_reward}));
            else EXPECT_EQ(kinds(room->nextRewardTypeList), small.count(chosen) ? large : small);
        }
        EXPECT_EQ(map->RoomsBehind(RT::store_reward), std::vector<RougeLikeRoom*>{map->mapStore.front().get()});
        pass(RT::store_reward);
        EXPECT_EQ(name(), "Store");
        EXPECT_EQ(map->RoomsBehind(RT::boss_reward), std::vector<RougeLikeRoom*>{map->bossRoom.get()});
        pass(RT::boss_reward);
        EXPECT_EQ(name(), "Boss");
        EXPECT_EQ(map->currentRoomIndex, n);
        EXPECT_TRUE(map->RoomsBehind(RT::buffReward01).empty()) << "the boss room's doors end the map";
        map->currentRoom->CloseRoom();
    }
}

// The same kind drawing the same room again moves that room to the front and draws anew;
// another kind in between never reorders.
TEST_F(MapSequenceTest, ARepeatedDrawReordersTheListAndDrawsAgain) {
    auto order = [this] {
        std::vector<std::string> out;
        for (auto& r : map->mapProtoList) out.push_back(r->object()->name());
        return out;
    };
    int reorders = 0;
    for (int i = 0; i < 300; ++i) {
        const auto before = order();
        const int last = map->lastIndex;
        const RT lastKind = map->lastRewardType;
        RougeLikeRoom* drawn = map->OpenRandomRoom(RT::buffReward03);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->m_rewardType, RT::buffReward03);
        EXPECT_EQ(map->mapProtoList[static_cast<size_t>(map->lastIndex)].get(), drawn);
        if (order() != before) {
            ++reorders;
            ASSERT_EQ(lastKind, RT::buffReward03);
            std::vector<std::string> expected = before;
            std::rotate(expected.begin(), expected.begin() + last, expected.begin() + last + 1);
            EXPECT_EQ(order(), expected) << "the room drawn last comes first";
        }
    }
    EXPECT_GT(reorders, 30);
    EXPECT_LT(reorders, 170);
    for (int i = 0; i < 100; ++i) {
        const auto before = order();
        map->OpenRandomRoom(i % 2 ? RT::buffReward02 : RT::weapon_reward);
        EXPECT_EQ(order(), before);
    }
    EXPECT_EQ(map->OpenRandomRoom(RT::boss_reward), map->bossRoom.get());
    EXPECT_EQ(map->lastRewardType, RT::buffReward02) << "the boss room is not a draw";
}

// The boss room's doors end the map: the won page when no map follows (the room closed at once,
// again by the page, and the map gone), else a request for the next map with the input off.
TEST_F(MapSequenceTest, TheBossDoorsEndTheMap) {
    start(2);
    pass(RT::boss_reward);
    RougeLikeRoom* boss = map->currentRoom.get();
    pass(RT::buffReward01);
    EXPECT_TRUE(pages.called("gameover:pass"));
    EXPECT_FALSE(boss->object()->activeSelf());
    eng::Ref<RoguelikeMap> ref(map);
    ASSERT_TRUE(pages.gameOverClose);
    pages.gameOverClose();
    frames(1);
    EXPECT_FALSE(ref) << "the page's close takes the map";
}

TEST_F(MapSequenceTest, ANextMapIsAskedFor) {
    std::vector<int> asked;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::AskEnterBattleMap, EventCallBack([&](EventInfos& i) {
        if (auto* id = GetInfo<int>(i, 0)) asked.push_back(*id);
    }));
    start(2, 1100);
    pass(RT::boss_reward);
    ExternalInput::Instance().enable = true;
    pass(RT::buffReward01);
    EXPECT_EQ(asked, (std::vector<int>{1100}));
    EXPECT_FALSE(ExternalInput::Instance().enable);
    EXPECT_FALSE(pages.called("gameover:pass"));
}

// The per-room factors follow the room index and keep their last entry past the list's end.
TEST_F(MapSequenceTest, RoomFactorsFollowTheRoomIndex) {
    map->m_config.mapFloorStandardHPFactor = {1.f, 1.5f};
    map->m_config.mapFloorStandardAttackFactor = {};
    for (auto [k, hp] : {std::pair{1, 1.f}, {2, 1.5f}, {6, 1.5f}}) {
        map->currentRoomIndex = k;
        EXPECT_FLOAT_EQ(map->curStandardHPFactor(), hp) << k;
        EXPECT_FLOAT_EQ(map->curStandardAttackFactor(), 1.f) << k;
    }
    int protos = 0;
    map->ForeachProto([&protos](RougeLikeRoom*) { ++protos; });
    EXPECT_EQ(protos, 3);
}
