// scripted_run: the whole game in a hidden window, a map played by a plain scripted player from
// a fresh profile, and the hit points it has left after each room (see README.md).
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/input/ExternalInput.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/input/Input.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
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
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_GameOver.h"
#include "progression/story/GameStory.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UI_GameStory.h"
#include "ui/page/UI_Setting.h"
#include "ui/page/UI_ItemSwitch.h"
#include "ui/page/UI_WeaponSelect.h"
#include "ui/page/UI_MainPage.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Small and at 20 frames a second for speed; the size of the game's window when pictures are kept.
int kWidth = 480, kHeight = 270;
constexpr double kDt = 0.05;
// Within this the player stops walking and swings.
constexpr float kReach = 1.7f;

std::filesystem::path g_shots;
RoguelikeLauncher* g_launcher = nullptr;
UIManager* g_ui = nullptr;
double g_clock = 0.0;

void frame() {
    eng::Engine::frame(kDt);
    g_clock += kDt;
}

Avatar* player() { return BattleTool::Instance().MainAvatar.get(); }

bool settled() {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    BattleManager* manager = BattleManager::instance.get();
    return g_launcher && !g_launcher->ifEnteringMap() && player() && ExternalInput::Instance().enable && battle && !battle->ifLocked &&
           manager && manager->virtualAreaRestrictEnable;
}

bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

void shot(const std::string& name) {
    if (g_shots.empty()) return;
    eng::Renderer::instance()->readScreen().writePng(g_shots / (name + ".png"));
}

// A left click at a page element's centre (the UI's origin is the bottom left, SDL's the top left).
void click(eng::Object* target) {
    if (!target) return;
    glm::vec2 corners[4];
    eng::ui::RectTransform::of(target)->screenCorners(corners);
    const glm::vec2 at = (corners[0] + corners[2]) * 0.5f;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<int>(at.x);
    move.motion.y = kHeight - static_cast<int>(at.y);
    eng::Input::feed(move);
    frame();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = move.motion.x;
    down.button.y = move.motion.y;
    eng::Input::feed(down);
    frame();
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    eng::Input::feed(up);
    frame();
}

// Holds the move keys that walk along dir as the view turns them, as a keyboard player steers.
void steer(glm::vec3 dir) {
    glm::vec3 right(1.f, 0.f, 0.f), up(0.f, 0.f, 1.f);
    if (const eng::Camera* cam = eng::Camera::main()) {
        right = eng::safeNormalize(glm::vec3(cam->right().x, 0.f, cam->right().z));
        up = eng::safeNormalize(glm::vec3(cam->up().x, 0.f, cam->up().z));
    }
    dir = eng::safeNormalize(glm::vec3(dir.x, 0.f, dir.z));
    const float r = glm::dot(dir, right), u = glm::dot(dir, up);
    eng::Input::injectKey(eng::Key::D, r > 0.38f);
    eng::Input::injectKey(eng::Key::A, r < -0.38f);
    eng::Input::injectKey(eng::Key::W, u > 0.38f);
    eng::Input::injectKey(eng::Key::S, u < -0.38f);
}

void releaseKeys() {
    for (eng::Key k : {eng::Key::W, eng::Key::A, eng::Key::S, eng::Key::D, eng::Key::LeftArrow, eng::Key::RightArrow, eng::Key::E})
        eng::Input::injectKey(k, false);
}

Avatar* nearestEnemy() {
    Avatar* best = nullptr;
    float bestD = 1e9f;
    const glm::vec3 p = player()->position();
    if (BattleBase* battle = BattleTool::Instance().m_battle.get())
        battle->ForeachAvatar([&](Avatar* a) {
            if (a->ObjectCamp() != Camp::Enemy || a->ifDead() || a->m_property->Hp <= 0.f || !a->isActive) return;
            const float d = glm::distance(glm::vec2(a->position().x, a->position().z), glm::vec2(p.x, p.z));
            if (d < bestD) bestD = d, best = a;
        });
    return best;
}

std::vector<GameElement_TreasureBox*> closedBoxes() {
    std::vector<GameElement_TreasureBox*> out;
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle) return out;
    for (auto* list : {&battle->m_sceneObjectList, &battle->m_sceneObjectBuffer})
        for (auto& o : *list)
            if (auto* b = dynamic_cast<GameElement_TreasureBox*>(o.get()))
                if (b->curState != SceneObjectState::needRemove && !b->ifOpen) out.push_back(b);
    return out;
}

RougeRoomElement_Pass* openExit(RougeLikeRoom* room) {
    for (auto& d : room->alleywayList)
        if (d && d->elementEnable && d->ifPassEnable) return d.get();
    return nullptr;
}

// A page that stops the fight: a story is skipped, the settings (the first battle's tutorial)
// closed, a reward page takes its first card (its control tagged "0").
bool answerPages() {
    if (auto it = g_ui->uiPageDic.find(GameStory::storyPageName); it != g_ui->uiPageDic.end())
        if (auto* story = dynamic_cast<UI_GameStory*>(it->second.get()); story && story->object()->activeInHierarchy()) {
            story->SkipStory();
            frame();
            return true;
        }
    if (UI_Setting* settings = g_ui->m_settingPage.get(); settings && settings->object()->activeInHierarchy()) {
        settings->OnClickClose();
        frame();
        return true;
    }
    BattleUIManager* hud = g_ui->m_BattleUIManager.get();
    if (!hud) return false;
    eng::Object* pages[] = {hud->attackModelReward ? hud->attackModelReward->object() : nullptr,
                            hud->m_UI_WeaponSelect ? hud->m_UI_WeaponSelect->object() : nullptr};
    for (eng::Object* page : pages) {
        if (!page || !page->activeInHierarchy()) continue;
        for (UI_EventAgent* agent : page->getComponentsInChildren<UI_EventAgent>(false))
            if (agent->information == "0") {
                frame();
                eng::ui::PointerEvent e;
                agent->onPointerDown(e);
                agent->onPointerUp(e);
                frame();
                return true;
            }
    }
    return false;
}

struct RoomRecord {
    int index = 0;
    std::string name;
    float hpIn = 0.f, hpOut = 0.f, hpLow = 0.f;
    int maxHp = 0;
    int hits = 0;
    // Times the player was stepped next to an enemy it could not walk to.
    int unstuck = 0;
    bool left = false;
    double seconds = 0.0;
    bool died = false;
};

// The fight in the room in play, to its open doors (or the player's death): approach the nearest
// enemy, swing, dodge away when hit. Then into an open door.
RoomRecord playRoom(int tryNumber) {
    RoomRecord rec;
    RoguelikeMap* map = RoguelikeMap::current.get();
    RougeLikeRoom* room = map->currentRoom.get();
    rec.index = map->currentRoomIndex;
    rec.name = room->object()->name();
    rec.maxHp = player()->m_property->MaxHp;
    rec.hpIn = rec.hpLow = player()->m_property->Hp;
    const double start = g_clock;
    float lastHp = rec.hpIn;
    double dodgeReady = 0.0, nextSwing = 0.0;
    double potionReady = 0.0;
    bool swingDown = false, dodgeDown = false, potionDown = false;
    int shotsTaken = 0;
    RougeRoomElement_Pass* exit = nullptr;
    // The last time a blow landed either way: a fight that stands still (a monster the straight
    // walk cannot reach) has the player stepped next to its nearest enemy.
    double lastBlow = start;
    float enemyHp = -1.f;
    for (int i = 0; i < 20 * 240 && !(exit = openExit(room)); ++i) {
        Avatar* me = player();
        if (!me || me->ifDead() || me->m_property->Hp <= 0.f) {
            rec.died = true;
            break;
        }
        const float hp = me->m_property->Hp;
        const bool hurt = hp < lastHp - 0.5f;
        if (hurt) ++rec.hits;
        lastHp = hp;
        rec.hpLow = std::min(rec.hpLow, hp);
        if (!ExternalInput::Instance().enable) {
            releaseKeys();
            swingDown = dodgeDown = potionDown = false;
            if (!answerPages()) frame();
            continue;
        }
        Avatar* enemy = nearestEnemy();
        if (hurt || (enemy && enemy->m_property->Hp != enemyHp)) lastBlow = g_clock;
        enemyHp = enemy ? enemy->m_property->Hp : -1.f;
        if (enemy && g_clock - lastBlow > 15.0) {
            const glm::vec3 away = eng::safeNormalize(me->position() - enemy->position());
            me->setPosition(enemy->position() + away * 1.2f);
            ++rec.unstuck;
            lastBlow = g_clock;
        }
        if (potionDown) eng::Input::injectKey(eng::Key::E, false), potionDown = false;
        // The healing potion below 40 % (the key does nothing once none is left).
        if (hp < 0.4f * static_cast<float>(rec.maxHp) && g_clock >= potionReady) {
            eng::Input::injectKey(eng::Key::E, true);
            potionDown = true;
            potionReady = g_clock + 2.0;
        }
        if (swingDown) eng::Input::injectKey(eng::Key::LeftArrow, false), swingDown = false;
        if (dodgeDown) eng::Input::injectKey(eng::Key::RightArrow, false), dodgeDown = false;
        if (enemy) {
            const glm::vec3 to = enemy->position() - me->position();
            const float d = glm::length(glm::vec2(to.x, to.z));
            if (hurt && g_clock >= dodgeReady) {
                steer(-to);
                eng::Input::injectKey(eng::Key::RightArrow, true);
                dodgeDown = true;
                dodgeReady = g_clock + 1.0;
            } else if (d > kReach) {
                steer(to);
            } else {
                steer(to);
                if (g_clock >= nextSwing) {
                    eng::Input::injectKey(eng::Key::LeftArrow, true);
                    swingDown = true;
                    nextSwing = g_clock + 0.25;
                }
            }
            // Pictures a few seconds into the fight.
            const double t = g_clock - start;
            if (shotsTaken < 2 && t > 4.0 + 6.0 * shotsTaken) {
                shot(fmt::format("try{}_room{}_{}_{}", tryNumber, rec.index, rec.name, shotsTaken));
                ++shotsTaken;
            }
        } else {
            // A room that ends without doors (the first battle's last room ends in its story).
            if (g_clock - lastBlow > 20.0) break;
            steer(glm::vec3(0.f));
            if (auto boxes = closedBoxes(); !boxes.empty() && boxes.front()->openEnable)
                me->setPosition(boxes.front()->position() + glm::vec3(0.f, 0.f, -0.6f));
        }
        frame();
    }
    releaseKeys();
    rec.seconds = g_clock - start;
    if (player()) rec.hpOut = player()->m_property->Hp;
    if (rec.died || !exit) return rec;
    // A box still closed (a spring room's, whose doors stand open from the start) is opened.
    for (int i = 0; i < 100; ++i) {
        auto boxes = closedBoxes();
        if (boxes.empty()) break;
        if (boxes.front()->openEnable) player()->setPosition(boxes.front()->position() + glm::vec3(0.f, 0.f, -0.6f));
        frame();
    }
    rec.hpOut = player()->m_property->Hp;
    // The room's reward page first.
    for (int i = 0; i < 300 && !ExternalInput::Instance().enable; ++i)
        if (!answerPages()) frame();
    // Into the exit's trigger (the walk there is not what is measured).
    const int index = map->currentRoomIndex;
    glm::vec3 through = exit->object()->transform().position();
    if (auto* trigger = exit->object()->getComponent<eng::BoxCollider>())
        through = exit->object()->transform().transformPoint(trigger->center() * glm::vec3(1.f, 0.f, 1.f));
    player()->setPosition(through);
    rec.left = runUntil(
        [&] { return !RoguelikeMap::current || RoguelikeMap::current->currentRoomIndex != index || !room->object()->activeSelf(); }, 150);
    return rec;
}

bool inHomeRoom() { return RoguelikePlayerRoom::curRoguelikePlayerRoom && !RoguelikeMap::current && settled(); }

} // namespace

int main(int argc, char** argv) {
    int mapID = RoguelikePlayerRoom::RogueMapID;
    int tries = 3;
    unsigned seed = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--map") mapID = std::atoi(argv[i + 1]);
        else if (a == "--tries") tries = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (a == "--shots") g_shots = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: scripted_run [--map id] [--tries n] [--seed s] [--shots folder]\n");
            return 2;
        }
    }
    if (!g_shots.empty()) {
        std::filesystem::create_directories(g_shots);
        kWidth = 960, kHeight = 540;
    }
    // A fresh profile, unless one is given.
    if (!std::getenv("GAME_WRITE_DIR")) {
        const auto dir = std::filesystem::temp_directory_path() / fmt::format("scripted_run_{}", static_cast<long>(::getpid()));
        std::filesystem::create_directories(dir);
        setenv("GAME_WRITE_DIR", dir.c_str(), 1);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    eng::App app;
    eng::AppConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.title = "scripted_run";
    if (!app.init(cfg)) return 1;
    eng::Engine::start({.sound = false, .drawing = true, .ui = true});
    if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
        features->addTo(*eng::Renderer::instance());
    eng::ui::Screen::setSize(std::nullopt);
    BattleTool::rng.seed(seed);
    GraphicSettingManager::instance().RefreshGraphicSetting();
    RunItemLink::InstallRunInventory();
    g_ui = UIManager::Create();
    eng::Object* start = eng::Templates::instantiate("Scenes/Start");
    g_launcher = start ? start->getComponent<RoguelikeLauncher>() : nullptr;
    if (!g_ui || !g_launcher) return 1;

    const bool firstBattle = mapID == RoguelikeLauncher::FirstBattleMapID;
    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = !firstBattle;
    if (!runUntil([] { return g_ui->m_UI_MainPage && g_ui->m_UI_MainPage->object()->activeInHierarchy(); }, 300)) return 1;
    click(g_ui->m_UI_MainPage->object()->findChild("StartButton"));

    std::printf("map %d, seed %u, up to %d tries\n", mapID, seed, tries);
    std::printf("%-4s %-5s %-16s %9s %9s %9s %5s %7s %7s\n", "try", "room", "name", "hp in", "hp out", "lowest", "hits", "seconds",
                "stepped");
    bool cleared = false;
    for (int t = 1; t <= tries && !cleared; ++t) {
        if (!firstBattle) {
            if (!runUntil(inHomeRoom, 3000)) {
                std::fprintf(stderr, "never reached the home room\n");
                return 1;
            }
            BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{mapID});
        }
        bool died = false;
        while (!died) {
            for (int i = 0; i < 3000 && !((RoguelikeMap::current && settled()) || inHomeRoom()); ++i)
                if (!answerPages()) frame();
            if (!RoguelikeMap::current && inHomeRoom()) break;
            if (!RoguelikeMap::current || !settled()) {
                shot(fmt::format("try{}_stalled", t));
                std::printf("stalled: map %s, input %s, entering %s\n", RoguelikeMap::current ? "on" : "off",
                            ExternalInput::Instance().enable ? "on" : "off", g_launcher->ifEnteringMap() ? "yes" : "no");
                break;
            }
            const RoomRecord r = playRoom(t);
            std::printf("%-4d %-5d %-16s %5.0f/%-3d %5.0f/%-3d %9.0f %5d %7.1f %7d%s\n", t, r.index, r.name.c_str(), r.hpIn, r.maxHp,
                        r.hpOut, r.maxHp, r.hpLow, r.hits, r.seconds, r.unstuck, r.died ? "  died" : "");
            std::fflush(stdout);
            died = r.died;
            UI_GameOver* over = g_ui->m_UI_GameOver.get();
            if (!died && over && runUntil([&] { return over->object()->activeInHierarchy(); }, 60) && over->ifPassGame) {
                cleared = true;
                shot(fmt::format("try{}_gameover", t));
                break;
            }
            if (!RoguelikeMap::current || (!died && !r.left)) break;
        }
        if (firstBattle) break;
    }
    std::printf("%s\n", cleared ? "cleared" : "not cleared");
    eng::Engine::stop();
    return cleared ? 0 : 3;
}
