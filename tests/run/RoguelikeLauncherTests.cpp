#include "RunFlowFixture.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "engine/base/Log.h"
#include "core/display/BattleDisplay.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "progression/story/GameStory.h"
#include "run/room/RoguelikeFirstBattleRoom.h"

#include <algorithm>

namespace {
template <typename T>
size_t listeners(const IEventGroup<T>& group, T e) {
    auto it = group.eventDic.find(e);
    return it == group.eventDic.end() ? 0u : it->second.size();
}

class RoguelikeLauncherTest : public RunFlowFixture {
protected:
    // The story triggers sent on the game bus, and the maps asked for.
    void listen() {
        auto& bus = BattleTool::Instance().m_GameEventGroup;
        bus.AddEvent(GameEventType::StoryEvent, EventCallBack([this](EventInfos& i) {
                         if (auto* s = GetInfo<std::string>(i, 0)) stories.push_back(*s);
                     }));
        bus.AddEvent(GameEventType::AskEnterBattleMap, EventCallBack([this](EventInfos& i) {
                         if (auto* id = GetInfo<int>(i, 0)) asked.push_back(*id);
                     }));
    }
    void startGame(bool firstBattleOver) {
        makeLauncher(firstBattleOver);
        listen();
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    }
    static bool near(glm::vec3 a, glm::vec3 b, float d = 0.3f) { return glm::distance(a, b) < d; }
    // Entering the exit's trigger with an avatar's agent.
    static void touchExit(eng::Object* exit, Avatar* who) {
        auto* agent = exit->getComponent<ColliderObjectAgent>();
        ASSERT_TRUE(agent);
        agent->m_eventGroup.Dispatch(CColliderGameEvent::TriggerEnter, EventInfos{who->agent()});
    }
    std::vector<std::string> stories;
    std::vector<int> asked;
};
} // namespace

// At creation: the requests are answered from then on, the language is read, the story listens,
// and only then the main page opens; nothing of a battle yet.
TEST_F(RoguelikeLauncherTest, StartUpEndsOnTheMainPage) {
    makeLauncher(true);
    frames(2, 0.05);
    auto& bus = BattleTool::Instance().m_GameEventGroup;
    for (auto e : {GameEventType::AskGameStart, GameEventType::AskEnterPlayerRoom, GameEventType::AskEnterBattleMap})
        EXPECT_EQ(listeners(bus, e), 1u) << static_cast<int>(e);
    EXPECT_EQ(listeners(bus, GameEventType::StoryEvent), 1u) << "the story listens";
    EXPECT_EQ(pages.calls, (std::vector<std::string>{"main"}));
    EXPECT_FALSE(launcher->m_manager);
    EXPECT_FALSE(RoguelikePlayerRoom::curRoguelikePlayerRoom);
}

// A new profile skips the home room: the first battle is map 1000, with the loading page counting
// in order, the player healed at the entrance, the tutorial hint once at the first kill.
TEST_F(RoguelikeLauncherTest, ANewProfileGoesToTheFirstBattle) {
    startGame(false);
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));
    EXPECT_FALSE(RoguelikePlayerRoom::curRoguelikePlayerRoom);
    EXPECT_EQ(pages.progress, (std::vector<int>{30, 60, 80, 99, 100}));
    EXPECT_EQ(stories, (std::vector<std::string>{"FirstEnterGame"}));
    EXPECT_TRUE(pages.called("open:UI_Guide"));
    EXPECT_FLOAT_EQ(player()->m_property->Hp, static_cast<float>(player()->m_property->MaxHp));
    EXPECT_TRUE(near(player()->position(), RoguelikeMap::current->beginPos(), 0.5f));

    auto& avatars = BattleTool::Instance().m_IEventGroup;
    avatars.Dispatch(AvatarBattleEventType::killOther);
    avatars.Dispatch(AvatarBattleEventType::killOther);
    EXPECT_EQ(std::count(pages.calls.begin(), pages.calls.end(), "settings:5"), 1);
}

// A known profile enters the home room: the player at its start, the dummy a second later at its
// spot, "BackToHome" once the display is back, and one death handler.
TEST_F(RoguelikeLauncherTest, AKnownProfileEntersTheHomeRoom) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    EXPECT_EQ(launcher->m_playerRoom.get(), room);
    EXPECT_TRUE(near(player()->position(), room->BeginPos(), 0.5f));
    EXPECT_TRUE(runUntil([&] { return bool(room->npcAvatar); }, 60));
    frames(2, 0.05);
    ASSERT_TRUE(room->npcAvatar);
    EXPECT_TRUE(near(room->npcAvatar->position(), room->npcPos->transform().position(), 0.5f));
    EXPECT_EQ(stories, (std::vector<std::string>{"BackToHome"}));
    EXPECT_TRUE(pages.progress.empty() || pages.progress == std::vector<int>{100});
    EXPECT_EQ(listeners(BattleTool::Instance().m_IEventGroup, AvatarBattleEventType::playerDead), 1u);
}

// The exits answer the player only; a second request while the entry runs is refused; the entry
// ends in the map with the home room gone.
TEST_F(RoguelikeLauncherTest, AnExitTakesThePlayerIntoItsMap) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(runUntil([&] { return bool(room->npcAvatar); }, 60));
    frames(2, 0.05);
    touchExit(room->exitDoor_Rogue.get(), room->npcAvatar.get());
    EXPECT_TRUE(asked.empty()) << "the dummy stays home";

    pages.progress.clear();
    eng::LogCapture log;
    touchExit(room->exitDoor_TheEndlessSea.get(), player());
    EXPECT_EQ(asked, (std::vector<int>{RoguelikePlayerRoom::TheEndlessSeaMapID}));
    EXPECT_FALSE(ExternalInput::Instance().enable);
    touchExit(room->exitDoor_Rogue.get(), player());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "an entry is running, 1001 refused"));

    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikePlayerRoom::TheEndlessSeaMapID); }));
    EXPECT_FALSE(RoguelikePlayerRoom::curRoguelikePlayerRoom);
    EXPECT_FALSE(launcher->m_playerRoom);
    // The closing area set 100 before the entry counted.
    EXPECT_EQ(pages.progress, (std::vector<int>{100, 30, 60, 80, 99, 100}));
}

// Death in a map: lock, fade, area close, loading page, scenes cleared and a fresh home room.
TEST_F(RoguelikeLauncherTest, DeathLeadsHome) {
    startGame(false);
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));
    eng::Ref<RoguelikeMap> map = RoguelikeMap::current;
    pages.calls.clear();
    player()->KillAvatar();
    frames(2, 0.05);
    EXPECT_TRUE(BattleTool::Instance().m_battle->ifLocked);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    EXPECT_FALSE(map) << "the map went";
    std::vector<std::string> order;
    for (const auto& c : pages.calls)
        if (c == "fadeout" || c == "closehud" || c == "mask:on") order.push_back(c);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"fadeout", "closehud", "mask:on"}));
    // The tutorial hint went with the first battle.
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::killOther);
    EXPECT_FALSE(pages.called("settings:5"));
}

// A map left without a death (the first battle won, by the game-over page's way home) leaves no
// avatar copies of its monsters at home.
TEST_F(RoguelikeLauncherTest, TheMapsAvatarCopiesGoWithItWhenTheWayHomeIsNotADeath) {
    startGame(false);
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));
    std::vector<eng::Ref<eng::Object>> copies;
    for (auto& [path, entry] : ResourcesManager::instance().avatarTemplatePoolDic)
        if (entry.copy) copies.push_back(entry.copy);
    ASSERT_FALSE(copies.empty());
    // What the game-over page's back button does.
    BattleTool::Instance().m_battle->ifLocked = true;
    eng::Object::destroy(RoguelikeMap::current->object());
    if (RoguelikeFirstBattleRoom* room = RoguelikeFirstBattleRoom::curRogueFirstBattleRoom.get()) eng::Object::destroy(room->object());
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    for (const auto& copy : copies) EXPECT_FALSE(copy) << "a copy of the first battle is still there";
}

// Death in the home room runs the same steps into a fresh home room.
TEST_F(RoguelikeLauncherTest, DeathAtHomeMakesAFreshHomeRoom) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    eng::Ref<RoguelikePlayerRoom> first = RoguelikePlayerRoom::curRoguelikePlayerRoom;
    player()->KillAvatar();
    ASSERT_TRUE(runUntil([&] { return inHomeRoom() && RoguelikePlayerRoom::curRoguelikePlayerRoom != first; }));
    EXPECT_FALSE(first);
    EXPECT_EQ(listeners(BattleTool::Instance().m_IEventGroup, AvatarBattleEventType::playerDead), 1u);
}

// Strays are put back: the dummy pushed away or fallen, the player fallen below the floor.
TEST_F(RoguelikeLauncherTest, TheHomeRoomPutsBackStrays) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(runUntil([&] { return bool(room->npcAvatar); }, 60));
    frames(2, 0.05);
    const glm::vec3 spot = room->npcPos->transform().position();
    room->npcAvatar->setPosition(spot + glm::vec3(21.f, 0.f, 0.f));
    frames(1, 0.05);
    EXPECT_TRUE(near(room->npcAvatar->position(), spot, 0.5f));
    room->npcAvatar->setPosition(spot + glm::vec3(1.f, -2.f, 0.f)); // below height 3
    frames(1, 0.05);
    EXPECT_TRUE(near(room->npcAvatar->position(), spot, 0.5f));

    player()->setPosition(glm::vec3(0.f, 1.f, 0.f));
    frames(1, 0.05);
    EXPECT_TRUE(near(player()->position(), room->BeginPos(), 0.5f));
    // A room without a place for the dummy still catches the player's fall.
    room->npcPos.reset();
    player()->setPosition(glm::vec3(0.f, 1.f, 0.f));
    frames(1, 0.05);
    EXPECT_TRUE(near(player()->position(), room->BeginPos(), 0.5f));
}

// The room's map picker takes no input once the room has left: hidden at once, gone at the
// frame's end.
TEST_F(RoguelikeLauncherTest, TheMapPickerGoesAtOnceWithTheRoom) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(room->mapPicker);
    eng::Ref<eng::Object> picker = room->mapPicker;
    picker->setActive(true);
    room->setEnabled(false);
    EXPECT_FALSE(picker->activeInHierarchy());
    frames(1, 0.05);
    EXPECT_FALSE(picker);
}

// The dummy's kill time runs from its first hit; a new dummy comes a second later.
TEST_F(RoguelikeLauncherTest, KillingTheDummyLogsTheTimeSinceItsFirstHit) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(runUntil([&] { return bool(room->npcAvatar); }, 60));
    frames(2, 0.05);
    eng::Ref<Avatar> dummy = room->npcAvatar;
    eng::LogCapture log;
    dummy->m_property->ChangeHp(-1.f);
    const int hitAt = BattleTool::Instance().currentFrame;
    EXPECT_EQ(room->beginHitNPCTime, hitAt);
    steps(10);
    dummy->KillAvatar();
    ASSERT_TRUE(runUntil([&] { return log.contains(eng::LogLevel::Error, "Kill NPC:"); }, 20));
    EXPECT_EQ(room->beginHitNPCTime, 0);
    EXPECT_TRUE(runUntil([&] { return room->npcAvatar && room->npcAvatar != dummy.get(); }, 80)) << "a new dummy";
}

// A home room entered while another still stands: the old one goes, and its late teardown
// leaves the new room current (with its dummy).
TEST_F(RoguelikeLauncherTest, AnOldHomeRoomGoingLateKeepsTheNewOneCurrent) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    eng::Ref<RoguelikePlayerRoom> old = RoguelikePlayerRoom::curRoguelikePlayerRoom;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom() && RoguelikePlayerRoom::curRoguelikePlayerRoom != old; }));
    frames(3, 0.05);
    EXPECT_FALSE(old);
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(room);
    EXPECT_TRUE(runUntil([&] { return bool(room->npcAvatar); }, 60)) << "the new room gets its dummy";
}

// The home room's title follows the language.
TEST_F(RoguelikeLauncherTest, TheHomeRoomTitleFollowsTheLanguage) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    std::vector<std::string> titles;
    BattleManager::instance->m_battleEventGroup.AddEvent(BattleEventType::OnRoomTitleChange, EventCallBack([&](EventInfos& i) {
        if (auto* t = GetInfo<std::string>(i, 0)) titles.push_back(*t);
    }));
    LanguageConfig& language = LanguageConfig::instance();
    const auto other = language.CurLanguage() == LanguageConfig::LanguageType::English ? LanguageConfig::LanguageType::Chinese
                                                                                       : LanguageConfig::LanguageType::English;
    language.ChangeLanguage(other);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles.front(), language.GetText("PlayerRoomName"));
}

namespace {
struct PromptDisplay : BattleDisplay {
    std::vector<std::string> texts;
    void AddTextInfo(eng::Object*, const std::string& info, TextInfoType, bool, float) override { texts.push_back(info); }
};
PromptDisplay* s_display = nullptr;
} // namespace

// Walking up to an exit names the map it leads to, for the player only.
TEST_F(RoguelikeLauncherTest, AnExitNamesItsMapAsThePlayerWalksUp) {
    PromptDisplay display;
    s_display = &display;
    BattleDisplay::Install([] { return static_cast<BattleDisplay*>(s_display); });
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    eng::Object* prompt = room->object()->findChild("ExitRogue/Prompt");
    ASSERT_TRUE(prompt);
    player()->setPosition(prompt->transform().position() - glm::vec3(0.f, 1.2f, 0.f));
    frames(3, 0.05);
    EXPECT_NE(std::find(display.texts.begin(), display.texts.end(), LanguageConfig::instance().GetText("MapName_GoblinWoods")),
              display.texts.end());
    EXPECT_FALSE(launcher->ifEnteringMap()) << "the prompt is not the exit";
    s_display = nullptr;
}

// A map that is gone by the time its loading ends: the entry ends (logged), the player goes
// home, and the next entry is answered.
TEST_F(RoguelikeLauncherTest, AMapGoneAfterLoadingEndsTheEntryAtHome) {
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    eng::LogCapture log;
    pages.progress.clear();
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap,
                                                     EventInfos{RoguelikePlayerRoom::RogueMapID});
    ASSERT_TRUE(runUntil([&] { return std::count(pages.progress.begin(), pages.progress.end(), 80) > 0; }));
    ASSERT_TRUE(RoguelikeMap::current);
    eng::Object::destroyImmediate(RoguelikeMap::current->object());
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "EnterBattleMap: map 1001 did not load; back home"));
    EXPECT_FALSE(launcher->ifEnteringMap());
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap,
                                                     EventInfos{RoguelikePlayerRoom::RogueMapID});
    EXPECT_TRUE(runUntil([&] { return inMap(RoguelikePlayerRoom::RogueMapID); }));
    EXPECT_FALSE(log.contains(eng::LogLevel::Error, "an entry is running"));
}

// A new player who fell in the first battle comes home to a start portal back into it; once
// the first battle is won the portal is gone. A second touch while the game starts starts
// nothing more.
TEST_F(RoguelikeLauncherTest, TheHomeRoomsStartPortalLeadsBackIntoTheFirstBattleUntilItIsWon) {
    startGame(false);
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));
    player()->KillAvatar();
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(room->firstBattlePortal);
    eng::Object* portal = room->firstBattlePortal.get();
    EXPECT_TRUE(portal->activeInHierarchy());
    auto* relay = portal->getComponent<ColliderObjectAgent>();
    ASSERT_TRUE(relay) << "the portal is a start portal";
    eng::LogCapture log;
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player()->agent()});
    relay->m_eventGroup.Dispatch(CColliderGameEvent::CollisionEnter, EventInfos{player()->agent()});
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "AskGameStart: the game is starting"));
    ASSERT_TRUE(runUntil([&] { return inMap(RoguelikeLauncher::FirstBattleMapID); }));

    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
    player()->KillAvatar();
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }));
    room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    ASSERT_TRUE(room->firstBattlePortal);
    EXPECT_FALSE(room->firstBattlePortal->activeInHierarchy());
}
