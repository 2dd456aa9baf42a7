/*
 * Plays the game one frame at a time through keys and clicks, and answers questions about the
 * battle and map in play. Time moves in frame(): runUntil, click and walkUntil all step through
 * it, so the clock and afterFrame keep up with them. With a window set, input goes out through
 * xdotool and comes back as window events; without one it is handed straight to eng::Input. A walk
 * runs from wayTo's cells through steer to key, and m_held remembers what was last sent to the
 * window. The queries fetch the current battle or map on each call, since either may be absent
 * between rooms.
 */
#include "devtools/playdriver/PlayDriver.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/input/ExternalInput.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_BossGroup.h"
#include "run/room/RougeRoomElement_MonsterGroup.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "run/space/WalkableFloor.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <cstdlib>
#include <fmt/format.h>
#include <map>
#include <string>

namespace play {

namespace {
// The X key name of a key (xdotool's names).
std::string xKeyName(eng::Key k) {
    using eng::Key;
    // Relies on the letters of eng::Key being consecutive: D is 3 after A, which gives 'a' + 3 =
    // 'd'.
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('a' + (static_cast<int>(k) - static_cast<int>(Key::A))));
    switch (k) {
    case Key::Space: return "space";
    case Key::Return: return "Return";
    case Key::Escape: return "Escape";
    case Key::LeftShift: return "Shift_L";
    case Key::UpArrow: return "Up";
    case Key::DownArrow: return "Down";
    case Key::LeftArrow: return "Left";
    case Key::RightArrow: return "Right";
    case Key::Tab: return "Tab";
    // The empty name tells key() that there is nothing to send.
    default: return {};
    }
}

// The X window of the game's window (0 where it is not one).
unsigned long xWindowOf(eng::App* app) {
    SDL_SysWMinfo info;
    // SDL reads the version out of info to know the struct's layout, so it must be filled in
    // before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    if (!app || !app->window() || !SDL_GetWindowWMInfo(app->window(), &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

// Real input through the X server, as a keyboard and mouse give it.
void xdotool(const std::string& args) {
    // std::system waits for the command to end, so the event is sent before the caller runs its
    // next frame.
    const std::string command = "xdotool " + args + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "play driver: %s failed\n", command.c_str());
}
} // namespace

// Sights must arrive in time order. With a delay of 0.4 and sights at 0, 0.25, 0.5 and 0.75, the
// last call has a limit of 0.35: 0 is dropped because 0.25 is old enough, and 0.25 stays in front
// because 0.5 is not. One sight is kept at the least, so seen() is valid after the first record.
void DelayedView::record(Seen now) {
    const double now_at = now.at;
    m_seen.push_back(std::move(now));
    // Keep the newest sight that is old enough at the front; older ones are past knowing.
    while (m_seen.size() > 1 && m_seen[1].at <= now_at - m_delay) m_seen.pop_front();
}

void PlayDriver::frame() {
    if (window) window->runFrame(dt);
    else eng::Engine::frame(dt);
    // The clock moves before afterFrame runs, so the callback reads the time at the frame's end.
    clock += dt;
    if (afterFrame) afterFrame();
}

bool PlayDriver::runUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is asked before each frame and once more after the last, so it is asked even
    // when maxFrames is 0, and no frame runs once it holds.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

// True means the click was sent, not that the target reacted; callers check the page themselves.
// Move, press and release each get their own frame, so the UI can see them as separate steps.
bool PlayDriver::click(eng::Object* target) {
    if (!target) return false;
    glm::vec2 corners[4];
    eng::ui::RectTransform::of(target)->screenCorners(corners);
    // The UI's origin is the bottom left, SDL's the top left.
    const glm::vec2 at = (corners[0] + corners[2]) * 0.5f;
    if (const unsigned long xWindow = xWindowOf(window)) {
        // Flips the height: with a window 270 high, a centre at y 200 is sent as 70.
        xdotool(fmt::format("mousemove --window {} {} {}", xWindow, static_cast<int>(at.x), windowHeight - static_cast<int>(at.y)));
        frame();
        xdotool("mousedown 1");
        frame();
        xdotool("mouseup 1");
        frame();
        return true;
    }
    auto send = [&](SDL_Event& e) {
        eng::Input::feed(e);
        frame();
    };
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<int>(at.x);
    move.motion.y = windowHeight - static_cast<int>(at.y);
    send(move);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = move.motion.x;
    down.button.y = move.motion.y;
    send(down);
    // Copied from the press so that the release lands on the same spot with the same button.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    send(up);
    return true;
}

void PlayDriver::key(eng::Key k, bool down) {
    if (!window) {
        eng::Input::injectKey(k, down);
        return;
    }
    // Through the X server to the window, once per change, as a keyboard sends them.
    const auto it = std::find(m_held.begin(), m_held.end(), k);
    // Drops calls that change nothing. steer() sets four keys every frame, and without this each
    // of them would start an xdotool process. It also ensures that the erase below has a valid
    // iterator.
    if ((it != m_held.end()) == down) return;
    if (down) m_held.push_back(k);
    else m_held.erase(it);
    const std::string name = xKeyName(k);
    if (xWindowOf(window) && !name.empty())
        xdotool(fmt::format("{} {}", down ? "keydown" : "keyup", name));  // to the window that has the focus
}

void PlayDriver::steer(glm::vec3 dir) {
    glm::vec3 right(1.f, 0.f, 0.f), up(0.f, 0.f, 1.f);
    // The view's axes are flattened onto the floor. The camera's up is used instead of its forward
    // because forward shrinks to nothing when looking straight down, while up still points to the
    // top of the screen.
    if (const eng::Camera* cam = eng::Camera::main()) {
        right = eng::safeNormalize(glm::vec3(cam->right().x, 0.f, cam->right().z));
        up = eng::safeNormalize(glm::vec3(cam->up().x, 0.f, cam->up().z));
    }
    dir = eng::safeNormalize(glm::vec3(dir.x, 0.f, dir.z));
    // The limit of 0.38 is close to the sine of 22.5 degrees, so the eight ways get about equal
    // shares. At 30 degrees from right, r is 0.87 and u 0.5, holding D and W; at 20 degrees u is
    // 0.34, holding D alone.
    const float r = glm::dot(dir, right), u = glm::dot(dir, up);
    // Eight ways: a key for each axis that carries more than a third of the way.
    key(eng::Key::D, r > 0.38f);
    key(eng::Key::A, r < -0.38f);
    key(eng::Key::W, u > 0.38f);
    key(eng::Key::S, u < -0.38f);
}

void PlayDriver::releaseKeys() {
    for (eng::Key k : {eng::Key::W, eng::Key::A, eng::Key::S, eng::Key::D, eng::Key::LeftArrow, eng::Key::RightArrow, eng::Key::E})
        key(k, false);
}

bool PlayDriver::walkUntil(const std::function<glm::vec3()>& target, const std::function<bool()>& done, int maxFrames) {
    std::vector<glm::vec3> way;
    size_t next = 0;
    bool ok = false;
    for (int i = 0; i < maxFrames && !(ok = done()); ++i) {
        if (!player()) {
            frame();
            continue;
        }
        // The way is found anew every 20 frames, one second at the default dt, so a moving target
        // is followed without a search in each frame.
        if (i % 20 == 0) {
            way = wayTo(target());
            next = 0;
        }
        // Cells within 0.4 on the floor count as reached; height is ignored because wayTo gives
        // every cell the player's height at the time of the search.
        while (next < way.size() && glm::length(glm::vec2(way[next].x - player()->position().x, way[next].z - player()->position().z)) < 0.4f)
            ++next;
        // Past the way's end: straight on at the target (a door is pushed against).
        steer((next < way.size() ? way[next] : target()) - player()->position());
        frame();
    }
    // Lets go of the move keys and runs a frame on it. ok keeps a success that this extra frame
    // might undo.
    steer(glm::vec3(0.f));
    frame();
    return ok || done();
}

void PlayDriver::shot(const std::filesystem::path& file) const {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    eng::Renderer::instance()->readScreen().writePng(file);
}

bool PlayDriver::settled() const {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    BattleManager* manager = BattleManager::instance.get();
    return launcher && !launcher->ifEnteringMap() && player() && ExternalInput::Instance().enable && battle && !battle->ifLocked &&
           manager && manager->virtualAreaRestrictEnable;
}

bool PlayDriver::inHomeRoom() const { return RoguelikePlayerRoom::curRoguelikePlayerRoom && !RoguelikeMap::current && settled(); }

RougeLikeRoom* PlayDriver::roomInPlay() const {
    RoguelikeMap* map = RoguelikeMap::current.get();
    return map && settled() ? map->currentRoom.get() : nullptr;
}

Avatar* PlayDriver::player() { return BattleTool::Instance().MainAvatar.get(); }

Avatar* PlayDriver::nearestEnemy() {
    Avatar* best = nullptr;
    float bestD = 1e9f;
    Avatar* me = player();
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!me || !battle) return nullptr;
    const glm::vec3 p = me->position();
    battle->ForeachAvatar([&](Avatar* a) {
        // Hit points are tested besides ifDead() because hurtEnemies() empties them before the
        // death follows. enemies() lacks this test and still counts such an avatar.
        if (a->ObjectCamp() != Camp::Enemy || a->ifDead() || a->m_property->Hp <= 0.f || !a->isActive) return;
        const float d = glm::distance(glm::vec2(a->position().x, a->position().z), glm::vec2(p.x, p.z));
        if (d < bestD) bestD = d, best = a;
    });
    return best;
}

int PlayDriver::enemies() {
    int n = 0;
    if (BattleBase* battle = BattleTool::Instance().m_battle.get())
        battle->ForeachAvatar([&n](Avatar* a) { n += a->ObjectCamp() == Camp::Enemy && !a->ifDead(); });
    return n;
}

void PlayDriver::hurtEnemies() {
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle) return;
    battle->ForeachAvatar([](Avatar* a) {
        if (a->ObjectCamp() == Camp::Enemy && !a->ifDead() && a->m_property->Hp > 0.f) a->m_property->ChangeHp(-a->m_property->Hp);
    });
}

std::vector<GameElement_TreasureBox*> PlayDriver::closedBoxes() {
    std::vector<GameElement_TreasureBox*> out;
    BattleBase* battle = BattleTool::Instance().m_battle.get();
    if (!battle) return out;
    for (auto* list : {&battle->m_sceneObjectList, &battle->m_sceneObjectBuffer})
        for (auto& o : *list)
            if (auto* b = dynamic_cast<GameElement_TreasureBox*>(o))
                if (b->curState != SceneObjectState::needRemove && !b->ifOpen) out.push_back(b);
    return out;
}

RougeRoomElement_Pass* PlayDriver::openExit(RougeLikeRoom* room) {
    if (!room) return nullptr;
    for (auto& d : room->alleywayList)
        if (d && d->elementEnable && d->ifPassEnable) return d.get();
    return nullptr;
}

RougeRoomElement_Pass* PlayDriver::openExitTo(RougeLikeRoom* room, const std::function<bool(RougeLikeRoom*)>& wanted) {
    RoguelikeMap* map = RoguelikeMap::current.get();
    if (!room || !map) return nullptr;
    for (auto& d : room->alleywayList) {
        if (!d || !d->elementEnable || !d->ifPassEnable) continue;
        const std::vector<RougeLikeRoom*> behind = map->RoomsBehind(d->m_RewardType);
        // all_of is true for an empty list, so a door with no rooms behind it has to be ruled out
        // first.
        if (!behind.empty() && std::all_of(behind.begin(), behind.end(), wanted)) return d.get();
    }
    return nullptr;
}

bool PlayDriver::holdsFight(RougeLikeRoom* room) {
    return room && (room->object()->getComponentInChildren<RougeRoomElement_MonsterGroup>(true) ||
                    room->object()->getComponentInChildren<RougeRoomElement_BossGroup>(true));
}

glm::vec3 PlayDriver::intoExit(RougeRoomElement_Pass* exit) {
    glm::vec3 through = exit->object()->transform().position();
    // The trigger's centre is flattened in the exit's own space: a centre of (0, 1.5, 2) becomes
    // (0, 0, 2), level with the exit's origin.
    if (auto* trigger = exit->object()->getComponent<eng::BoxCollider>())
        through = exit->object()->transform().transformPoint(trigger->center() * glm::vec3(1.f, 0.f, 1.f));
    return through;
}

// A breadth-first search over a grid centred on the player, so the way has the fewest cells
// possible in four directions. An empty result also means unreachable or already there; walkUntil
// then heads straight for the target.
std::vector<glm::vec3> PlayDriver::wayTo(glm::vec3 target) {
    if (!player()) return {};
    const glm::vec3 from = player()->position();
    const WalkableFloor floor = WalkableFloor::Survey(from);
    auto goal = floor.Nearest(target);
    if (!goal) return {};
    const float c = floor.cellSize();
    auto key = [&](glm::vec3 p) {
        // Cells are whole steps from the player, who stands in (0, 0): with a cell size of 0.5, an
        // offset of 1.2 gives 2.4 and rounds to 2.
        return std::make_pair(static_cast<int>(std::lround((p.x - from.x) / c)), static_cast<int>(std::lround((p.z - from.z) / c)));
    };
    auto at = [&](std::pair<int, int> k) { return from + glm::vec3(static_cast<float>(k.first) * c, 0.f, static_cast<float>(k.second) * c); };
    std::map<std::pair<int, int>, std::pair<int, int>> cameFrom;
    std::deque<std::pair<int, int>> open{key(from)};
    // The start is its own predecessor, which marks it as visited.
    cameFrom[open.front()] = open.front();
    const auto end = key(*goal);
    while (!open.empty() && !cameFrom.count(end)) {
        auto k = open.front();
        open.pop_front();
        for (auto d : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 1), std::make_pair(0, -1)}) {
            auto n = std::make_pair(k.first + d.first, k.second + d.second);
            const float clear = floor.Clearance(at(n));
            // Negative clearance bars a cell. Below 0.5 only the goal may be entered, so the way
            // keeps clear of tight spots yet can end in one.
            if (cameFrom.count(n) || clear < 0.f || (clear < 0.5f && n != end)) continue;
            cameFrom[n] = k;
            open.push_back(n);
        }
    }
    if (!cameFrom.count(end)) return {};
    std::vector<glm::vec3> way;
    // Follows the predecessors back from the goal, leaving out the start, hence the reversal
    // below.
    for (auto k = end; k != key(from); k = cameFrom[k]) way.push_back(at(k));
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace play
