#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/Battle_ARPG.h"
#include "core/GameFixture.h"
#include "core/graphic/GraphicSettingManager.h"
#include "engine/app/App.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/interactive/RunItemLink.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameOver.h"
#include "ui/page/UI_MainPage.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

namespace {
// The whole game in a hidden window, as app/main.cpp starts it: the start scene's launcher,
// the page manager and the render features; driven by injected clicks and keys. It may place
// the player, hurts monsters through their hit points and clicks through the pages. Set
// GAME_SHOW_WINDOW=1 to watch and GAME_SHOTS_DIR to keep screenshots.
class RunEndToEndTest : public GameFixture {
protected:
    // Small for speed; larger when pictures are kept.
    int kWidth = 480, kHeight = 270;
    static constexpr double kDt = 0.05;
    RunEndToEndTest() : GameFixture({.sound = false, .drawing = true, .ui = true}) {}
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
        BattleTool::rng.seed(5);
        GraphicSettingManager::instance().RefreshGraphicSetting();
        RunItemLink::InstallRunInventory();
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

    void frame() { eng::Engine::frame(kDt); }
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // A left click at a page element's centre (the UI's origin is the bottom left, SDL's the top left).
    void click(eng::Object* target) {
        ASSERT_TRUE(target);
        glm::vec2 corners[4];
        eng::ui::RectTransform::of(target)->screenCorners(corners);
        const glm::vec2 at = (corners[0] + corners[2]) * 0.5f;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = kHeight - static_cast<int>(at.y);
        eng::Input::feed(e);
        frame();
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = e.motion.x;
        down.button.y = e.motion.y;
        eng::Input::feed(down);
        frame();
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        eng::Input::feed(up);
        frame();
    }
    void shot(const char* name) {
        const char* dir = std::getenv("GAME_SHOTS_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        eng::Renderer::instance()->readScreen().writePng(std::filesystem::path(dir) / name);
    }

    static Avatar* player() { return BattleTool::Instance().MainAvatar.get(); }
    bool settled() const {
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        BattleManager* manager = BattleManager::instance.get();
        return !launcher->ifEnteringMap() && player() && ExternalInput::Instance().enable && battle &&
               !battle->ifLocked && manager && manager->virtualAreaRestrictEnable;
    }
    bool inHomeRoom() const { return RoguelikePlayerRoom::curRoguelikePlayerRoom && !RoguelikeMap::current && settled(); }

    // From the main page into the home room by the start button.
    void startToHome() {
        PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
        ASSERT_TRUE(runUntil([&] { return ui->m_UI_MainPage && ui->m_UI_MainPage->object()->activeInHierarchy(); }, 60));
        click(ui->m_UI_MainPage->object()->findChild("StartButton"));
        ASSERT_TRUE(runUntil([&] { return inHomeRoom(); })) << "the start leads home";
    }
    // Walks into the home room's main exit with the move key.
    void walkIntoTheExit() {
        RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
        ASSERT_TRUE(room);
        const glm::vec3 exit = room->exitDoor_Rogue->transform().position();
        player()->setPosition(glm::vec3(exit.x, room->BeginPos().y, exit.z + 3.f));
        frame();
        eng::Input::injectKey(eng::Key::W, true);
        const bool asked = runUntil([&] { return launcher->ifEnteringMap(); }, 80);
        eng::Input::injectKey(eng::Key::W, false);
        ASSERT_TRUE(asked) << "walking forward reaches the exit";
    }
    // The room in play, once the player may move in it.
    RougeLikeRoom* roomInPlay() const {
        RoguelikeMap* map = RoguelikeMap::current.get();
        return map && settled() ? map->currentRoom.get() : nullptr;
    }
    // Every enemy on the field loses its hit points (the monsters' own death follows).
    void hurtEnemies() {
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        if (!battle) return;
        battle->ForeachAvatar([](Avatar* a) {
            if (a->ObjectCamp() == Camp::Enemy && !a->ifDead() && a->m_property->Hp > 0.f)
                a->m_property->ChangeHp(-a->m_property->Hp);
        });
    }
    static int enemies() {
        int n = 0;
        if (BattleBase* battle = BattleTool::Instance().m_battle.get())
            battle->ForeachAvatar([&n](Avatar* a) { n += a->ObjectCamp() == Camp::Enemy && !a->ifDead(); });
        return n;
    }
    std::vector<GameElement_TreasureBox*> boxes() const {
        std::vector<GameElement_TreasureBox*> out;
        BattleBase* battle = BattleTool::Instance().m_battle.get();
        if (!battle) return out;
        for (auto* list : {&battle->m_sceneObjectList, &battle->m_sceneObjectBuffer})
            for (auto& o : *list)
                if (auto* b = dynamic_cast<GameElement_TreasureBox*>(o.get()))
                    if (b->curState != SceneObjectState::needRemove && !b->ifOpen) out.push_back(b);
        return out;
    }
    RougeRoomElement_Pass* openExit(RougeLikeRoom* room) const {
        for (auto& d : room->alleywayList)
            if (d && d->elementEnable && d->ifPassEnable) return d.get();
        return nullptr;
    }
    // Fights the room in play to its open doors and walks through one; false when it stalls.
    void clearRoomAndLeave(const char* shotName = nullptr) {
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
        const int index = RoguelikeMap::current->currentRoomIndex;
        // Into the exit's trigger (a door's arch may stand ahead of where arrivals stand).
        glm::vec3 through = exit->object()->transform().position();
        if (auto* trigger = exit->object()->getComponent<eng::BoxCollider>())
            through = exit->object()->transform().transformPoint(trigger->center() * glm::vec3(1.f, 0.f, 1.f));
        player()->setPosition(through);
        ASSERT_TRUE(runUntil([&] {
            return !RoguelikeMap::current || RoguelikeMap::current->currentRoomIndex != index || !room->object()->activeSelf();
        }, 100)) << "walking into the exit leaves the room";
    }

    std::unique_ptr<eng::App> app;
    UIManager* ui = nullptr;
    RoguelikeLauncher* launcher = nullptr;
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
    click(over->object()->findChild("Panel/BackButton"));
    ASSERT_TRUE(runUntil([&] { return inHomeRoom(); })) << "back home";
    EXPECT_FALSE(RoguelikeMap::current);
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
