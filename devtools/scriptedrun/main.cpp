// scripted_run: the whole game, a map played by a plain scripted player from a fresh profile,
// and the hit points it has left after each room (see README.md).
#include "combat/area/VirtualAreaStack.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/input/ExternalInput.h"
#include "devtools/playdriver/PlayDriver.h"
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/debug/DebugGui.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Screen.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/story/GameStory.h"
#include "progression/story/Story_Fairy.h"
#include "run/dungeon/OmbrelDungeonFlow.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelLikeLauncher.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomDoor.h"
#include "run/dungeon/OmbrelRoomFloor.h"
#include "run/element/GameElementAgent.h"
#include "run/element/GameElement_MagicCoreStore.h"
#include "run/element/GameElement_Store.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/element/GameElement_WeaponWheelDisc.h"
#include "run/interactive/InteractiveObject.h"
#include "run/interactive/RunItemLink.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/MapPickerStone.h"
#include "run/room/RoguelikePlayerRoom.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/battle/UI_WeaponDetial.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UI_GameOver.h"
#include "ui/page/UI_GameStory.h"
#include "ui/page/UI_ItemStore.h"
#include "ui/page/UI_GlobalLevel.h"
#include "ui/page/UI_MainPage.h"
#include "ui/page/UI_Player.h"
#include "ui/page/UI_Setting.h"
#include "ui/page/UI_ItemSwitch.h"
#include "ui/page/UI_WeaponSelect.h"

#include <chrono>
#include <ranges>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <malloc.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Within this the player stops walking and swings.
constexpr float kReach = 1.7f;

play::PlayDriver g_drive;
// How fast the scripted player sees and answers (--human: a new player's pace).
play::HumanPace g_pace;
std::filesystem::path g_shots;
const auto g_wallStart = std::chrono::steady_clock::now();

// The wall time by which the map in play is left for the next (its share of --minutes).
double g_mapDeadline = 1e18;

// --die: game seconds into each try of a map (the first battle aside), from its first fight,
// after which the player falls on purpose, for quick rounds of death, home and entry again; 0: never.
double g_dieAfter = 0.0;
double g_tryStart = -1.0;
bool g_dieThisTry = false;

// --pages: at every home visit each page a person opens there is opened and closed, and in a
// run every store stand's; each page's cost is printed.
bool g_pages = false;

Avatar* player() { return play::PlayDriver::player(); }
bool pageOpen();
void visitStores(eng::Object* room, const std::function<bool()>& inRoom);
void freeCaptiveFairy(RougeLikeRoom* room);
// A reward page over a living enemy is said once a page (the page should wait for a clear field).
void watchPages() {
    static bool wasOver = false;
    const bool open = pageOpen();
    Avatar* enemy = open ? play::PlayDriver::nearestEnemy() : nullptr;
    if (enemy && !wasOver && player())
        std::printf("a reward page is up over a living enemy: %s at %.1f\n", enemy->c_Name.c_str(),
                    glm::distance(enemy->position(), player()->position()));
    wasOver = open && (wasOver || enemy);
}
void frame() { g_drive.frame(); }
double wallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_wallStart).count(); }
bool outOfTime() { return wallSeconds() > g_mapDeadline; }

// The process's resident size in MB, as /proc/self/status gives it.
int residentMb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return static_cast<int>(kb / 1024);
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// The heap's share of that: in use, and held by the allocator (in use and free).
std::pair<int, int> heapMb() {
    const struct mallinfo2 m = mallinfo2();
    return {static_cast<int>((m.uordblks + m.hblkhd) >> 20), static_cast<int>((m.arena + m.hblkhd) >> 20)};
}

void shot(const std::string& name) {
    if (!g_shots.empty()) g_drive.shot(g_shots / (name + ".png"));
}

// The first object named name under root, at any depth.
eng::Object* findNamed(eng::Object* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name && root->activeInHierarchy()) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (eng::Object* o = findNamed(root->child(i), name)) return o;
    return nullptr;
}

// The time a person takes over a page before it clicks (none at the plain pace).
void readPage() {
    for (const double until = g_drive.clock + g_pace.readPage; g_drive.clock < until;) frame();
}

// Clicks a page's button once the page has come in. When the click does not take (said once),
// the page is closed as its button would.
void closeByButton(eng::Object* page, std::string_view button, const std::function<void()>& asTheButtonDoes, const char* what,
                   bool& said) {
    for (int i = 0; i < 10; ++i) frame();
    // A person reads the page before its button.
    readPage();
    g_drive.click(findNamed(page, button));
    for (int i = 0; i < 5; ++i) frame();
    if (!page->activeInHierarchy()) return;
    if (!said) std::printf("%s button did not take the click\n", what), said = true;
    asTheButtonDoes();
    frame();
}

// A page that stops the fight: a story is skipped, the settings (the first battle's tutorial)
// closed, a reward page takes its first card (its control tagged "0"). All by mouse clicks.
bool answerPages() {
    UIManager* ui = g_drive.ui;
    if (auto it = ui->uiPageDic.find(GameStory::storyPageName); it != ui->uiPageDic.end())
        if (auto* story = dynamic_cast<UI_GameStory*>(it->second.get()); story && story->object()->activeInHierarchy()) {
            static bool said = false;
            closeByButton(story->object(), "Skip", [story] { story->SkipStory(); }, "the story's skip", said);
            return true;
        }
    if (UI_Setting* settings = ui->m_settingPage.get(); settings && settings->object()->activeInHierarchy()) {
        static bool said = false;
        closeByButton(settings->object(), "Close", [settings] { settings->OnClickClose(); }, "the settings' close", said);
        return true;
    }
    BattleUIManager* hud = ui->m_BattleUIManager.get();
    if (!hud) return false;
    eng::Object* pages[] = {hud->attackModelReward ? hud->attackModelReward->object() : nullptr,
                            hud->m_UI_WeaponSelect ? hud->m_UI_WeaponSelect->object() : nullptr};
    for (eng::Object* page : pages) {
        if (!page || !page->activeInHierarchy()) continue;
        for (UI_EventAgent* agent : page->getComponentsInChildren<UI_EventAgent>(false))
            if (agent->information == "0") {
                // The cards come in; the click once they stand (and are read).
                for (int i = 0; i < 20; ++i) frame();
                static int pagesShown = 0;
                shot(fmt::format("reward_page_{}", ++pagesShown));
                readPage();
                g_drive.click(agent->object());
                frame();
                if (page->activeInHierarchy()) {
                    eng::ui::PointerEvent e;
                    agent->onPointerDown(e);
                    agent->onPointerUp(e);
                    frame();
                }
                return true;
            }
    }
    return false;
}

bool pageOpen();

// The reward page a cleared room announces a moment after (its box opened, its last wave
// fallen), answered before the player walks on; none may come (a room of soul stones).
void answerRewardPage(double within) {
    g_drive.runUntil([] { return pageOpen() || !ExternalInput::Instance().enable; }, static_cast<int>(within / g_drive.dt));
    for (int i = 0; i < 300 && (!ExternalInput::Instance().enable || pageOpen()); ++i)
        if (!answerPages()) frame();
}

// A reward or weapon page is up.
bool pageOpen() {
    BattleUIManager* hud = g_drive.ui->m_BattleUIManager.get();
    if (!hud) return false;
    for (eng::Object* page : {hud->attackModelReward ? hud->attackModelReward->object() : nullptr,
                              hud->m_UI_WeaponSelect ? hud->m_UI_WeaponSelect->object() : nullptr})
        if (page && page->activeInHierarchy()) return true;
    return false;
}

struct RoomRecord {
    int index = 0;
    std::string name;
    float hpIn = 0.f, hpOut = 0.f, hpLow = 0.f;
    int maxHp = 0;
    int hits = 0;
    // Times the player was stepped next to an enemy (or a box, a door) it could not walk to.
    int unstuck = 0;
    bool left = false;
    double seconds = 0.0;
    bool died = false;
    int mb = 0;
    // The first moments of the player's control in the room: when they began (-1 until the
    // player first may act) and the hit points lost in them.
    static constexpr double kFirstMoments = 5.0;
    double controlAt = -1.0;
    float firstLoss = 0.f;
    // Seconds from then to the first blow the player took (-1: none), and the enemy nearest then.
    double firstHit = -1.0;
    std::string firstBy;
    // The first enemy of the room the player could see: seconds from the control (negative:
    // before it), who and how far.
    std::string firstFoe;
};

void printHeader() {
    std::printf("%-5s %-4s %-5s %-18s %9s %9s %7s %7s %7s %5s %7s %7s %5s %7s\n", "map", "try", "room", "name", "hp in", "hp out", "lowest",
                "first5s", "1st hit", "hits", "seconds", "stepped", "MB", "wall s");
}

void printRecord(int map, int tryNumber, const RoomRecord& r) {
    std::printf("%-5d %-4d %-5d %-18s %5.0f/%-3d %5.0f/%-3d %7.0f %7.0f %7.1f %5d %7.1f %7d %5d %7.0f%s\n", map, tryNumber, r.index,
                r.name.c_str(), r.hpIn, r.maxHp, r.hpOut, r.maxHp, std::min(r.hpLow, r.hpOut), -r.firstLoss, r.firstHit, r.hits, r.seconds, r.unstuck, r.mb, wallSeconds(),
                r.died ? "  died" : "");
    if (!r.firstFoe.empty()) std::printf("      first enemy %s\n", r.firstFoe.c_str());
    if (!r.firstBy.empty()) std::printf("      first blow %.1f s in, nearest %s\n", r.firstHit, r.firstBy.c_str());
    std::fflush(stdout);
}

// The fight around the player until done() holds or the player dies: walk over the floor to the
// nearest enemy, swing within reach, dodge away when hit, the potion below 40 %. At a human pace
// (g_pace) the player acts on what it saw reaction seconds ago and only every decideEvery
// seconds. Pictures a few seconds in (shotName empty: none).
void fight(RoomRecord& rec, const std::function<bool()>& done, const std::string& shotName, int maxFrames = 20 * 240) {
    const double start = g_drive.clock;
    float lastHp = rec.hpIn;
    double dodgeReady = 0.0, nextSwing = 0.0, potionReady = 0.0, nextDecision = 0.0;
    bool swingDown = false, dodgeDown = false, potionDown = false;
    int shotsTaken = 0;
    // The last time a blow landed either way: a fight that stands still (a monster the walk
    // cannot reach) has the player stepped next to its nearest enemy.
    double lastBlow = start;
    float enemyHp = -1.f;
    std::vector<glm::vec3> way;
    size_t next = 0;
    Avatar* wayFor = nullptr;
    play::DelayedView view(g_pace.reaction);
    // The hit points the player last knew of, the foe it goes for and how: walk over the floor
    // (way), or stand and swing at where it saw the foe.
    float knownHp = rec.hpIn;
    eng::Ref<Avatar> foe;
    glm::vec3 foeAt(0.f);
    bool walking = false;
    for (int i = 0; i < maxFrames && !done() && !outOfTime(); ++i) {
        Avatar* me = player();
        if (!me || me->ifDead() || me->m_property->Hp <= 0.f) {
            rec.died = true;
            break;
        }
        if (g_dieThisTry && g_tryStart < 0.0) g_tryStart = start;
        if (g_dieThisTry && g_drive.clock - g_tryStart >= g_dieAfter) {
            // Its hit points gone: the death behaviour comes at the next battle step.
            // (Again should a fairy bring it back.)
            me->m_property->ChangeHp(-me->m_property->Hp);
        }
        const float hp = me->m_property->Hp;
        const bool hurt = hp < lastHp - 0.5f;
        if (hurt) {
            ++rec.hits;
            if (rec.controlAt < 0.0 || g_drive.clock - rec.controlAt < RoomRecord::kFirstMoments) rec.firstLoss += lastHp - hp;
            if (rec.firstHit < 0.0) {
                rec.firstHit = rec.controlAt < 0.0 ? 0.0 : g_drive.clock - rec.controlAt;
                // Who stood nearest when the first blow landed, and how far.
                if (Avatar* by = play::PlayDriver::nearestEnemy())
                    rec.firstBy = fmt::format("{} at {:.1f}", by->c_Name, glm::distance(by->position(), me->position()));
            }
        }
        lastHp = hp;
        rec.hpLow = std::min(rec.hpLow, hp);
        // A page in the way: answered first (a reward page leaves the keys on, and would stay
        // over the next rooms' fights).
        if (!ExternalInput::Instance().enable || (i % 20 == 0 && pageOpen())) {
            g_drive.releaseKeys();
            swingDown = dodgeDown = potionDown = false;
            if (!answerPages()) frame();
            continue;
        }
        if (rec.controlAt < 0.0) {
            rec.controlAt = g_drive.clock;
            // The room as the player first sees it in its hands.
            if (!shotName.empty()) shot(shotName + "_entry");
        }
        Avatar* enemy = play::PlayDriver::nearestEnemy();
        if (enemy && rec.firstFoe.empty())
            rec.firstFoe = fmt::format("{:.1f} s in, {} at {:.1f}", g_drive.clock - rec.controlAt, enemy->c_Name,
                                       glm::distance(enemy->position(), me->position()));
        if (hurt || (enemy && enemy->m_property->Hp != enemyHp)) lastBlow = g_drive.clock;
        enemyHp = enemy ? enemy->m_property->Hp : -1.f;
        if (enemy && g_drive.clock - lastBlow > 15.0) {
            const glm::vec3 away = eng::safeNormalize(me->position() - enemy->position());
            me->setPosition(enemy->position() + away * 1.2f);
            ++rec.unstuck;
            lastBlow = g_drive.clock;
        }
        view.record({g_drive.clock, hp, eng::Ref<Avatar>(enemy), enemy ? enemy->position() : glm::vec3(0.f), enemyHp});
        const play::Seen& seen = view.seen();
        if (potionDown) g_drive.key(eng::Key::E, false), potionDown = false;
        if (swingDown) g_drive.key(eng::Key::LeftArrow, false), swingDown = false;
        if (dodgeDown) g_drive.key(eng::Key::RightArrow, false), dodgeDown = false;
        const bool decide = g_drive.clock >= nextDecision;
        if (decide) {
            nextDecision = g_drive.clock + g_pace.decideEvery;
            const bool hurtSeen = seen.hp < knownHp - 0.5f;
            knownHp = seen.hp;
            // The healing potion below 40 % (the key does nothing once none is left).
            if (seen.hp < 0.4f * static_cast<float>(rec.maxHp) && g_drive.clock >= potionReady) {
                g_drive.key(eng::Key::E, true);
                potionDown = true;
                potionReady = g_drive.clock + 2.0;
            }
            // A foe seen then that has since gone is gone to the player too.
            foe = seen.enemy;
            foeAt = seen.enemyPosition;
            walking = false;
            if (foe) {
                const glm::vec3 to = foeAt - me->position();
                const float d = glm::length(glm::vec2(to.x, to.z));
                if (hurtSeen && g_drive.clock >= dodgeReady) {
                    g_drive.steer(-to);
                    g_drive.key(eng::Key::RightArrow, true);
                    dodgeDown = true;
                    dodgeReady = g_drive.clock + 1.0;
                } else if (d > kReach) {
                    walking = true;
                    // Around what stands between, over the floor.
                    if (foe.get() != wayFor || i % 20 == 0 || g_pace.decideEvery > 0.0)
                        way = play::PlayDriver::wayTo(foeAt), next = 0, wayFor = foe.get();
                } else {
                    g_drive.steer(to);
                    if (g_drive.clock >= nextSwing) {
                        g_drive.key(eng::Key::LeftArrow, true);
                        swingDown = true;
                        nextSwing = g_drive.clock + 0.25;
                    }
                }
            }
        }
        if (foe && walking) {
            // The walk follows its way frame by frame, as held keys steer round a corner.
            const glm::vec3 to = foeAt - me->position();
            while (next < way.size() && glm::length(glm::vec2(way[next].x - me->position().x, way[next].z - me->position().z)) < 0.4f)
                ++next;
            g_drive.steer(next + 2 < way.size() ? way[next] - me->position() : to);
        }
        if (foe || enemy) {
            const double t = g_drive.clock - start;
            if (!shotName.empty() && shotsTaken < 2 && t > 4.0 + 6.0 * shotsTaken) {
                shot(fmt::format("{}_{}", shotName, shotsTaken));
                ++shotsTaken;
            }
        } else if (auto boxes = play::PlayDriver::closedBoxes(); !boxes.empty() && boxes.front()->openEnable) {
            // The box of a cleared room: walked into, it opens.
            const glm::vec3 at = boxes.front()->position();
            if (i % 20 == 0 || way.empty()) way = play::PlayDriver::wayTo(at), next = 0, wayFor = nullptr;
            while (next < way.size() && glm::length(glm::vec2(way[next].x - me->position().x, way[next].z - me->position().z)) < 0.4f)
                ++next;
            g_drive.steer(next < way.size() ? way[next] - me->position() : at - me->position());
            if (g_drive.clock - lastBlow > 20.0) {
                me->setPosition(at + glm::vec3(0.f, 0.f, -0.6f));
                ++rec.unstuck;
                lastBlow = g_drive.clock;
            }
        } else {
            g_drive.steer(glm::vec3(0.f));
            // A room that ends without doors (the first battle's last room ends in its story).
            if (g_drive.clock - lastBlow > 20.0) break;
        }
        frame();
    }
    g_drive.releaseKeys();
}

// Walks to a spot by the move keys; when the walk does not get there the player is stepped
// there (counted).
void walkTo(RoomRecord& rec, glm::vec3 spot, const std::function<bool()>& done, int maxFrames = 300) {
    if (g_drive.walkUntil([&] { return spot; }, done, maxFrames)) return;
    if (!player()) return;
    player()->setPosition(spot);
    ++rec.unstuck;
    g_drive.runUntil(done, 60);
}

// The room in play, to its open doors (or the player's death), then through an open door.
RoomRecord playRoom(int mapID, int tryNumber) {
    RoomRecord rec;
    RoguelikeMap* map = RoguelikeMap::current.get();
    RougeLikeRoom* room = map->currentRoom.get();
    rec.index = map->currentRoomIndex;
    rec.name = room->object()->name();
    rec.maxHp = player()->m_property->MaxHp;
    rec.hpIn = rec.hpLow = player()->m_property->Hp;
    const double start = g_drive.clock;
    RougeRoomElement_Pass* exit = nullptr;
    // A box opened in the fight's last steps: its doors open with its reward page asked for.
    bool boxed = false;
    fight(rec,
          [&] {
              boxed = boxed || !play::PlayDriver::closedBoxes().empty();
              return (exit = play::PlayDriver::openExit(room)) != nullptr;
          },
          fmt::format("map{}_try{}_room{}_{}", mapID, tryNumber, rec.index, rec.name));
    rec.seconds = g_drive.clock - start;
    rec.mb = residentMb();
    if (player()) rec.hpOut = player()->m_property->Hp;
    if (rec.died || !exit) return rec;
    // The boxes (a spring room's doors stand open from the start).
    for (int k = 0; k < 3; ++k) {
        auto boxes = play::PlayDriver::closedBoxes();
        if (boxes.empty()) break;
        GameElement_TreasureBox* box = boxes.front();
        if (!box->openEnable) {
            frame();
            continue;
        }
        walkTo(rec, box->position(), [&] { return play::PlayDriver::closedBoxes().size() < boxes.size(); });
        boxed = true;
    }
    // The room's reward page first (0.5 s after the box), as a person stops at it before the door.
    if (boxed || pageOpen()) answerRewardPage(1.5);
    if (g_pages) {
        freeCaptiveFairy(room);
        visitStores(room->object(), [room] { return RoguelikeMap::current && RoguelikeMap::current->currentRoom.get() == room; });
    }
    rec.hpOut = player()->m_property->Hp;
    shot(fmt::format("map{}_try{}_room{}_{}_cleared", mapID, tryNumber, rec.index, rec.name));
    const int index = map->currentRoomIndex;
    auto left = [&] { return !RoguelikeMap::current || RoguelikeMap::current->currentRoomIndex != index || !room->object()->activeSelf(); };
    walkTo(rec, play::PlayDriver::intoExit(exit), left, 400);
    rec.left = left();
    return rec;
}

size_t objectCount(eng::Object* o) {
    size_t n = 1;
    for (size_t i = 0; i < o->childCount(); ++i) n += objectCount(o->child(i));
    return n;
}

// What the process holds, in MB: resident (and its anonymous, file and shared parts, as
// /proc/self/status gives them), the heap in use and held, and the GPU's buffers and textures
// (their pixels kept on the CPU and their storage).
struct Memory {
    int resident = 0, anon = 0, file = 0, shared = 0;
    int heapUsed = 0, heapHeld = 0;
    size_t buffers = 0, textures = 0;
    int texturePixels = 0, textureStorage = 0;
    // The UI font's atlas side and its glyphs.
    int atlas = 0;
    size_t glyphs = 0;

    static Memory now() {
        Memory m;
        std::ifstream in("/proc/self/status");
        std::string key;
        while (in >> key) {
            long kb = 0;
            if (key == "VmRSS:") in >> kb, m.resident = static_cast<int>(kb / 1024);
            else if (key == "RssAnon:") in >> kb, m.anon = static_cast<int>(kb / 1024);
            else if (key == "RssFile:") in >> kb, m.file = static_cast<int>(kb / 1024);
            else if (key == "RssShmem:") in >> kb, m.shared = static_cast<int>(kb / 1024);
            in.ignore(1 << 12, '\n');
        }
        std::tie(m.heapUsed, m.heapHeld) = heapMb();
        m.buffers = eng::GpuBuffer::liveCount();
        const eng::Texture::Usage t = eng::Texture::usage();
        m.textures = t.count;
        m.texturePixels = static_cast<int>(t.pixelBytes >> 20);
        m.textureStorage = static_cast<int>(t.storageBytes >> 20);
        if (auto font = eng::ui::Font::defaultFont()) m.atlas = font->atlasSize(), m.glyphs = font->glyphCount();
        return m;
    }
    std::string text() const {
        return fmt::format("{} MB resident ({} anon, {} file, {} shared), heap {} MB in use of {} held, {} GPU buffers, {} textures ({} MB "
                           "of pixels, {} MB on the GPU), font atlas {} px ({} glyphs)",
                           resident, anon, file, shared, heapUsed, heapHeld, buffers, textures, texturePixels, textureStorage, atlas,
                           glyphs);
    }
    // The change from before, as "+n" figures.
    std::string since(const Memory& b) const {
        return fmt::format("{:+} MB resident ({:+} anon, {:+} file, {:+} shared), heap {:+} MB in use, {:+} GPU buffers, {:+} textures "
                           "({:+} MB of pixels, {:+} MB on the GPU), {:+} glyphs",
                           resident - b.resident, anon - b.anon, file - b.file, shared - b.shared, heapUsed - b.heapUsed,
                           static_cast<long>(buffers) - static_cast<long>(b.buffers),
                           static_cast<long>(textures) - static_cast<long>(b.textures),
                           texturePixels - b.texturePixels, textureStorage - b.textureStorage,
                           static_cast<long>(glyphs) - static_cast<long>(b.glyphs));
    }
};

void visitHomePages();

// Each arrival home: the resident size and what the scene holds, to compare visit by visit
// (then, with --pages, each page a person opens there).
bool toHome() {
    if (g_drive.runUntil([] { return g_drive.inHomeRoom(); }, 3000)) {
        static int visits = 0;
        const eng::Scene& scene = eng::Scene::current();
        size_t objects = 0;
        for (size_t i = 0; i < scene.rootCount(); ++i) objects += objectCount(scene.rootAt(i));
        const Memory m = Memory::now();
        std::printf("home %d: %s, %zu objects, %zu components, %llu shader programs built, %.0f s of wall time\n", ++visits,
                    m.text().c_str(), objects, scene.componentCount(), static_cast<unsigned long long>(eng::Shader::programsBuilt()),
                    wallSeconds());
        std::fflush(stdout);
        if (g_pages) visitHomePages();
        return true;
    }
    std::fprintf(stderr, "never reached the home room\n");
    return false;
}

// ---- --pages: the pages a person opens ----

// The first shown component of type T on the page manager's pages.
template <typename T>
T* shownPage() {
    return g_drive.ui ? g_drive.ui->object()->getComponentInChildren<T>(false) : nullptr;
}

bool shown(eng::Object* o) { return o && o->activeInHierarchy(); }

// The battle's scene objects of type T (the elements of the room in play: stands, the disc).
template <typename T>
std::vector<SceneObject*> sceneObjects() {
    std::vector<SceneObject*> out;
    if (BattleBase* battle = BattleTool::Instance().m_battle.get())
        for (SceneObject* o : battle->m_sceneObjectList)
            if (dynamic_cast<T*>(o) && o->curState != SceneObjectState::needRemove) out.push_back(o);
    return out;
}

// A key pressed and let go, as a keyboard gives it (pages hear the release).
void press(eng::Key k) {
    g_drive.key(k, true);
    frame();
    g_drive.key(k, false);
    frame();
}

// A page a person opens: open() brings it (a walk, a click, a key) until up() holds; it is
// read, look() runs (tabs clicked through) and close() puts it away as its button or key
// would. Prints what the page cost while up and what stayed once it was closed.
void visitPage(const std::string& name, const std::function<void()>& open, const std::function<bool()>& up,
               const std::function<void()>& look, const std::function<void()>& close) {
    const Memory before = Memory::now();
    open();
    if (!g_drive.runUntil(up, 100)) {
        std::printf("page %s: did not open\n", name.c_str());
        shot("page_" + name + "_not_open");
        return;
    }
    for (int i = 0; i < 10; ++i) frame();
    static std::set<std::string> pictured;
    if (pictured.insert(name).second) shot("page_" + name);
    readPage();
    if (look) look();
    const Memory open_ = Memory::now();
    close();
    if (!g_drive.runUntil([&] { return !up(); }, 60)) std::printf("page %s: did not close\n", name.c_str());
    for (int i = 0; i < 10; ++i) frame();
    const Memory after = Memory::now();
    std::printf("page %s: open %s; closed %s\n", name.c_str(), open_.since(before).c_str(), after.since(before).c_str());
    std::fflush(stdout);
}

// Clicks a page's close button; when the click does not take (said once per page), the
// settings key closes it.
void closeBy(eng::Object* page, std::string_view button) {
    g_drive.click(page ? page->findChild(button) : nullptr);
    for (int i = 0; i < 5; ++i) frame();
    if (!shown(page)) return;
    static std::set<std::string> said;
    if (said.insert(page->name()).second)
        std::printf("%s: its close button did not take the click; closed by the settings key\n", page->name().c_str());
    press(eng::Key::Escape);
}

// Walks to a spot of the room until done holds (a page up); false when it never did.
bool walkToOpen(const std::function<glm::vec3()>& spot, const std::function<bool()>& done) {
    return g_drive.walkUntil(spot, done, 600);
}

// The story page when it is up (none otherwise).
eng::Object* storyShown() {
    auto it = g_drive.ui->uiPageDic.find(GameStory::storyPageName);
    return it != g_drive.ui->uiPageDic.end() && it->second && shown(it->second->object()) ? it->second->object() : nullptr;
}

// Every page of the home room as a person opens them at each visit: the character sheet (its
// tabs) and the settings (each tab) from the display, then, walked to, the map picker, a
// weapon of the disc (its detail), the upgrade altar and the statue's story (told once, and
// only after the fairy is freed).
void visitHomePages() {
    RoguelikePlayerRoom* home = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
    BattleUIManager* hud = g_drive.ui->m_BattleUIManager.get();
    if (!home || !hud) return;
    eng::Object* room = home->object();
    // The arrival settles first (the map left is let go over a few frames), and a story told
    // on the way home is answered.
    for (const double until = g_drive.clock + 2.0; g_drive.clock < until;) frame();
    for (int i = 0; i < 200 && storyShown(); ++i)
        if (!answerPages()) frame();
    const Memory start = Memory::now();
    auto at = [](eng::Object* o) { return [o] { return o ? o->transform().position() : player()->position(); }; };
    auto lookAround = [] {
        for (const double until = g_drive.clock + 0.5; g_drive.clock < until;) frame();
    };

    // The character sheet from the display's button: the weapon tab, then the blessings.
    auto sheet = [] {
        UI_Player* p = g_drive.ui->Page<UI_Player>();
        return p && shown(p->object()) ? p : nullptr;
    };
    visitPage(
        "character_sheet", [hud] { g_drive.click(hud->object()->findChild("PlayerPageButton")); }, [&] { return sheet() != nullptr; },
        [&] {
            for (const char* tab : {"Panel/Tabs/WeaponTab", "Panel/Tabs/BuffTab"}) {
                g_drive.click(sheet()->object()->findChild(tab));
                lookAround();
            }
        },
        [&] { closeBy(sheet()->object(), "Panel/Close"); });

    // The settings by their key: every tab in turn, then the close button.
    auto settings = [] {
        UI_Setting* p = g_drive.ui->m_settingPage.get();
        return p && shown(p->object()) ? p : nullptr;
    };
    visitPage(
        "settings", [] { press(eng::Key::Escape); }, [&] { return settings() != nullptr; },
        [&] {
            for (int tab = 1; tab <= 6 && settings(); ++tab) {
                g_drive.click(settings()->object()->findChild(fmt::format("Popup/Menu_Stage/{}", tab)));
                lookAround();
            }
        },
        [&] { closeBy(settings()->object(), "Popup/Close"); });

    // The map stone's picker, closed by its button.
    auto picker = [home] { return home->mapPicker && shown(home->mapPicker.get()); };
    visitPage(
        "map_picker", [&] { walkToOpen(at(room->findChild("MapStone/Trigger")), picker); }, picker, nullptr,
        [&] { closeBy(home->mapPicker.get(), "Panel/Close"); });

    // The weapon disc: a weapon of its grid shows its detail while the player stands by it,
    // and hides it once the player walks on (to the altar).
    auto detail = [hud] { return hud->m_UI_WeaponDetial && shown(hud->m_UI_WeaponDetial->object()); };
    InteractiveObject* discWeapon = nullptr;
    for (SceneObject* o : sceneObjects<GameElement_WeaponWheelDisc>())
        for (auto& w : static_cast<GameElement_WeaponWheelDisc*>(o)->m_InteractiveObject)
            if (w && !discWeapon) discWeapon = w.get();
    GameElement_Store* altar = nullptr;
    for (SceneObject* o : sceneObjects<GameElement_Store>())
        if (auto* store = static_cast<GameElement_Store*>(o); store->uiPath == "UI_GlobalLevel") altar = store;
    auto altarAt = [altar] { return altar ? altar->position() : player()->position(); };
    if (discWeapon)
        visitPage(
            "weapon_disc", [&] { walkToOpen([discWeapon] { return discWeapon->position(); }, detail); }, detail, nullptr,
            [&] { walkToOpen(altarAt, [&] { return !detail(); }); });

    // The upgrade altar: walked into, its page opens after the player kneels.
    auto upgrades = [] { return shownPage<UI_GlobalLevel>() != nullptr; };
    if (altar)
        visitPage(
            "upgrade_altar", [&] { walkToOpen(altarAt, upgrades); }, upgrades, nullptr,
            [] { closeBy(shownPage<UI_GlobalLevel>()->object(), "CloseButton"); });

    // The statue's story, skipped by its button, until it has been told.
    static bool statueTold = false;
    eng::Object* statue = room->findChild("StatueVolume");
    if (!statueTold && statue) {
        walkToOpen(at(statue), [&] {
            const glm::vec3 to = statue->transform().position() - player()->position();
            return storyShown() || glm::length(glm::vec2(to.x, to.z)) < 0.5f;
        });
        if (g_drive.runUntil([] { return storyShown() != nullptr; }, 40)) {
            visitPage("statue_story", [] {}, [] { return storyShown() != nullptr; }, nullptr, [] { closeBy(storyShown(), "Skip"); });
            statueTold = true;
        } else {
            std::printf("page statue_story: no story to tell yet\n");
        }
    }
    std::printf("pages at home: %s, %.0f s of wall time\n", Memory::now().since(start).c_str(), wallSeconds());
    std::fflush(stdout);
}

// The captive fairy of a cleared room (the first battle's yard), freed as a person frees it:
// the player walks into its cage, the meeting's story is skipped, and the unlock plays out.
void freeCaptiveFairy(RougeLikeRoom* room) {
    for (Story_Fairy* cage : room->object()->getComponentsInChildren<Story_Fairy>(false)) {
        if (!cage->RoomClear() || cage->FirstTrigger()) continue;
        eng::Ref<Story_Fairy> ref(cage);
        g_drive.walkUntil([ref] { return ref ? ref->transform().position() : player()->position(); },
                          [ref] { return !ref || ref->FirstTrigger(); }, 600);
        auto freed = [] { return PlayerInfoManager::Instance().IfGameStoryEventHappend(Story_Fairy::helpKey); };
        for (int i = 0; i < 600 && (!freed() || storyShown() || !ExternalInput::Instance().enable); ++i)
            if (!answerPages()) frame();
        std::printf("the captive fairy %s\n", freed() ? "is freed" : "was not freed");
    }
}

// The element was placed by the room's template (its agent's first parent is in the room); an
// element placed otherwise is taken to be.
bool placedIn(SceneObject* o, eng::Object* room) {
    auto* agent = o->m_go ? o->m_go->getComponent<GameElementAgent>() : nullptr;
    if (!agent || !agent->sceneParent || !room) return true;
    for (eng::Object* p = agent->sceneParent.get(); p; p = p->parent())
        if (p == room) return true;
    return false;
}

// Every store stand of the room in play (room, while inRoom holds), as a person looks at each:
// walked into (a weapon or boss stand opens its page; the magic stand raises its prompt, which
// Space answers with the display's list), read, closed by its button.
void visitStores(eng::Object* room, const std::function<bool()>& inRoom) {
    BattleUIManager* hud = g_drive.ui->m_BattleUIManager.get();
    if (!hud) return;
    std::vector<eng::Ref<SceneObject>> stands;
    for (SceneObject* o : sceneObjects<GameElement_Store>()) stands.emplace_back(o);
    for (SceneObject* o : sceneObjects<GameElement_MagicCoreStore>()) stands.emplace_back(o);
    // Walked to over the floor until done, or until the walk has led out of the room (a door's
    // trigger on the way).
    auto approach = [&](SceneObject* o, const std::function<bool()>& done) {
        walkToOpen([o] { return o->position(); }, [&] { return done() || !inRoom(); });
        if (!inRoom()) std::printf("the walk to a store stand left the room\n");
    };
    for (auto& ref : stands) {
        SceneObject* o = ref.get();
        // Only the stands of the room in play, placed by its template and shown (the next
        // room's stand is a scene object already, and a home room's altar stays one while a
        // grid floor is played).
        if (!inRoom()) return;
        if (!o || !placedIn(o, room) || !shown(o->m_go.get())) continue;
        if (auto* store = dynamic_cast<GameElement_Store*>(o)) {
            auto up = [store] { return store->m_UI_Compont && shown(store->m_UI_Compont->object()); };
            visitPage(
                "store_" + store->uiPath, [&] { approach(o, up); }, up, nullptr,
                [&] { closeBy(store->m_UI_Compont->object(), "CloseButton"); });
        } else {
            auto prompt = [hud] { return hud->interactiveButton && shown(hud->interactiveButton->object()); };
            auto up = [hud] { return hud->m_UI_ItemStore && shown(hud->m_UI_ItemStore->object()); };
            visitPage(
                "store_magic", [&] {
                    approach(o, prompt);
                    if (prompt()) press(eng::Key::Space);
                }, up, nullptr, [&] { closeBy(hud->m_UI_ItemStore->object(), "Panel/Close"); });
        }
    }
}

// A map of rooms from the home room (or the first battle, a new profile's start), up to tries
// times: each death leads home and the map is entered again. True when cleared.
bool playMap(int mapID, int tries, double wallLimit) {
    const bool firstBattle = mapID == RoguelikeLauncher::FirstBattleMapID;
    for (int t = 1; t <= tries; ++t) {
        if (!firstBattle) {
            if (!toHome()) return false;
            BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{mapID});
        }
        g_tryStart = -1.0;
        g_dieThisTry = g_dieAfter > 0.0 && !firstBattle;
        bool died = false;
        while (!died) {
            for (int i = 0; i < 3000 && !((RoguelikeMap::current && g_drive.settled()) || g_drive.inHomeRoom()); ++i)
                if (!answerPages()) frame();
            if (!RoguelikeMap::current && g_drive.inHomeRoom()) break;
            if (!RoguelikeMap::current || !g_drive.settled()) {
                shot(fmt::format("map{}_try{}_stalled", mapID, t));
                std::printf("stalled: map %s, input %s, entering %s\n", RoguelikeMap::current ? "on" : "off",
                            ExternalInput::Instance().enable ? "on" : "off", g_drive.launcher->ifEnteringMap() ? "yes" : "no");
                return false;
            }
            const RoomRecord r = playRoom(mapID, t);
            printRecord(mapID, t, r);
            if (outOfTime() && !r.died) {
                // Its share of the time is spent: home, as a death would lead, for the next map.
                std::printf("map %d: its time is up in room %d; home for the next map\n", mapID, r.index);
                if (VirtualAreaStack* areas = VirtualAreaStack::Instance()) areas->Clear();
                if (BattleManager* manager = BattleManager::instance.get()) manager->ClearAllScenes();
                BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
                toHome();
                return false;
            }
            died = r.died;
            UI_GameOver* over = g_drive.ui->m_UI_GameOver.get();
            if (!died && over && g_drive.runUntil([&] { return over->object()->activeInHierarchy(); }, 60) && over->ifPassGame) {
                shot(fmt::format("map{}_try{}_gameover", mapID, t));
                // Back home by the page's button once it takes clicks (the page as it then stands).
                g_drive.runUntil([&] { return over->goBackEnable; }, 400);
                shot(fmt::format("map{}_try{}_gameover_shown", mapID, t));
                g_drive.click(over->object()->findChild("Panel/BackButton"));
                return true;
            }
            if (!RoguelikeMap::current || (!died && !r.left)) break;
        }
        if (died) {
            // The game-over page of a death, and its way home.
            UI_GameOver* over = g_drive.ui->m_UI_GameOver.get();
            if (over && g_drive.runUntil([&] { return over->object()->activeInHierarchy(); }, 200)) {
                shot(fmt::format("map{}_try{}_died", mapID, t));
                g_drive.runUntil([&] { return over->goBackEnable; }, 400);
                g_drive.click(over->object()->findChild("Panel/BackButton"));
            }
        }
        if (firstBattle || (wallLimit > 0.0 && wallSeconds() > wallLimit) || outOfTime()) break;
    }
    return false;
}

// The grid dungeon from the home room: the map stone's picker, the well, then the floor's rooms
// door by door (the nearest room not yet entered first), every fight room's waves, until the
// boss room's fight ends the floor. True when the first floor was cleared.
bool playDungeon(int tries, double wallLimit) {
    constexpr int kMap = OmbrelDungeonFlow::MapID;
    for (int t = 1; t <= tries; ++t) {
        if (!OmbrelDungeonFlow::current) {
            if (!toHome()) return false;
            RoguelikePlayerRoom* home = RoguelikePlayerRoom::curRoguelikePlayerRoom.get();
            auto* stone = home->object()->getComponentInChildren<MapPickerStone>(true);
            if (!stone || !g_drive.walkUntil([&] { return stone->transform().position(); },
                                             [&] { return home->mapPicker && home->mapPicker->activeInHierarchy(); }, 600)) {
                std::printf("the map stone's picker never opened\n");
                return false;
            }
            for (int i = 0; i < 10; ++i) frame();
            shot("map2000_picker");
            g_drive.click(home->mapPicker->findChild("Panel/Map_2000"));
        }
        OmbrelDungeonFlow* flow = nullptr;
        if (!g_drive.runUntil([&] {
                flow = OmbrelDungeonFlow::current.get();
                return flow && flow->launcher && BattleManager::instance && player() && ExternalInput::Instance().enable;
            }, 3000)) {
            std::printf("the dungeon's home room never came\n");
            return false;
        }
        OmbrelDungeonPortal* well = nullptr;
        for (auto* p : flow->launcher->m_playerRoom->getComponentsInChildren<OmbrelDungeonPortal>(true))
            if (p->action == 0) well = p;
        if (!well || !g_drive.walkUntil([&] { return well->transform().position(); }, [&] { return flow->inDungeon; }, 600)) {
            std::printf("the well was never reached\n");
            return false;
        }
        OmbrelDungeonGeneration* g = nullptr;
        if (!g_drive.runUntil([&] {
                g = flow->launcher->roomGeneration.get();
                BattleBase* battle = BattleTool::Instance().m_battle.get();
                return g && g->currentRoom && battle && !battle->ifLocked && player();
            }, 3000)) {
            std::printf("the first floor never came\n");
            return false;
        }
        const int floor = OmbrelRoomFloor::Instance().currentFloor;
        g_tryStart = -1.0;
        g_dieThisTry = g_dieAfter > 0.0;
        std::set<OmbrelRoom*> entered;
        int roomNumber = 0;
        bool bossDown = false;
        bool died = false;
        while (!died && OmbrelRoomFloor::Instance().currentFloor == floor && g->currentRoom) {
            OmbrelRoom* room = g->currentRoom.get();
            const eng::Ref<OmbrelRoom> held(room);
            const bool fresh = entered.insert(room).second;
            RoomRecord rec;
            rec.index = ++roomNumber;
            rec.name = fmt::format("cell{}_{}_{}", room->cellLogicPos.x, room->cellLogicPos.y, static_cast<int>(room->_roomType));
            rec.maxHp = player()->m_property->MaxHp;
            rec.hpIn = rec.hpLow = player()->m_property->Hp;
            const double start = g_drive.clock;
            const bool fights = room->_roomType == OmbrelRoomType::FightRoom || room->_roomType == OmbrelRoomType::BossRoom;
            if (fresh && fights) {
                // Its doors shut while its waves come; open once the last falls.
                auto open = [&] {
                    for (auto& d : room->m_roomDoors)
                        if (d && d->passEnable()) return true;
                    return false;
                };
                g_drive.runUntil([&] { return play::PlayDriver::enemies() > 0 || open(); }, 100);
                fight(rec, [&] { return open() || OmbrelRoomFloor::Instance().currentFloor != floor; },
                      fmt::format("map{}_try{}_room{}_{}", kMap, t, rec.index, rec.name));
                // Its reward page comes 2 s after the last wave fell.
                answerRewardPage(3.0);
            }
            // The floor may have moved on while the reward page was read (at a person's pace it
            // does): its rooms are gone, and no stand is left to look at.
            if (fresh && g_pages && held && OmbrelRoomFloor::Instance().currentFloor == floor)
                visitStores(room->m_go.get(), [g, room] { return g->currentRoom.get() == room; });
            rec.seconds = g_drive.clock - start;
            rec.mb = residentMb();
            if (player()) rec.hpOut = player()->m_property->Hp;
            if (fresh) printRecord(kMap, t, rec);
            died = rec.died;
            if (died || OmbrelRoomFloor::Instance().currentFloor != floor) break;
            if (outOfTime()) {
                std::printf("map %d: its time is up in room %d; home for the next map\n", kMap, rec.index);
                return false;
            }
            // The boss room's last wave fallen: the floor ends a moment later.
            if (auto* fightRoom = dynamic_cast<OmbrelRoom_NormalFight*>(room);
                fightRoom && room->_roomType == OmbrelRoomType::BossRoom && fightRoom->currentWaveIndex >= fightRoom->waveCount &&
                !play::PlayDriver::nearestEnemy()) {
                g_drive.runUntil([&] { return OmbrelRoomFloor::Instance().currentFloor != floor; }, 200);
                bossDown = true;
                break;
            }
            // The next door: toward the nearest room not yet entered (breadth first over the
            // rooms' neighbours), the boss room last.
            std::deque<std::pair<OmbrelRoom*, int>> open;
            std::set<OmbrelRoom*> seen{room};
            int firstSide = -1;
            for (int s = 0; s < 4; ++s)
                if (room->m_roomDoors[static_cast<size_t>(s)] && room->neighbours[static_cast<size_t>(s)])
                    open.push_back({room->neighbours[static_cast<size_t>(s)], s}), seen.insert(room->neighbours[static_cast<size_t>(s)]);
            int bossSide = -1;
            while (!open.empty()) {
                auto [r, side] = open.front();
                open.pop_front();
                if (!entered.count(r)) {
                    if (r->_roomType == OmbrelRoomType::BossRoom) {
                        if (bossSide < 0) bossSide = side;
                        continue;
                    }
                    firstSide = side;
                    break;
                }
                for (int s = 0; s < 4; ++s) {
                    OmbrelRoom* n = r->neighbours[static_cast<size_t>(s)];
                    if (n && r->m_roomDoors[static_cast<size_t>(s)] && seen.insert(n).second) open.push_back({n, side});
                }
            }
            if (firstSide < 0) firstSide = bossSide;
            if (firstSide < 0) {
                std::printf("no door leads on from %s\n", rec.name.c_str());
                return false;
            }
            OmbrelRoomDoor* door = room->m_roomDoors[static_cast<size_t>(firstSide)].get();
            RoomRecord walk;
            walkTo(walk, door->transform().position(), [&] { return g->currentRoom.get() != room; }, 400);
            if (walk.unstuck) std::printf("stepped through the door of %s\n", rec.name.c_str());
            g_drive.runUntil([&] { return ExternalInput::Instance().enable; }, 200);
        }
        if (!died && (bossDown || OmbrelRoomFloor::Instance().currentFloor != floor)) {
            shot(fmt::format("map{}_try{}_floor_cleared", kMap, t));
            std::printf("floor %d cleared (its boss room's waves all fell%s)\n", floor,
                        OmbrelRoomFloor::Instance().currentFloor != floor ? ", the next floor is on" : "; the floor number did not move on");
            return true;
        }
        if (died) g_drive.runUntil([&] { return flow->launcher && !flow->inDungeon && player() && ExternalInput::Instance().enable; }, 2000);
        if ((wallLimit > 0.0 && wallSeconds() > wallLimit) || outOfTime()) break;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> maps;
    int tries = 3;
    unsigned seed = 5;
    bool window = false;
    double minutes = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--window") window = true;
        else if (a == "--human") g_pace = play::HumanPace::person();
        else if (a == "--reaction" && hasValue) g_pace.reaction = std::atof(argv[++i]);
        else if (a == "--decide" && hasValue) g_pace.decideEvery = std::atof(argv[++i]);
        else if (a == "--read" && hasValue) g_pace.readPage = std::atof(argv[++i]);
        else if (a == "--map" && hasValue) {
            maps.clear();
            for (const auto& part : std::string_view(argv[++i]) | std::views::split(','))
                maps.push_back(std::atoi(std::string(part.begin(), part.end()).c_str()));
        } else if (a == "--tries" && hasValue) tries = std::atoi(argv[++i]);
        else if (a == "--seed" && hasValue) seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--shots" && hasValue) g_shots = argv[++i];
        else if (a == "--minutes" && hasValue) minutes = std::atof(argv[++i]);
        else if (a == "--die" && hasValue) g_dieAfter = std::atof(argv[++i]);
        else if (a == "--pages") g_pages = true;
        else {
            std::fprintf(stderr, "usage: scripted_run [--map id[,id...]] [--tries n] [--seed s] [--shots folder] [--window] [--minutes m] [--die s]\n"
                         "                    [--pages]\n"
                         "                    [--human] [--reaction seconds] [--decide seconds] [--read seconds]\n");
            return 2;
        }
    }
    if (maps.empty()) maps.push_back(RoguelikePlayerRoom::RogueMapID);
    // Small and quick when hidden; the game's own window size when pictures are kept or it is shown.
    int width = 480, height = 270;
    if (!g_shots.empty()) std::filesystem::create_directories(g_shots), width = 960, height = 540;
    if (window) width = 1280, height = 720;
    // A fresh profile, unless one is given.
    if (!std::getenv("GAME_WRITE_DIR")) {
        const auto dir = std::filesystem::temp_directory_path() / fmt::format("scripted_run_{}", static_cast<long>(::getpid()));
        std::filesystem::create_directories(dir);
        setenv("GAME_WRITE_DIR", dir.c_str(), 1);
    }
    if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    eng::App app;
    eng::AppConfig cfg;
    cfg.hidden = !window;
    cfg.width = width;
    cfg.height = height;
    cfg.title = "scripted_run";
    if (!app.init(cfg)) return 1;
    // In a window the engine is started as the game starts it: with sound (SDL's dummy
    // driver unless another is asked for) and the developer GUI.
    eng::Engine::start({.sound = window, .drawing = true, .ui = true});
    if (auto features = eng::Resources::load<eng::RendererAsset>("Render/GameRenderer"))
        features->addTo(*eng::Renderer::instance());
    if (window) eng::DebugGui::install();
    eng::ui::Screen::setSize(std::nullopt);
    BattleTool::rng.seed(seed);
    GraphicSettingManager::instance().RefreshGraphicSetting();
    RunItemLink::InstallRunInventory();
    g_drive.windowHeight = height;
    g_drive.afterFrame = watchPages;
    if (window) g_drive.window = &app;
    g_drive.ui = UIManager::Create();
    eng::Object* start = eng::Templates::instantiate("Scenes/Start");
    g_drive.launcher = start ? start->getComponent<RoguelikeLauncher>() : nullptr;
    if (!g_drive.ui || !g_drive.launcher) return 1;

    // A new profile starts in the first battle; any other first map starts at home.
    const bool firstBattle = maps.front() == RoguelikeLauncher::FirstBattleMapID;
    PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = !firstBattle;
    if (!g_drive.runUntil([] { return g_drive.ui->m_UI_MainPage && g_drive.ui->m_UI_MainPage->object()->activeInHierarchy(); }, 300))
        return 1;
    // Once it has faded in.
    for (int i = 0; i < 30; ++i) frame();
    shot("main_page");
    g_drive.click(g_drive.ui->m_UI_MainPage->object()->findChild("StartButton"));

    std::printf("maps");
    for (int m : maps) std::printf(" %d", m);
    std::printf(", seed %u, up to %d tries%s", seed, tries, window ? ", in a window" : "");
    if (g_pace.reaction > 0.0 || g_pace.decideEvery > 0.0)
        std::printf(", at a human pace (sees %.2f s late, decides every %.2f s, reads a page %.1f s)", g_pace.reaction,
                    g_pace.decideEvery, g_pace.readPage);
    std::printf("\n");
    printHeader();
    // Each map in turn (again from the first while minutes of wall time are left).
    bool allCleared = true;
    const double end = minutes * 60.0;
    bool firstPass = true;
    do {
        for (size_t k = 0; k < maps.size(); ++k) {
            const int m = maps[k];
            // The first battle is a new profile's start: once only.
            if (!firstPass && m == RoguelikeLauncher::FirstBattleMapID) continue;
            // Each map its share of the time left, so a slow machine still reaches every map.
            g_mapDeadline = minutes > 0.0 ? wallSeconds() + (end - wallSeconds()) / static_cast<double>(maps.size() - k) : 1e18;
            const bool cleared = m == OmbrelDungeonFlow::MapID ? playDungeon(tries, minutes * 60.0) : playMap(m, tries, minutes * 60.0);
            const auto [heapUsed, heapHeld] = heapMb();
            std::printf("map %d: %s, %d MB (heap %d MB in use, %d MB held), %.0f s of wall time\n", m,
                        cleared ? "cleared" : "not cleared", residentMb(), heapUsed, heapHeld, wallSeconds());
            std::fflush(stdout);
            allCleared = allCleared && cleared;
            // Out of the dungeon, home again for the next map.
            if (OmbrelDungeonFlow* flow = OmbrelDungeonFlow::current.get()) {
                flow->LeaveToMainGame();
                g_drive.runUntil([] { return !OmbrelDungeonFlow::current && g_drive.inHomeRoom(); }, 3000);
            }
            if (minutes > 0.0 && wallSeconds() > minutes * 60.0) break;
        }
        firstPass = false;
    } while (minutes > 0.0 && wallSeconds() < minutes * 60.0);
    std::printf("%s\n", allCleared ? "cleared" : "not cleared");
    eng::DebugGui::uninstall();
    eng::Engine::stop();
    return allCleared ? 0 : 3;
}
