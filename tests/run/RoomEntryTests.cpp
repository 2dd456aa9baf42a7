#include "RunFlowFixture.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "core/event/GameEventType.h"
#include "core/input/ExternalInput.h"
#include "progression/story/GameStory.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"

#include <string>

namespace {
// Seconds from the moment the player may act in a room in which nothing may reach it while it
// stands at the entrance: a new player's time to see the room and answer what comes.
constexpr double kFirstMoments = 5.0;
// How long a new player reads the first battle's story lines.
constexpr double kStoryRead = 8.0;

class RoomEntryTest : public RunFlowFixture {
protected:
    // The hit points the player, standing still, loses in its first moments.
    float lostInFirstMoments() {
        const float hp = player()->m_property->Hp;
        float lowest = hp;
        for (double t = 0.0; t < kFirstMoments; t += 0.05) {
            frames(1, 0.05);
            if (player()) lowest = std::min(lowest, player()->m_property->Hp);
        }
        return hp - lowest;
    }
    // Every monster of the room falls as it comes, until its groups report the room cleared.
    bool clearRoom(RougeLikeRoom* room) {
        auto groups = room->object()->getComponentsInChildren<RougeRoomElement_MonsterGroup>(true);
        return runUntil(
            [&] {
                BattleTool::Instance().m_battle->ForeachAvatar([](Avatar* a) {
                    if (a->ObjectCamp() == Camp::Enemy && a->m_property->Hp > 0.f) a->m_property->ChangeHp(-a->m_property->Hp);
                });
                for (auto* g : groups)
                    if (!g->hadClear) return false;
                return true;
            },
            1200);
    }
};
} // namespace

// A new profile's first battle opens on its story, read as a new player reads it (the input off
// and the monsters' minds paused, as the story page holds them): the player comes out of it whole
// and nothing reaches it in its first moments (once the monsters that came during the story stood
// at the entrance and beat it as the story closed).
TEST_F(RoomEntryTest, TheFirstBattleStartsWithNoBlowInItsFirstMoments) {
    makeLauncher(false);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));
    ASSERT_TRUE(pages.called(std::string("open:") + GameStory::storyPageName));
    ExternalInput::Instance().enable = false;
    BattleTool::Instance().globalAIEnable = false;
    for (double t = 0.0; t < kStoryRead; t += 0.05) frames(1, 0.05);
    BattleTool::Instance().globalAIEnable = true;
    ExternalInput::Instance().enable = true;
    EXPECT_FLOAT_EQ(player()->m_property->Hp, static_cast<float>(player()->m_property->MaxHp));
    EXPECT_EQ(lostInFirstMoments(), 0.f);
}

// Goblin Woods room by room, each entered through its door as the map draws it: at every entry
// the player standing at the entrance takes no blow in its first moments.
TEST_F(RoomEntryTest, EveryRoomOfAMapIsEnteredWithNoBlowInItsFirstMoments) {
    makeLauncher(true);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{RoguelikePlayerRoom::RogueMapID});
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikePlayerRoom::RogueMapID); }, 800));
    RoguelikeMap* map = RoguelikeMap::current.get();
    const int rooms = map->m_config.mapRoomCount;
    for (int index = 1; index <= rooms; ++index) {
        RougeLikeRoom* room = map->currentRoom.get();
        ASSERT_TRUE(room);
        SCOPED_TRACE("room " + std::to_string(index) + " " + room->object()->name());
        EXPECT_EQ(lostInFirstMoments(), 0.f);
        if (index == rooms) break;
        ASSERT_TRUE(clearRoom(room));
        ASSERT_GE(room->alleywayList.size(), 2u);
        player()->m_property->ChangeHp(static_cast<float>(player()->m_property->MaxHp));
        room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomPassDoor, EventInfos{room->alleywayList[1]->m_RewardType});
        ASSERT_TRUE(runUntil([&] { return map->currentRoomIndex == index + 1; }, 100));
        frames(1, 0.05);
        ASSERT_TRUE(runUntil([&] { return settled(); }, 400));
    }
}
