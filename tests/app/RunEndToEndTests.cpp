#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/GameFixture.h"
#include "devtools/playdriver/PlayDriver.h"
#include "core/graphic/GraphicSettingManager.h"
#include "engine/app/App.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Scene.h"
#include "core/event/GameEventType.h"
#include "world/grass/BoxGrassRender.h"
#include "world/terrain/GPURender.h"
#include "world/vt/RVT.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/dungeon/OmbrelDungeonFlow.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelLikeLauncher.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomDoor.h"
#include "run/dungeon/OmbrelRoomFloor.h"
#include "engine/gfx/Image.h"
#include "core/input/ExternalInput.h"
#include "run/element/GameElement_Store.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/interactive/RunItemLink.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/MapPickerStone.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "run/space/WalkableFloor.h"
#include "engine/gfx/Camera.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameOver.h"
#include "ui/page/UI_EventReceiver.h"
#include "ui/page/UI_Loading.h"
#include "ui/page/UI_MainPage.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <deque>
#include <map>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

namespace {
// The whole game in a hidden window, as app/main.cpp starts it: the start scene's launcher,
// the page manager and the render features; driven by injected clicks and keys. It may place
// the player, hurts monsters through their hit points and clicks through the pages. Set
// GAME_SHOW_WINDOW=1 to watch, GAME_SHOTS_DIR to keep screenshots and GAME_TEST_SEED to draw
// another run.
class RunEndToEndTest : public GameFixture, protected play::PlayDriver {
protected:
    // Small for speed; larger when pictures are kept.
    int kWidth = 320, kHeight = 180;
    RunEndToEndTest() : GameFixture({.sound = false, .drawing = true, .ui = true}) {}
    // The run is driven frame by frame as the driver runs it.
    using play::PlayDriver::frame;
    using play::PlayDriver::runUntil;
    void SetUp() override {
        if (std::getenv("GAME_SHOTS_DIR")) kWidth = 960, kHeight = 540;
        app = std::make_unique<eng::App>();
        eng::AppConfig cfg;
        cfg.hidden = std::getenv("GAME_SHOW_WINDOW") == nullptr;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.title = "Run";
        ASSERT_TRUE(app->init(cfg));
        GameFixture::SetUp();
        if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
            features->addTo(*eng::Renderer::instance());
        eng::ui::Screen::setSize(std::nullopt);
        // GAME_TEST_SEED tries another draw of rooms, doors and spawns (5 otherwise).
        const char* seed = std::getenv("GAME_TEST_SEED");
        BattleTool::rng.seed(seed ? static_cast<uint64_t>(std::strtoull(seed, nullptr, 10)) : 5u);
        GraphicSettingManager::instance().RefreshGraphicSetting();
        RunItemLink::InstallRunInventory();
        windowHeight = kHeight;
        ui = UIManager::Create();
        ASSERT_TRUE(ui);
        eng::Object* start = eng::Templates::instantiate("Scenes/Start");
        ASSERT_TRUE(start);
        launcher = start->getComponent<RoguelikeLauncher>();
        ASSERT_TRUE(launcher);
    }
    void TearDown() override {
        GameFixture::TearDown();
        app.reset();
    }

    // From the main page into the home room by the start button.
    void startToHome() {
        PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
        ASSERT_TRUE(runUntil([&] { return ui->m_UI_MainPage && ui->m_UI_MainPage->object()->activeInHierarchy(); }, 60));
        ASSERT_TRUE(click(ui->m_UI_MainPage->object()->findChild("StartButton")));
        ASSERT_TRUE(runUntil([&] { return inHomeRoom(); })) << "the start leads home";
    }
    // Walks into the home room's main exit with the move key.
    void walkIntoTheExit() {
        RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
        ASSERT_TRUE(room);
        const glm::vec3 exit = room->exitDoor_Rogue->transform().position();
        player()->setPosition(glm::vec3(exit.x, room->BeginPos().y, exit.z + 3.f));
        frame();
        key(eng::Key::W, true);
        const bool asked = runUntil([&] { return launcher->ifEnteringMap(); }, 80);
        key(eng::Key::W, false);
        ASSERT_TRUE(asked) << "walking forward reaches the exit";
    }
    void shot(const char* name) {
        if (const char* dir = std::getenv("GAME_SHOTS_DIR")) PlayDriver::shot(std::filesystem::path(dir) / name);
    }
    std::vector<GameElement_TreasureBox*> boxes() const { return closedBoxes(); }
    // Fights the room in play to its open doors and walks through one that leads to a fight
    // (any open one where none does), or with `to` given, through one that leads to such rooms.
    void clearRoomAndLeave(const char* shotName = nullptr, std::function<bool(RougeLikeRoom*)> to = {}) {
        RougeLikeRoom* room = nullptr;
        ASSERT_TRUE(runUntil([&] { return (room = roomInPlay()) != nullptr; }));
        if (shotName) {
            // The picture mid-fight: the player in the middle, the monsters on their way.
            player()->setPosition(room->object()->transform().position());
            int seen = 0;
            for (int i = 0; i < 200 && seen < 30; ++i) {
                if (enemies() > 0) ++seen;
                frame();
            }
            shot(shotName);
        }
        RougeRoomElement_Pass* exit = nullptr;
        for (int i = 0; i < 1200 && !(exit = openExit(room)); ++i) {
            if (i % 4 == 0) hurtEnemies();
            if (auto b = boxes(); !b.empty() && b.front()->openEnable)
                player()->setPosition(b.front()->position() + glm::vec3(0.f, 0.f, -0.6f));
            frame();
        }
        ASSERT_TRUE(exit) << "room " << room->object()->name() << " never opened its doors";
        if (to) {
            exit = openExitTo(room, to);
            ASSERT_TRUE(exit) << "no door of room " << room->object()->name() << " leads to the room asked for";
        } else if (RougeRoomElement_Pass* fight = openExitTo(room, holdsFight)) {
            exit = fight;
        }
        const int index = RoguelikeMap::current->currentRoomIndex;
        player()->setPosition(intoExit(exit));
        ASSERT_TRUE(runUntil([&] {
            return !RoguelikeMap::current || RoguelikeMap::current->currentRoomIndex != index || !room->object()->activeSelf();
        }, 100)) << "walking into the exit leaves the room";
    }

    // Main page -> home room -> the map stone's picker -> the grid dungeon -> its well -> the
    // first floor, the player free to move in its start room.
    void enterTheGridDungeon(OmbrelDungeonFlow*& flow, OmbrelDungeonGeneration*& g) {
        startToHome();
        RoguelikePlayerRoom* home = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
        auto* stone = home->object()->getComponentInChildren<MapPickerStone>(true);
        ASSERT_TRUE(stone);
        ASSERT_TRUE(walkUntil([&] { return stone->transform().position(); },
                              [&] { return home->mapPicker && home->mapPicker->activeInHierarchy(); }))
            << "the map stone opens the picker";
        ASSERT_TRUE(click(home->mapPicker->findChild("Panel/Map_2000")));
        ASSERT_TRUE(runUntil([&] {
            flow = OmbrelDungeonFlow::current.get();
            return flow && flow->launcher && flow->launcher->m_manager && player() && ExternalInput::Instance().enable;
        })) << "the dungeon's home room";
        OmbrelDungeonPortal* well = nullptr;
        for (auto* p : flow->launcher->m_playerRoom->getComponentsInChildren<OmbrelDungeonPortal>(true))
            if (p->action == 0) well = p;
        ASSERT_TRUE(well);
        ASSERT_TRUE(walkUntil([&] { return well->transform().position(); }, [&] { return flow->inDungeon; })) << "into the well";
        ASSERT_TRUE(runUntil([&] {
            g = flow->launcher->roomGeneration.get();
            BattleBase* battle = BattleTool::Instance().m_battle.get();
            return g && g->currentRoom && battle && !battle->ifLocked;
        })) << "the first floor";
    }
    // Walks into the dungeon door until done holds. A page the walk opens on its way (the start
    // room's store, brushed in passing) is closed by Escape, as a player does, and the walk goes on.
    bool walkThrough(OmbrelRoomDoor* door, const std::function<bool()>& done) {
        for (int page = 0; page < 4; ++page) {
            const bool stopped = walkUntil([&] { return door->transform().position(); },
                                           [&] { return done() || UI_EventReceiver::TopKeyClosable() != nullptr; });
            if (done() || !stopped) return done();
            for (int i = 0; i < 10; ++i) frame();
            key(eng::Key::Escape, true);
            frame();
            key(eng::Key::Escape, false);
            if (!runUntil([] { return UI_EventReceiver::TopKeyClosable() == nullptr && ExternalInput::Instance().enable; }, 60))
                return false;
        }
        return done();
    }
    // Fells the room's waves until its door on the side lets the player through.
    bool fightUntilPassable(OmbrelRoomDoor* door) {
        for (int i = 0; i < 1200 && !door->passEnable(); ++i) {
            if (i % 4 == 0) hurtEnemies();
            frame();
        }
        return door->passEnable();
    }

    std::unique_ptr<eng::App> app;
};
} // namespace

// Main page -> home room -> exit -> a map of six rooms -> boss -> the won game-over page -> home.
TEST_F(RunEndToEndTest, ARunFromTheMainPageThroughAMapBackHome) {
    startToHome();
    frame();
    shot("run-flow-home.png");
    walkIntoTheExit();
    ASSERT_TRUE(runUntil([&] { return RoguelikeMap::current && settled(); })) << "the map is entered";
    RoguelikeMap* map = RoguelikeMap::current.get();
    EXPECT_EQ(map->m_config.id, RoguelikePlayerRoom::RogueMapID);
    const int rooms = map->mapRoomCount;
    ASSERT_GE(rooms, 6);
    std::vector<std::string> visited;
    for (int k = 1; k <= rooms; ++k) {
        ASSERT_TRUE(RoguelikeMap::current) << "room " << k;
        EXPECT_EQ(RoguelikeMap::current->currentRoomIndex, k);
        visited.push_back(RoguelikeMap::current->currentRoom->object()->name());
        clearRoomAndLeave(k == 2 ? "run-flow-room.png" : k == rooms ? "run-flow-boss.png" : nullptr);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(visited.front(), map->firstRoom->object()->name());
    EXPECT_EQ(visited[static_cast<size_t>(rooms) - 2], map->mapStore.front()->object()->name());
    EXPECT_EQ(visited.back(), map->bossRoom->object()->name());
    UI_GameOver* over = ui->m_UI_GameOver.get();
    ASSERT_TRUE(runUntil([&] { return over = ui->m_UI_GameOver.get(), over && over->object()->activeInHierarchy(); }, 100));
    EXPECT_TRUE(over->ifPassGame);
    ASSERT_TRUE(runUntil([&] { return over->goBackEnable; }, 200)) << "the music fades, then back works";
    shot("run-flow-gameover.png");
    ASSERT_TRUE(click(over->object()->findChild("Panel/BackButton")));
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); })) << "back home";
    EXPECT_FALSE(RoguelikeMap::current);
}

// The home room's upgrade altar, walked into by the move keys, opens its page.
TEST_F(RunEndToEndTest, TheHomeRoomsUpgradeAltarOpensItsPageWhenWalkedInto) {
    startToHome();
    GameElement_Store* altar = nullptr;
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    ASSERT_TRUE(battle);
    for (auto* list : {&battle->m_sceneObjectList, &battle->m_sceneObjectBuffer})
        for (auto& o : *list)
            if (auto* store = dynamic_cast<GameElement_Store*>(o); store && store->uiPath == "UI_GlobalLevel") altar = store;
    ASSERT_TRUE(altar);
    for (int i = 0; i < 90; ++i) frame();
    ASSERT_TRUE(walkUntil([&] { return altar->transform()->position(); },
                          [&] { return altar->m_UI_Compont && altar->m_UI_Compont->object()->activeInHierarchy(); }, 900))
        << "walking into the altar opens the upgrade page";
}

// A death in the second room: the game-over music, the way home, a fresh home room.
TEST_F(RunEndToEndTest, DeathInTheSecondRoomLeadsHome) {
    startToHome();
    walkIntoTheExit();
    ASSERT_TRUE(runUntil([&] { return RoguelikeMap::current && settled(); }));
    clearRoomAndLeave();
    ASSERT_TRUE(runUntil([&] { return roomInPlay() && RoguelikeMap::current->currentRoomIndex == 2; }));
    player()->m_property->ChangeHp(-player()->m_property->Hp);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); })) << "death leads home";
    EXPECT_FALSE(RoguelikeMap::current);
    EXPECT_GT(player()->m_property->Hp, 0.f);
}

// Deaths and the way home keep what they compiled: the second trip into the same first room
// and back home compiles no shader program again (a driver keeps part of every compile, so
// dropping programs when a map is left made the game grow with every return).
TEST_F(RunEndToEndTest, ASecondTripHomeCompilesNoShaderProgramAgain) {
    startToHome();
    for (int i = 0; i < 40; ++i) frame();
    auto trip = [&] {
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{RoguelikePlayerRoom::RogueMapID});
        ASSERT_TRUE(runUntil([&] { return RoguelikeMap::current && settled(); })) << "the map is entered";
        for (int i = 0; i < 40; ++i) frame();
        player()->m_property->ChangeHp(-player()->m_property->Hp);
        ASSERT_TRUE(runUntil([&] { return inHomeRoom(); })) << "death leads home";
        for (int i = 0; i < 40; ++i) frame();
    };
    trip();
    if (HasFatalFailure()) return;
    const uint64_t afterFirst = eng::Shader::programsBuilt();
    EXPECT_GT(afterFirst, 0u);
    trip();
    if (HasFatalFailure()) return;
    EXPECT_EQ(eng::Shader::programsBuilt(), afterFirst);
}

// Main page -> home room -> the map stone's picker -> the grid dungeon -> its well -> the first
// floor's start room, left through each of its doors by the move keys (and come back to through
// the door behind).
TEST_F(RunEndToEndTest, TheGridDungeonsStartRoomIsLeftThroughItsDoors) {
    OmbrelDungeonFlow* flow = nullptr;
    OmbrelDungeonGeneration* g = nullptr;
    enterTheGridDungeon(flow, g);
    if (HasFatalFailure()) return;
    frame();
    EXPECT_FALSE(flow->launcher->m_playerRoom->activeInHierarchy()) << "the dungeon's home does not stand in the floor";
    shot("dungeon-start-room.png");
    OmbrelRoom* start = g->currentRoom.get();
    int doors = 0;
    for (int side = 0; side < 4; ++side) {
        OmbrelRoomDoor* door = start->m_roomDoors[static_cast<size_t>(side)].get();
        if (!door) continue;
        SCOPED_TRACE("side " + std::to_string(side));
        ++doors;
        OmbrelRoom* beyond = start->neighbours[static_cast<size_t>(side)];
        ASSERT_TRUE(beyond);
        EXPECT_TRUE(walkThrough(door, [&] { return g->currentRoom.get() == beyond; })) << "the door lets the player out";
        if (g->currentRoom.get() != beyond) continue;
        OmbrelRoomDoor* back = beyond->m_roomDoors[static_cast<size_t>(OmbrelRoom::opposite[static_cast<size_t>(side)])].get();
        ASSERT_TRUE(back);
        // A fight room keeps its doors shut until its waves fall.
        fightUntilPassable(back);
        EXPECT_TRUE(walkThrough(back, [&] { return g->currentRoom.get() == start; })) << "and back in";
    }
    EXPECT_GE(doors, 1);
}

// The grid dungeon's first floor walked by its doors to the boss room: its waves fall, its doors
// open, and the next floor follows with the player in its start room, shown (not a black screen).
TEST_F(RunEndToEndTest, TheGridDungeonsBossRoomOpensAndTheNextFloorIsShown) {
    OmbrelDungeonFlow* flow = nullptr;
    OmbrelDungeonGeneration* g = nullptr;
    enterTheGridDungeon(flow, g);
    if (HasFatalFailure()) return;
    // The sides to take from the start room to the boss room, breadth first over the doors.
    std::map<OmbrelRoom*, std::pair<OmbrelRoom*, int>> cameFrom{{g->currentRoom.get(), {nullptr, -1}}};
    std::deque<OmbrelRoom*> open{g->currentRoom.get()};
    OmbrelRoom* boss = nullptr;
    while (!open.empty() && !boss) {
        OmbrelRoom* r = open.front();
        open.pop_front();
        for (int s = 0; s < 4; ++s) {
            OmbrelRoom* n = r->neighbours[static_cast<size_t>(s)];
            if (!n || !r->m_roomDoors[static_cast<size_t>(s)] || cameFrom.count(n)) continue;
            cameFrom[n] = {r, s};
            if (n->_roomType == OmbrelRoomType::BossRoom) boss = n;
            open.push_back(n);
        }
    }
    ASSERT_TRUE(boss) << "the floor has a boss room behind its doors";
    std::vector<int> sides;
    for (OmbrelRoom* r = boss; cameFrom[r].first; r = cameFrom[r].first) sides.insert(sides.begin(), cameFrom[r].second);
    const int floor = OmbrelRoomFloor::Instance().currentFloor;
    for (int side : sides) {
        OmbrelRoom* room = g->currentRoom.get();
        OmbrelRoomDoor* door = room->m_roomDoors[static_cast<size_t>(side)].get();
        ASSERT_TRUE(fightUntilPassable(door)) << "room " << OmbrelRoom::CellText(room->cellLogicPos) << " never opened";
        OmbrelRoom* next = room->neighbours[static_cast<size_t>(side)];
        ASSERT_TRUE(walkThrough(door, [&] { return g->currentRoom.get() == next; })) << "through the door of " << OmbrelRoom::CellText(room->cellLogicPos);
    }
    ASSERT_EQ(g->currentRoom.get(), boss);
    std::vector<OmbrelRoomDoor*> doors;
    for (auto& d : boss->m_roomDoors)
        if (d) doors.push_back(d.get());
    ASSERT_FALSE(doors.empty());
    // The warlord alive, dead, or never seen (-1, 0, 1).
    auto warlord = [] {
        int state = -1;
        BattleTool::Instance().m_battle->ForeachAvatar([&](Avatar* a) {
            if (a->ObjectCamp() == Camp::Enemy && a->m_go && a->m_go->name().find("HornedWarlord") != std::string::npos)
                state = std::max(state, a->ifDead() || a->m_property->Hp <= 0.f ? 0 : 1);
        });
        return state;
    };
    ASSERT_TRUE(runUntil([&] { return enemies() > 0; }, 100)) << "the boss room's fight starts";
    EXPECT_FALSE(doors.front()->passEnable()) << "shut while the fight lasts";
    bool seen = false;
    for (int i = 0; i < 1200 && !(seen && warlord() <= 0); ++i) {
        seen = seen || warlord() == 1;
        if (i % 4 == 0) hurtEnemies();
        frame();
    }
    ASSERT_TRUE(seen) << "the warlord comes";
    // Its fall ends the fight: nobody is left to fell, and the doors open.
    ASSERT_TRUE(runUntil([&] { return doors.front()->passEnable(); }, 60)) << "the doors open when the warlord falls";
    EXPECT_EQ(enemies(), 0);
    for (OmbrelRoomDoor* d : doors) {
        EXPECT_TRUE(d->passEnable());
        EXPECT_TRUE(d->passDoorEffect && d->passDoorEffect->activeSelf()) << "door " << d->doorIndex << " shows open";
    }
    shot("dungeon-boss-room-open.png");
    ASSERT_TRUE(runUntil([&] { return OmbrelRoomFloor::Instance().currentFloor != floor; }, 200)) << "the floor ends";
    // Between the floors nothing stands to be seen: the loading page covers the change.
    int uncovered = 0;
    auto loading = [&] { return ui->m_UI_Loading && ui->m_UI_Loading->object()->activeInHierarchy(); };
    ASSERT_TRUE(runUntil([&] {
        if (!g->goRoot && !loading()) ++uncovered;
        OmbrelRoom* r = g->currentRoom.get();
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        return g->goRoot && r && r != boss && r->_roomType == OmbrelRoomType::StartRoom && battle && !battle->ifLocked &&
               ExternalInput::Instance().enable;
    }, 200)) << "the next floor's start room; locked " << BattleTool::Instance().m_battle->ifLocked << " frame "
               << BattleTool::Instance().currentFrame << " input " << ExternalInput::Instance().enable << " hp "
               << player()->m_property->Hp << " y " << player()->position().y << " loading " << loading();
    EXPECT_EQ(uncovered, 0) << "frames of the cleared floor shown";
    EXPECT_FALSE(loading());
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentFloor, floor + 1);
    EXPECT_LT(glm::distance(player()->position(), g->currentRoom->CenterPos()), 2.f);
    EXPECT_FALSE(BattleTool::Instance().screenMask && BattleTool::Instance().screenMask->activeInHierarchy()) << "the mask is lifted";
    // Shown: the picture is not black.
    const eng::Image screen = eng::Renderer::instance()->readScreen();
    double light = 0.0;
    for (const glm::u8vec4& p : screen.pixels()) light += (p.r + p.g + p.b) / 3.0;
    light /= static_cast<double>(std::max<size_t>(screen.pixels().size(), 1));
    shot("dungeon-next-floor.png");
    EXPECT_GT(light, 20.0) << "the next floor is shown";
}

// A room of shamans only (so its last monster is a shaman) in Goblin Woods' walled cross: every
// shaman stands where the player can walk up to it, and the room clears: its box, then its doors.
TEST_F(RunEndToEndTest, ARoomWhoseLastMonsterIsAShamanClears) {
    startToHome();
    walkIntoTheExit();
    ASSERT_TRUE(runUntil([&] { return RoguelikeMap::current && settled(); })) << "the map is entered";
    RoguelikeMap* map = RoguelikeMap::current.get();
    eng::Object* crossNode = map->object()->findChild("Cross");
    ASSERT_TRUE(crossNode);
    auto* cross = crossNode->getComponent<RougeLikeRoom>();
    ASSERT_TRUE(cross);
    map->mapProtoList = {cross};
    map->m_config.mapMonsterIDList = {2003};
    map->m_config.monsterWeight = {{1, 1}};
    clearRoomAndLeave(nullptr, [&](RougeLikeRoom* r) { return r == cross; });
    if (HasFatalFailure()) return;
    RougeLikeRoom* room = nullptr;
    ASSERT_TRUE(runUntil([&] { return (room = roomInPlay()) != nullptr; }));
    ASSERT_EQ(room, cross);
    int struck = 0;
    auto nearest = [&]() -> Avatar* {
        Avatar* best = nullptr;
        BattleTool::Instance().m_battle->ForeachAvatar([&](Avatar* a) {
            if (a->ObjectCamp() != Camp::Enemy || a->ifDead() || a->m_property->Hp <= 0.f) return;
            if (!best || glm::distance(a->position(), player()->position()) < glm::distance(best->position(), player()->position()))
                best = a;
        });
        return best;
    };
    // Within 2 m, with nothing solid between them at waist height: a shaman beyond a wall
    // cannot be struck.
    auto withinSwordReach = [&](Avatar* e) {
        const glm::vec3 from = player()->position() + glm::vec3(0.f, 0.8f, 0.f);
        const glm::vec3 to = e->position() + glm::vec3(0.f, 0.8f, 0.f);
        const glm::vec3 d(to.x - from.x, 0.f, to.z - from.z);
        const float reach = glm::length(d);
        if (!(reach < 2.f)) return false;
        eng::RayHit hit;
        return reach < 0.05f ||
               !eng::Physics::raycast(from, d / reach, reach, hit, ~eng::Physics::layerBit(BattleBase::layer_avatar));
    };
    // The player walks up to the nearest shaman and strikes it down within reach.
    const bool cleared = walkUntil(
        [&] {
            Avatar* e = nearest();
            return e ? e->position() : room->transform().position();
        },
        [&] {
            AvatarProperty& hp = *player()->m_property; // the fight's outcome is not the question here
            if (hp.Hp < static_cast<float>(hp.MaxHp)) hp.ChangeHp(static_cast<float>(hp.MaxHp) - hp.Hp);
            if (Avatar* e = nearest(); e && withinSwordReach(e)) {
                e->m_property->ChangeHp(-e->m_property->Hp);
                ++struck;
                if (struck == 2) shot("shaman-room.png");
            }
            return !boxes().empty();
        },
        2400);
    EXPECT_TRUE(cleared) << "the room never cleared; shamans struck: " << struck;
    EXPECT_GE(struck, 3) << "every shaman is walked up to";
}

// The Endless Sea left for home lets go of what it held: its rooms' objects, their terrain, grass
// and virtual texture, and their GPU buffers (shared shaders and materials keep none of them).
TEST_F(RunEndToEndTest, TheEndlessSeaLeftForHomeLetsGoOfItsRooms) {
    auto objects = [] {
        size_t n = 0;
        std::function<void(eng::Object*)> count = [&](eng::Object* o) {
            ++n;
            for (size_t i = 0; i < o->childCount(); ++i) count(o->child(i));
        };
        eng::Scene& scene = eng::Scene::current();
        for (size_t i = 0; i < scene.rootCount(); ++i) count(scene.rootAt(i));
        return n;
    };
    auto seaParts = [] {
        size_t n = 0;
        eng::Scene& scene = eng::Scene::current();
        for (size_t i = 0; i < scene.rootCount(); ++i) {
            eng::Object* root = scene.rootAt(i);
            n += root->getComponentsInChildren<RVT>(true).size() + root->getComponentsInChildren<GPUTerrain>(true).size() +
                 root->getComponentsInChildren<BoxGrassRender>(true).size();
        }
        return n;
    };
    // The instanced draws' buffer pool is kept for reuse; it is counted out.
    auto buffers = [] {
        eng::Graphics::clear();
        return eng::GpuBuffer::liveCount();
    };
    startToHome();
    for (int i = 0; i < 40; ++i) frame();
    const size_t homeObjects = objects(), homeBuffers = buffers();
    ASSERT_EQ(seaParts(), 0u);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{1100});
    ASSERT_TRUE(runUntil([&] { return roomInPlay() != nullptr; }, 1200)) << "the sea's first room";
    for (int i = 0; i < 40; ++i) frame();
    const size_t seaObjects = objects(), seaBuffers = buffers();
    EXPECT_GT(seaParts(), 0u);
    player()->m_property->ChangeHp(-player()->m_property->Hp);
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); }, 1200)) << "death leads home";
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(seaParts(), 0u);
    EXPECT_GT(seaObjects, homeObjects + 100);
    EXPECT_GT(seaBuffers, homeBuffers + 4);
    EXPECT_LE(objects(), homeObjects + 8);
    EXPECT_LE(buffers(), homeBuffers + 2);
}
