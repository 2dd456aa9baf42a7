#include "RunFlowFixture.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "core/event/GameEventType.h"
#include "core/input/ExternalInput.h"
#include "engine/app/App.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Resources.h"
#include "progression/story/GameStory.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameStory.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// Seconds from the moment the player may act in a room in which nothing may reach it while it
// stands at the entrance: a new player's time to see the room and answer what comes.
constexpr double kFirstMoments = 5.0;
// How long a new player reads a line of the first battle's story, once it is typed out.
constexpr double kLineRead = 2.5;

class RoomEntryTest : public RunFlowFixture {
protected:
    using RunFlowFixture::RunFlowFixture;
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
    // From the launcher's start to the player standing in Goblin Woods' first room (none when it
    // never got there).
    RoguelikeMap* enterWoods() {
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
        if (!runUntil([&] { return inHomeRoom(); })) return nullptr;
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap,
                                                         EventInfos{RoguelikePlayerRoom::RogueMapID});
        if (!runUntil([&] { return inMap(RoguelikePlayerRoom::RogueMapID); }, 800)) return nullptr;
        return RoguelikeMap::current.get();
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

// Goblin Woods drawn in a hidden window by the game's renderer, its frames as slow as those of
// a software-drawn window (five a second).
class RoomChangeOnScreenTest : public RoomEntryTest {
protected:
    static constexpr double kSlowFrame = 0.2;
    RoomChangeOnScreenTest() : RoomEntryTest({.sound = false, .drawing = true, .ui = false}) {}
    void SetUp() override {
        // The window first: the engine's systems start on it.
        app = std::make_unique<eng::App>();
        eng::AppConfig cfg;
        cfg.hidden = true;
        cfg.width = 192;
        cfg.height = 108;
        ASSERT_TRUE(app->init(cfg));
        RoomEntryTest::SetUp();
        auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer");
        ASSERT_TRUE(features);
        ASSERT_GT(features->addTo(*eng::Renderer::instance()), 0);
    }
    void TearDown() override {
        // Components and GPU objects go while the context still lives.
        RoomEntryTest::TearDown();
        app.reset();
    }
    // The share of the last frame's pixels that the commonest colour fills: with no room in
    // play the camera sees its clear colour alone (and the fairy), nearly the whole window.
    static double commonestColourShare() {
        const eng::Image shot = eng::Renderer::instance()->readScreen();
        std::unordered_map<uint32_t, int> counts;
        int most = 0;
        for (const glm::u8vec4& p : shot.pixels()) {
            // Four bits a channel: the dither of the fog and the shading noise fall together.
            const uint32_t key = (uint32_t{p.r} >> 4) << 8 | (uint32_t{p.g} >> 4) << 4 | (uint32_t{p.b} >> 4);
            most = std::max(most, ++counts[key]);
        }
        return shot.pixels().empty() ? 1.0 : static_cast<double>(most) / static_cast<double>(shot.pixels().size());
    }
    std::unique_ptr<eng::App> app;
};
} // namespace

// A new profile's first battle opens on its story, read on the shipped dialogue page as a new
// player reads it, line by line: the page holds the monsters while it is up, so the player comes
// out of it whole, and nothing reaches it in its first moments (once the monsters that came
// during the story stood at the entrance and beat it as the story closed).
TEST_F(RoomEntryTest, TheFirstBattleStartsWithNoBlowInItsFirstMoments) {
    makeLauncher(false);
    UIManager* ui = UIManager::Create();
    pages.storyPages = ui;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    UI_GameStory* story = nullptr;
    ASSERT_TRUE(runUntil([&] {
        auto it = ui->uiPageDic.find(GameStory::storyPageName);
        story = it == ui->uiPageDic.end() ? nullptr : dynamic_cast<UI_GameStory*>(it->second.get());
        return story && story->object()->activeSelf();
    }));
    ASSERT_TRUE(RoguelikeMap::current && RoguelikeMap::current->m_config.id == RoguelikeLauncher::FirstBattleMapID);
    ASSERT_TRUE(story->m_event);
    EXPECT_EQ(story->m_event->eventKey, "GameStory_FirstEnterGame");
    const size_t lines = story->m_event->WorldsArray().size();
    ASSERT_GE(lines, 2u);
    double lineUp = 0.0;
    for (int i = 0; i < 1200 && story->object()->activeSelf(); ++i) {
        frames(1, 0.05);
        lineUp = story->passable ? lineUp + 0.05 : 0.0;
        if (lineUp >= kLineRead) story->MoveNextWords();
    }
    ASSERT_FALSE(story->object()->activeSelf()) << "every line read, the page closes";
    EXPECT_TRUE(BattleTool::Instance().globalAIEnable);
    EXPECT_TRUE(ExternalInput::Instance().enable);
    EXPECT_FLOAT_EQ(player()->m_property->Hp, static_cast<float>(player()->m_property->MaxHp));
    EXPECT_EQ(lostInFirstMoments(), 0.f);
}

// Goblin Woods room by room, each entered through its door as the map draws it: at every entry
// the player standing at the entrance takes no blow in its first moments.
TEST_F(RoomEntryTest, EveryRoomOfAMapIsEnteredWithNoBlowInItsFirstMoments) {
    makeLauncher(true);
    RoguelikeMap* map = enterWoods();
    ASSERT_TRUE(map);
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

// The room a player walks into is on screen before its fight's clock runs: from the door on the
// battle stands still until a frame has shown the next room, so no portal opens and no monster
// walks while the player sees no room, however slow the frames between are. (The door's own
// frame shows neither room: the old one closes at the door and the next comes in a frame later.)
TEST_F(RoomChangeOnScreenTest, TheNextRoomIsOnScreenBeforeItsFightsClockRuns) {
    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
    eng::Object* start = eng::Templates::instantiate("Scenes/Start");
    ASSERT_TRUE(start);
    launcher = start->getComponent<RoguelikeLauncher>();
    ASSERT_TRUE(launcher);
    RoguelikeMap* map = enterWoods();
    ASSERT_TRUE(map);
    RougeLikeRoom* first = map->currentRoom.get();
    ASSERT_TRUE(clearRoom(first));
    frames(2, kSlowFrame);
    ASSERT_LT(commonestColourShare(), 0.5) << "a room fills the window";

    // The player walks into an exit, open once the box is.
    first->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
    RougeRoomElement_Pass* exit = first->alleywayList.at(1).get();
    auto* trigger = exit->object()->getComponent<eng::BoxCollider>();
    ASSERT_TRUE(trigger);
    player()->setPosition(exit->transform().transformPoint(trigger->center()) - glm::vec3(0.f, 1.f, 0.f));
    ASSERT_TRUE(runUntil([&] { return map->currentRoomIndex == 2; }, 4));
    RougeLikeRoom* next = map->currentRoom.get();
    ASSERT_NE(next, first);
    const int atDoor = frame();
    auto fightUntouched = [&] {
        SCOPED_TRACE(next->object()->name());
        EXPECT_EQ(frame(), atDoor) << "no battle time has passed since the door";
        BattleTool::Instance().m_battle->ForeachAvatar([](Avatar* a) {
            if (a->ObjectCamp() == Camp::Enemy && !a->ifDead()) ADD_FAILURE() << a->c_Name << " is out";
        });
        for (auto* group : next->object()->getComponentsInChildren<RougeRoomElement_MonsterGroup>(true))
            EXPECT_EQ(group->monsterIndex, -1) << "no portal has opened";
    };
    // The door's frame, then the frames until one shows the next room.
    EXPECT_GT(commonestColourShare(), 0.9) << "the door's frame shows no room";
    fightUntouched();
    int shownAfter = 0;
    while (shownAfter < 3 && !(next->object()->activeInHierarchy() && commonestColourShare() < 0.5)) {
        frames(1, kSlowFrame);
        ++shownAfter;
        fightUntouched();
    }
    EXPECT_EQ(shownAfter, 1) << "the next room is drawn in the frame after the door's";
    EXPECT_FALSE(first->object()->activeInHierarchy());
    // The battle steps of the frame after would count the time of the frame that drew the room.
    frames(1, kSlowFrame);
    fightUntouched();
    // Then the fight's clock runs, from a moment the room was on screen.
    frames(1, kSlowFrame);
    EXPECT_GT(frame(), atDoor);
    EXPECT_TRUE(runUntil([&] { return settled(); }, 100));
}
