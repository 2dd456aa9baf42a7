#pragma once
// The whole game driven as a player drives it: frames, clicks on pages, the move keys steered
// by the view, walks over the floor the player can reach, and what a driver reads of the run
// (the player, the room in play, its boxes and open doors). The end-to-end tests and
// scripted_run share it.
#include "engine/input/Input.h"
#include "engine/object/Ref.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

class Avatar;
class GameElement_TreasureBox;
class RoguelikeLauncher;
class RougeLikeRoom;
class RougeRoomElement_Pass;
class UIManager;

namespace eng {
class App;
class Object;
}

namespace play {

// How fast a person plays: what the player sees of the fight is reaction seconds old, and what
// it does changes only every decideEvery seconds (keys stay as they were between). Both zero:
// it sees and answers in the same frame. Its dodge answers a blow it has seen land, so it is
// never timed to a blow still coming (no perfect dodge or block on purpose).
struct HumanPace {
    double reaction = 0.0;
    double decideEvery = 0.0;
    // Seconds spent over a page (a story line, the tutorial, a reward's cards) before clicking.
    double readPage = 0.0;
    // A new player's pace (scripted_run --human).
    static HumanPace person() { return {0.4, 0.25, 4.0}; }
};

// What the player saw of the fight at one moment.
struct Seen {
    double at = 0.0;
    float hp = 0.f;
    // The nearest living enemy then (gone once it is removed), where it stood and its hit points.
    eng::Ref<Avatar> enemy;
    glm::vec3 enemyPosition{0.f};
    float enemyHp = -1.f;
};

// The fight as a player with a reaction time sees it: each frame's sight is recorded, and what
// the player knows is the newest sight at least delay old (the oldest while none is).
class DelayedView {
public:
    explicit DelayedView(double delay) : m_delay(delay) {}
    void record(Seen now);
    const Seen& seen() const { return m_seen.front(); }
    bool empty() const { return m_seen.empty(); }

private:
    double m_delay;
    std::deque<Seen> m_seen;
};

class PlayDriver {
public:
    // One frame of game time.
    double dt = 0.05;
    // The window's height in pixels (clicks are given in SDL's top-left coordinates).
    int windowHeight = 270;
    // Frames run through the window (its events pumped, the picture shown), and keys and clicks
    // come through the X server (xdotool) as a keyboard and mouse give them. Off: the engine's
    // frame alone, keys and clicks handed to the input directly.
    eng::App* window = nullptr;
    RoguelikeLauncher* launcher = nullptr;
    UIManager* ui = nullptr;
    // Game time run so far.
    double clock = 0.0;
    // Called after every frame (a watch over the whole play).
    std::function<void()> afterFrame;

    void frame();
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
    // A left click at a page element's centre; false when there is none.
    bool click(eng::Object* target);
    // A key held or let go.
    void key(eng::Key k, bool down);
    // Holds the move keys that walk the player along dir as the view turns them (none for a
    // zero dir), the way a keyboard player steers.
    void steer(glm::vec3 dir);
    // Lets go of the move, attack, dodge and potion keys.
    void releaseKeys();
    // Walks by the move keys over the floor toward target() (asked again every second), until
    // done holds; false when it never did.
    bool walkUntil(const std::function<glm::vec3()>& target, const std::function<bool()>& done, int maxFrames = 600);
    // The screen as a picture.
    void shot(const std::filesystem::path& file) const;

    // The player may move in a battle that is running (no map being entered).
    bool settled() const;
    bool inHomeRoom() const;
    // The room in play, once the player may move in it.
    RougeLikeRoom* roomInPlay() const;

    static Avatar* player();
    // The living enemy nearest to the player (none without one).
    static Avatar* nearestEnemy();
    static int enemies();
    // Every enemy on the field loses its hit points (the monsters' own death follows).
    static void hurtEnemies();
    // The treasure boxes of the battle not yet opened.
    static std::vector<GameElement_TreasureBox*> closedBoxes();
    static RougeRoomElement_Pass* openExit(RougeLikeRoom* room);
    // An open exit whose door, by the map's own draw, leads only to rooms that are wanted;
    // none when no open exit does.
    static RougeRoomElement_Pass* openExitTo(RougeLikeRoom* room, const std::function<bool(RougeLikeRoom*)>& wanted);
    // The room holds a fight: monster waves or a boss.
    static bool holdsFight(RougeLikeRoom* room);
    // A spot inside the exit's trigger (a door's arch may stand ahead of where arrivals stand).
    static glm::vec3 intoExit(RougeRoomElement_Pass* exit);
    // A way over the floor the player stands on, cell by cell, to the reached cell nearest to
    // target (empty when the player stands on no floor).
    static std::vector<glm::vec3> wayTo(glm::vec3 target);

private:
    std::vector<eng::Key> m_held;
};

} // namespace play
