#include "GridGeneration.h"
#include "RunFlowFixture.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/avatar/Avatar.h"
#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "core/language/LanguageConfig.h"
#include "run/dungeon/OmbrelDungeonFlow.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelLikeLauncher.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomDoor.h"
#include "run/dungeon/OmbrelRoomFloor.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>
#include <set>

namespace {
using Cell = glm::ivec2;

class GridDungeonTest : public RunFlowFixture {
protected:
    void SetUp() override {
        RunFlowFixture::SetUp();
        GameAvatarValueConfig::instance().LoadTable();
    }
    OmbrelDungeonGeneration* makeGeneration() { return makeGridGeneration(); }
    static std::vector<Cell> cells(const OmbrelMapData& map) {
        std::vector<Cell> out;
        for (size_t x = 0; x < map.size(); ++x)
            for (size_t y = 0; y < map[x].size(); ++y)
                if (map[x][y] != 0) out.emplace_back(static_cast<int>(x), static_cast<int>(y));
        return out;
    }
    // A map of the given width and height with the listed cells set to 1.
    static OmbrelMapData mapOf(int w, int h, const std::vector<Cell>& set) {
        OmbrelMapData m(static_cast<size_t>(w), std::vector<int>(static_cast<size_t>(h), 0));
        for (Cell c : set) m[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = 1;
        return m;
    }
    static size_t indexOf(const std::vector<std::shared_ptr<OmbrelRoom>>& rooms, const OmbrelRoom* r) {
        for (size_t i = 0; i < rooms.size(); ++i)
            if (rooms[i].get() == r) return i;
        return rooms.size();
    }
    // A start room with a door on each side, shown and entered for the first time.
    std::unique_ptr<OmbrelRoom_Start> enteredStartRoom() {
        makeManager();
        const OmbrelMapData m = mapOf(3, 3, {{1, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}});
        auto room = std::make_unique<OmbrelRoom_Start>(OmbrelRoomType::StartRoom, Cell{1, 1}, makeGeneration(), m);
        room->m_go->setActive(true);
        room->OnFirstEnterRoom();
        return room;
    }
};

// The occupied cells of a layout: connected side by side, and exactly one fewer sides shared
// than cells (a tree, so no loop and no 2 x 2 block).
void expectTree(const OmbrelMapData& map, const std::vector<Cell>& occupied) {
    auto on = [&](Cell c) { return OmbrelRoom::IfEntity(c.x, c.y, map) != 0; };
    size_t edges = 0;
    for (Cell c : occupied) edges += (on(c + Cell(1, 0)) ? 1 : 0) + (on(c + Cell(0, 1)) ? 1 : 0);
    EXPECT_EQ(edges + 1, occupied.size());
    std::set<std::pair<int, int>> seen{{occupied[0].x, occupied[0].y}};
    std::deque<Cell> queue{occupied[0]};
    while (!queue.empty()) {
        Cell c = queue.front();
        queue.pop_front();
        for (Cell d : {Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)})
            if (on(c + d) && seen.insert({c.x + d.x, c.y + d.y}).second) queue.push_back(c + d);
    }
    EXPECT_EQ(seen.size(), occupied.size());
}
} // namespace

// Every battle frame gives a tree of 20 to 23 cells around the grid's middle, and frames 50
// apart give the same layout.
TEST_F(GridDungeonTest, TheLayoutIsATreeOfTwentyToTwentyThreeCellsFixedByTheFrameModFifty) {
    OmbrelDungeonGeneration* g = makeGeneration();
    BattleTool& tool = BattleTool::Instance();
    std::set<std::vector<std::pair<int, int>>> layouts;
    for (int frame = 0; frame < 50; ++frame) {
        SCOPED_TRACE(frame);
        tool.currentFrame = frame;
        g->GenerateRoomsData();
        const auto occupied = cells(g->mapData);
        EXPECT_EQ(static_cast<int>(occupied.size()), g->curRoomCount);
        EXPECT_GE(occupied.size(), 20u);
        EXPECT_LE(occupied.size(), 23u);
        EXPECT_EQ(g->mapData[5][2], 1) << "it grows from the middle";
        expectTree(g->mapData, occupied);
        std::vector<std::pair<int, int>> key;
        for (Cell c : occupied) key.emplace_back(c.x, c.y);
        layouts.insert(key);

        tool.currentFrame = frame + 50 * (frame % 3 + 1);
        g->GenerateRoomsData();
        EXPECT_EQ(cells(g->mapData), occupied);
    }
    EXPECT_GT(layouts.size(), 10u) << "the frame picks among many layouts";
}

// A grid too small for the target keeps what it has once the passes run out.
TEST_F(GridDungeonTest, TheGrowthStopsWhenThePassesRunOut) {
    OmbrelDungeonGeneration* g = makeGeneration();
    g->mapWidth = 3;
    g->mapHeigh = 3;
    g->maxRoomCount = 20;
    g->saveLoopTimes = 200;
    g->GenerateRoomsData();
    EXPECT_EQ(g->currentLoopTimes, 200);
    EXPECT_LT(g->curRoomCount, 9);
    expectTree(g->mapData, cells(g->mapData));
}

// Rooms of a generated floor: the start room is a dead end, every room of the layout gets one
// room, a reward room leads only to fights or the boss, and the boss room is the first dead end
// met once more than 12 rooms exist.
TEST_F(GridDungeonTest, RoomAssignmentPutsTheBossOnALateDeadEnd) {
    OmbrelDungeonGeneration* g = makeGeneration();
    int bosses = 0;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        BattleTool::Instance().currentFrame = frame;
        g->GenerateRoomsData();
        const OmbrelMapData layout = g->mapData;
        eng::Ref<OmbrelRoom> root;
        auto rooms = OmbrelRoom::IniteOmbrelRoom(g->mapData, g, root);
        ASSERT_TRUE(root);
        EXPECT_EQ(rooms.size(), cells(layout).size());
        EXPECT_EQ(rooms.front().get(), root.get());
        EXPECT_EQ(root->_roomType, OmbrelRoomType::StartRoom);
        EXPECT_TRUE(OmbrelRoom::IfEndRoom(root->cellLogicPos, layout));
        EXPECT_EQ(g->startRoomIndex, root->cellLogicPos);
        size_t firstLateEnd = rooms.size();
        for (size_t i = 13; i < rooms.size() && firstLateEnd == rooms.size(); ++i)
            if (OmbrelRoom::IfEndRoom(rooms[i]->cellLogicPos, layout)) firstLateEnd = i;
        for (size_t i = 0; i < rooms.size(); ++i) {
            const OmbrelRoom& r = *rooms[i];
            EXPECT_EQ(g->mapData[static_cast<size_t>(r.cellLogicPos.x)][static_cast<size_t>(r.cellLogicPos.y)], 3);
            EXPECT_EQ(r._roomType == OmbrelRoomType::BossRoom, i == firstLateEnd) << i;
            if (r._roomType == OmbrelRoomType::StartRoom) {
                EXPECT_EQ(i, 0u);
            }
            for (int side = 0; side < 4; ++side) {
                const OmbrelRoom* n = r.neighbours[static_cast<size_t>(side)];
                if (!n) continue;
                EXPECT_EQ(n->neighbours[static_cast<size_t>(OmbrelRoom::opposite[static_cast<size_t>(side)])], &r);
                const bool child = indexOf(rooms, n) > i;
                if (child && r._roomType == OmbrelRoomType::UintRoom) {
                    EXPECT_TRUE(n->_roomType == OmbrelRoomType::FightRoom || n->_roomType == OmbrelRoomType::BossRoom);
                }
            }
        }
        if (firstLateEnd < rooms.size()) ++bosses;
        eng::Object::destroyImmediate(g->goRoot.get());
        g->goRoot = eng::Object::create("goRoot", g->object());
    }
    EXPECT_GT(bosses, 6) << "most floors have a boss";
}

// In a straight corridor the far end becomes the boss room; a floor of 13 cells or fewer with
// the target of 20 has none.
TEST_F(GridDungeonTest, ACorridorEndsInTheBossRoomUnlessItIsShort) {
    OmbrelDungeonGeneration* g = makeGeneration();
    g->maxRoomCount = 6;
    OmbrelMapData corridor = mapOf(6, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    eng::Ref<OmbrelRoom> root;
    auto rooms = OmbrelRoom::IniteOmbrelRoom(corridor, g, root);
    ASSERT_EQ(rooms.size(), 6u);
    EXPECT_EQ(rooms.back()->_roomType, OmbrelRoomType::BossRoom);
    EXPECT_EQ(std::abs(rooms.back()->cellLogicPos.x - root->cellLogicPos.x), 5);

    g->maxRoomCount = 20;
    std::vector<Cell> line;
    for (int x = 0; x < 13; ++x) line.emplace_back(x, 0);
    OmbrelMapData shortFloor = mapOf(13, 1, line);
    rooms = OmbrelRoom::IniteOmbrelRoom(shortFloor, g, root);
    ASSERT_EQ(rooms.size(), 13u);
    for (auto& r : rooms) EXPECT_NE(r->_roomType, OmbrelRoomType::BossRoom);

    OmbrelMapData empty;
    EXPECT_TRUE(OmbrelRoom::IniteOmbrelRoom(empty, g, root).empty());
    EXPECT_FALSE(root);
}

// The room template is chosen by the four sides' values, up, right, down, left; outside the map
// counts as empty. Every shipped template has a door on each open side and none elsewhere.
TEST_F(GridDungeonTest, RoomTemplatesAreNamedByTheirOpenSides) {
    const OmbrelMapData map = mapOf(3, 3, {{1, 1}, {1, 2}, {2, 1}, {0, 0}, {2, 2}});
    struct Case {
        Cell cell;
        const char* path;
    } cases[] = {
        {{1, 1}, "VolumMap/Ombrel1100"}, // up (1, 2) and right (2, 1)
        {{0, 0}, "VolumMap/Ombrel0000"}, // corners of the map see only empty sides
        {{2, 1}, "VolumMap/Ombrel1001"}, // up (2, 2), left (1, 1), right outside
        {{1, 0}, "VolumMap/Ombrel1001"}, // up (1, 1), right empty, down outside, left (0, 0)
    };
    for (const Case& c : cases) EXPECT_EQ(OmbrelRoom::RoomTemplatePath("Ombrel", c.cell, map), c.path);

    OmbrelDungeonGeneration* g = makeGeneration();
    for (int code = 1; code < 16; ++code) {
        // The cell (1, 1) of a 3 x 3 map with the sides of the code set.
        std::vector<Cell> set{{1, 1}};
        const Cell sides[4] = {{1, 2}, {2, 1}, {1, 0}, {0, 1}};
        for (int s = 0; s < 4; ++s)
            if (code & (8 >> s)) set.push_back(sides[s]);
        OmbrelMapData m = mapOf(3, 3, set);
        eng::LogCapture log;
        OmbrelRoom_Normal room(OmbrelRoomType::UintRoom, {1, 1}, g, m);
        SCOPED_TRACE(room.templatePath);
        EXPECT_FALSE(log.contains("no room template"));
        for (int s = 0; s < 4; ++s) {
            OmbrelRoomDoor* door = room.m_roomDoors[static_cast<size_t>(s)].get();
            EXPECT_EQ(door != nullptr, (code & (8 >> s)) != 0) << "side " << s;
            if (door) {
                EXPECT_EQ(door->doorIndex, s);
            }
        }
        EXPECT_EQ(room.m_go->name(), "OmbrelRoom_(1, 1)");
        EXPECT_EQ(room.m_go->transform().position(), glm::vec3(20.f, 0.f, 20.f));
        EXPECT_EQ(room.CenterPos(), glm::vec3(30.f, g->roomYOffset, 30.f));
        eng::Object::destroyImmediate(room.m_go.get());
    }
}

// Every door of every grid room lets the player out: in a room open on its template's sides, the
// player walks from the centre at each door in turn, pushing against it as a player does, and
// comes out in the room beyond.
TEST_F(GridDungeonTest, ThePlayerWalksOutThroughEveryDoorOfEveryRoom) {
    makeManager();
    OmbrelDungeonGeneration* g = makeGeneration();
    eng::Ref<Avatar> player;
    BattleTool::Instance().RefreshPlayer(glm::vec3(0.f), [&](Avatar* a) {
        player = a;
        BattleTool::Instance().MainAvatar = a;
    });
    ASSERT_TRUE(runUntil([&] { return player.get() != nullptr; }));
    OmbrelRoomFloor& floor = OmbrelRoomFloor::Instance();
    const Cell sides[4] = {{1, 2}, {2, 1}, {1, 0}, {0, 1}};
    const glm::vec3 outward[4] = {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, {-1.f, 0.f, 0.f}};
    int walked = 0;
    for (int code = 1; code < 16; ++code) {
        std::vector<Cell> set{{1, 1}};
        for (int s = 0; s < 4; ++s)
            if (code & (8 >> s)) set.push_back(sides[s]);
        const OmbrelMapData m = mapOf(3, 3, set);
        for (int s = 0; s < 4; ++s) {
            if (!(code & (8 >> s))) continue;
            OmbrelRoom_Normal centre(OmbrelRoomType::UintRoom, {1, 1}, g, m);
            OmbrelRoom_Normal beyond(OmbrelRoomType::UintRoom, sides[s], g, m);
            SCOPED_TRACE(centre.templatePath + " side " + std::to_string(s));
            centre.haveEntered = beyond.haveEntered = true;
            centre.neighbours[static_cast<size_t>(s)] = &beyond;
            beyond.neighbours[static_cast<size_t>(OmbrelRoom::opposite[static_cast<size_t>(s)])] = &centre;
            floor.currentRoom = &centre;
            g->currentRoom = &centre;
            centre.m_go->setActive(true);
            centre.OnRoomEnable();
            player->setPosition(centre.CenterPos());
            frames(24, 0.05); // the doors open a second after the room is entered
            const bool out = runUntil([&] {
                if (auto* agent = player->agent()) agent->Move(outward[s], player->m_property->MoveSpeed);
                return floor.currentRoom.get() == &beyond;
            }, 160);
            EXPECT_TRUE(out) << "the player stands at " << player->position().x << ", " << player->position().z;
            walked += out;
            if (auto* agent = player->agent()) agent->Stop();
            eng::Object::destroyImmediate(centre.m_go.get());
            eng::Object::destroyImmediate(beyond.m_go.get());
        }
    }
    EXPECT_EQ(walked, 32) << "the 15 rooms have 32 doors";
}

// A door's effect scale comes from its template (the camera's side keeps its effects low); one
// not above zero is said, and the effects keep their size.
TEST_F(GridDungeonTest, ADoorsEffectScaleComesFromItsTemplate) {
    auto read = [](const nlohmann::json& fields) {
        eng::Object* o = eng::Object::create("Door");
        auto* door = o->addComponent<OmbrelRoomDoor>();
        eng::TemplateContext ctx(o);
        door->load(fields, ctx);
        return door->effectScale;
    };
    EXPECT_EQ(read({{"doorIndex", 2}, {"effectScale", {1, 0.4, 1}}}), glm::vec3(1.f, 0.4f, 1.f));
    EXPECT_EQ(read({{"doorIndex", 0}}), glm::vec3(1.f));
    eng::LogCapture log;
    EXPECT_EQ(read({{"effectScale", {1, 0, 1}}}), glm::vec3(1.f));
    EXPECT_TRUE(log.contains("effectScale must be above zero"));
}

// The start room's store stands off the walking lines from the centre to the doors, so walking
// to a door does not open its page.
TEST_F(GridDungeonTest, TheStartRoomsStoreStandsOffTheWayToEveryDoor) {
    const auto entered = enteredStartRoom();
    OmbrelRoom_Start& room = *entered;
    eng::Object* store = nullptr;
    for (size_t i = 0; i < room.m_go->childCount(); ++i)
        if (room.m_go->child(i)->name().starts_with("Store_")) store = room.m_go->child(i);
    ASSERT_TRUE(store);
    const glm::vec3 offset = store->transform().position() - room.CenterPos();
    EXPECT_GE(std::abs(offset.x), 3.f) << "in line with the up and down doors";
    EXPECT_GE(std::abs(offset.z), 3.f) << "in line with the left and right doors";
    EXPECT_LE(glm::length(glm::vec2(offset.x, offset.z)), 8.f) << "inside the room";
}

// The props set at a grid room's centre (its store, its heal pool) stand on the floor, not at
// the centre's height above it: their lowest solid point is where the ground under them is.
TEST_F(GridDungeonTest, PropsAtTheCentreStandOnTheFloor) {
    const auto entered = enteredStartRoom();
    OmbrelRoom_Start& room = *entered;
    frames(1);
    int props = 0;
    for (size_t i = 0; i < room.m_go->childCount(); ++i) {
        eng::Object* prop = room.m_go->child(i);
        if (prop->name().starts_with("Ombrel")) continue; // the room's own walls and floor
        float lowest = INFINITY;
        for (const eng::BoxCollider* box : prop->getComponentsInChildren<eng::BoxCollider>()) {
            if (box->isTrigger()) continue;
            const glm::vec3 half = 0.5f * box->size();
            for (float x : {-1.f, 1.f})
                for (float y : {-1.f, 1.f})
                    for (float z : {-1.f, 1.f})
                        lowest = std::min(lowest, box->transform().transformPoint(box->center() + half * glm::vec3(x, y, z)).y);
        }
        if (!std::isfinite(lowest)) continue;
        SCOPED_TRACE(prop->name());
        ++props;
        const glm::vec3 at = prop->transform().position();
        // The ground under it with the prop itself out of the way.
        prop->setActive(false);
        eng::RayHit hit;
        const bool ground = eng::Physics::raycast(at + glm::vec3(0.f, 3.f, 0.f), {0.f, -1.f, 0.f}, 8.f, hit,
                                                  ~eng::Physics::layerBit(BattleBase::layer_avatar), false);
        prop->setActive(true);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(lowest, hit.point.y, 0.05f);
    }
    EXPECT_GE(props, 2);
}

// The floor settings go round: floor n uses entry n mod count; an asset without floors, or no
// asset, falls back to one default floor.
TEST_F(GridDungeonTest, FloorsCycleThroughTheList) {
    OmbrelRoomFloor& floor = OmbrelRoomFloor::Instance();
    ASSERT_EQ(floor.floorsConfig.size(), 2u);
    const int rooms0 = floor.floorsConfig[0].floorRoomCount;
    floor.floorsConfig[1].floorRoomCount = rooms0 + 1;
    const int expected[] = {rooms0, rooms0 + 1, rooms0, rooms0 + 1, rooms0};
    for (int n = 0; n < 5; ++n) {
        OmbrelRoomFloor::Instance().currentFloor = n;
        EXPECT_EQ(floor.GetCurrentFloorConfig().floorRoomCount, expected[n]) << n;
    }
    floor.floorsConfig.clear();
    eng::LogCapture log;
    EXPECT_EQ(floor.GetCurrentFloorConfig().floorRoomCount, OmbrelFloorConfig{}.floorRoomCount);
    EXPECT_TRUE(log.contains("holds no floor"));

    useDataFolder();
    OmbrelRoomFloor::ResetInstance();
    EXPECT_TRUE(OmbrelRoomFloor::Instance().floorsConfig.empty());
    EXPECT_TRUE(log.contains("no asset"));
}

namespace {
// Two rooms side by side, (0, 0) the start room and (1, 0) a reward room, with the player in the
// start room and a mini-map.
class DoorWalkTest : public GridDungeonTest {
protected:
    void SetUp() override {
        GridDungeonTest::SetUp();
        manager = makeManager();
        g = makeGeneration();
        eng::Object* rootUi = eng::Object::create("SmallMapRoot");
        rootUi->addComponent<eng::ui::RectTransform>();
        g->smallMapRoot = rootUi;
        g->smallMapItemLength = 100.f;
        eng::Object* item = eng::Object::create("Item", rootUi);
        item->addComponent<eng::ui::RectTransform>();
        item->setActive(false);
        g->smallMapItem = item;
        g->mapWidth = 2;
        g->mapHeigh = 1;
        g->mapData = mapOf(2, 1, {{0, 0}, {1, 0}});
        BattleTool::rng.seed(3);
        g->runtimeRoom = OmbrelRoom::IniteOmbrelRoom(g->mapData, g, g->startRoom);
        ASSERT_EQ(g->runtimeRoom.size(), 2u);
        start = g->runtimeRoom[0].get();
        next = g->runtimeRoom[1].get();
        // The start room is either end; its door faces the other.
        out = start->cellLogicPos.x == 0 ? 1 : 3;
        back = 4 - out;
        g->currentRoom = g->startRoom;
        OmbrelRoomFloor::Instance().currentRoom = g->startRoom;
        g->IniteSmallMap();
        player = addAvatar(manager, Camp::player, start->CenterPos(), "Player");
        BattleTool::Instance().MainAvatar = player.get();
        frames(2, 0.02);
    }
    void walkInto(OmbrelRoomDoor* door) {
        eng::Contact c;
        c.object = player->m_go.get();
        door->onCollisionEnter(c);
    }
    glm::vec2 miniMap() const { return eng::ui::RectTransform::of(g->smallMapRoot.get())->localPosition(); }

    BattleManager* manager = nullptr;
    OmbrelDungeonGeneration* g = nullptr;
    OmbrelRoom* start = nullptr;
    OmbrelRoom* next = nullptr;
    int out = 1, back = 3;
    eng::Ref<Avatar> player;
};
} // namespace

// A door opens one second after its room is entered; walking through the right door puts the
// player a fifth of the way from the next room's left door to its centre and shifts the
// mini-map one cell to the left (and the other way round); the way back does not run the first
// entry again.
TEST_F(DoorWalkTest, WalkingThroughADoorMovesThePlayerAndTheMiniMap) {
    ASSERT_EQ(start->_roomType, OmbrelRoomType::StartRoom);
    OmbrelRoomDoor* right = start->m_roomDoors[static_cast<size_t>(out)].get();
    ASSERT_TRUE(right);
    EXPECT_FALSE(start->m_roomDoors[static_cast<size_t>(back)]);
    EXPECT_FALSE(right->passEnable()) << "still in its opening delay";
    walkInto(right);
    EXPECT_EQ(g->currentRoom.get(), start);

    frames(60, 0.02);
    ASSERT_TRUE(right->passEnable());
    EXPECT_TRUE(right->passDoorEffect && right->passDoorEffect->activeSelf());
    EXPECT_FALSE(right->blockDoorEffect->activeSelf());
    const glm::vec2 before = miniMap();
    walkInto(right);
    EXPECT_EQ(g->currentRoom.get(), next);
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentRoom.get(), next);
    EXPECT_TRUE(next->haveEntered);
    EXPECT_FALSE(start->m_go->activeSelf());
    EXPECT_TRUE(next->m_go->activeSelf());
    const glm::vec3 door = next->m_roomDoors[static_cast<size_t>(back)]->transform().position();
    const glm::vec3 expected = door + (next->CenterPos() - door) * 0.2f;
    EXPECT_LT(glm::distance(player->position(), expected), 1e-3f);
    EXPECT_LT(std::abs(player->position().x - (out == 1 ? 22.24f : 17.76f)), 0.01f) << "about 2 m inside the wall";
    EXPECT_EQ(miniMap(), before - glm::vec2(out == 1 ? 100.f : -100.f, 0.f));

    // Back through the left door: the start room is not filled again.
    const size_t objects = start->m_go->childCount();
    frames(60, 0.02);
    walkInto(next->m_roomDoors[static_cast<size_t>(back)].get());
    EXPECT_EQ(g->currentRoom.get(), start);
    EXPECT_EQ(start->m_go->childCount(), objects);
    EXPECT_EQ(miniMap(), before);
    // A side without a room moves nothing.
    EXPECT_FALSE(start->MoveToNext(2, nullptr));
}

// A closed door cannot be passed, and something other than the player does not pass.
TEST_F(DoorWalkTest, OnlyThePlayerPassesAnOpenDoor) {
    OmbrelRoomDoor* door = start->m_roomDoors[static_cast<size_t>(out)].get();
    frames(60, 0.02);
    auto monster = addAvatar(manager, Camp::Enemy, start->CenterPos(), "Monster");
    eng::Contact c;
    c.object = monster->m_go.get();
    door->onCollisionEnter(c);
    EXPECT_EQ(g->currentRoom.get(), start);
    start->SwitchAllDoorsState(false);
    EXPECT_FALSE(door->passEnable());
    EXPECT_TRUE(door->blockDoorEffect->activeSelf());
    walkInto(door);
    EXPECT_EQ(g->currentRoom.get(), start);
}

// A fight room whose wave group has no waves ends its fight on entry: the doors, just closed,
// are open and the reward is announced 2 s later. Clearing the boss room ends the floor 2 s
// later: the floor number goes up and the floor-over event goes out.
TEST_F(DoorWalkTest, FightRoomsOpenWhenTheirWavesAreOverAndTheBossRoomEndsTheFloor) {
    auto& floor = OmbrelRoomFloor::Instance();
    floor.floorsConfig = {OmbrelFloorConfig{0, 2, 0.3f, {987654}, {987655}}};
    int rewards = 0, floorOvers = 0;
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnRewardOpen, EventCallBack([&](EventInfos&) { ++rewards; }));
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleFloorOver, EventCallBack([&](EventInfos&) { ++floorOvers; }));
    const OmbrelMapData m = mapOf(2, 1, {{0, 0}, {1, 0}});

    OmbrelRoom_NormalFight fight(OmbrelRoomType::FightRoom, {1, 0}, g, m);
    fight.m_go->setActive(true);
    floor.currentRoom = &fight;
    fight.OnFirstEnterRoom();
    EXPECT_TRUE(fight.m_roomDoors[3]->passEnable());
    EXPECT_EQ(rewards, 0);
    steps(130); // 2.6 s of battle
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentFloor, 0) << "not a boss room";

    OmbrelRoom_BossFight boss(OmbrelRoomType::BossRoom, {1, 0}, g, m);
    boss.m_go->setActive(true);
    floor.currentRoom = &boss;
    boss.OnFirstEnterRoom();
    EXPECT_TRUE(boss.m_roomDoors[3]->passEnable());
    steps(90);
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentFloor, 0);
    steps(40);
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentFloor, 1);
    EXPECT_EQ(floorOvers, 1);
    EXPECT_EQ(rewards, 2);
}

// A fight room with waves keeps its doors closed until every monster of the last wave has
// fallen; each wave comes when the one before it is down.
TEST_F(DoorWalkTest, AFightRoomStaysClosedUntilItsLastWaveFalls) {
    OmbrelRoomFloor::Instance().floorsConfig = {OmbrelFloorConfig{0, 2, 0.3f, {1001}, {3001}}};
    const OmbrelMapData m = mapOf(2, 1, {{0, 0}, {1, 0}});
    OmbrelRoom_NormalFight fight(OmbrelRoomType::FightRoom, {1, 0}, g, m);
    fight.m_go->setActive(true);
    OmbrelRoomFloor::Instance().currentRoom = &fight;
    fight.OnFirstEnterRoom();
    EXPECT_EQ(fight.currentWaveID, 1001);
    EXPECT_EQ(fight.waveCount, 2);
    EXPECT_EQ(fight.currentWaveIndex, 1);
    EXPECT_EQ(fight.currentWaveMonsterCount, 2);
    steps(60);
    EXPECT_FALSE(fight.m_roomDoors[3]->passEnable());
    size_t monsters = 0;
    for (auto* agent : eng::Scene::current().findObjectsOfType<KernoAgentSpace::KernoAvatarAgent>())
        if (agent->m_avatar() && agent->m_avatar()->ObjectCamp() != Camp::player) ++monsters;
    EXPECT_EQ(monsters, 2u) << "the wave's monsters stand in the room";
    EventInfos none;
    fight.OMonsterDead(none);
    EXPECT_EQ(fight.currentWaveIndex, 1);
    fight.OMonsterDead(none);
    EXPECT_EQ(fight.currentWaveIndex, 2);
    EXPECT_EQ(fight.currentWaveMonsterCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(fight.m_roomDoors[3]->passEnable());
        fight.OMonsterDead(none);
    }
    EXPECT_TRUE(fight.m_roomDoors[3]->passEnable());
}

namespace {
class DungeonLauncherTest : public GridDungeonTest {
protected:
    OmbrelLikeLauncher* makeDungeonLauncher() {
        PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = true;
        return eng::Object::create("OmbrelLauncher")->addComponent<OmbrelLikeLauncher>();
    }
    static size_t rootsNamed(const std::string& name) {
        size_t n = 0;
        eng::Scene& scene = eng::Scene::current();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (eng::Object* o = scene.rootAt(i); o && !o->destroying() && o->name() == name) ++n;
        return n;
    }
};
} // namespace

// The home room twice keeps one battle manager (reset) and one home room (the first destroyed).
TEST_F(DungeonLauncherTest, TheHomeRoomTwiceKeepsOneManagerAndOneRoom) {
    OmbrelLikeLauncher* l = makeDungeonLauncher();
    l->EnablePlayerRoom();
    ASSERT_TRUE(runUntil([] { return player() != nullptr; }));
    BattleManager* first = l->m_manager.get();
    ASSERT_TRUE(first);
    l->EnablePlayerRoom();
    frames(2, 0.05);
    EXPECT_EQ(l->m_manager.get(), first);
    EXPECT_EQ(rootsNamed("BattleManager"), 1u);
    EXPECT_EQ(rootsNamed("PlayerRoom"), 1u);
    ASSERT_TRUE(runUntil([] { return player() != nullptr; }));
    EXPECT_LT(glm::distance(player()->position(), l->m_playerRoom->transform().position()), 0.5f);
}

// Home room, floor 0, the floor-over event, floor 1 a second later with the player in its start
// room; the battle ends with the manager gone, floor 0 and the dungeon cleared; a death restarts
// after 2 s.
TEST_F(DungeonLauncherTest, FloorsFollowEachOtherAndTheBattleEnds) {
    OmbrelLikeLauncher* l = makeDungeonLauncher();
    l->EnablePlayerRoom();
    ASSERT_TRUE(runUntil([] { return player() != nullptr; }));
    l->LoadBattleUIManager();
    EXPECT_TRUE(pages.called("hud"));
    l->LoadOmbrelDungeonGeneration();
    ASSERT_TRUE(l->roomGeneration);
    OmbrelDungeonGeneration* g = l->roomGeneration.get();
    BattleManager* manager = l->m_manager.get();
    manager->m_battleEventGroup.AddEvent(BattleEventType::OnBattleFloorOver, EventCallBack(l, &OmbrelLikeLauncher::OnBattleFloorOver));
    bool ready = false;
    l->IniteFloorInfo([&] { ready = true; });
    ASSERT_TRUE(runUntil([&] { return ready; }));
    ASSERT_TRUE(g->startRoom);
    EXPECT_FALSE(BattleTool::Instance().m_battle->ifLocked);
    EXPECT_EQ(g->currentRoom.get(), g->startRoom.get());
    EXPECT_GE(static_cast<int>(g->runtimeRoom.size()), OmbrelRoomFloor::Instance().GetCurrentFloorConfig().floorRoomCount);
    eng::Object* firstFloor = g->goRoot.get();

    OmbrelRoomFloor::Instance().currentFloor = 1;
    manager->m_battleEventGroup.Dispatch(BattleEventType::OnBattleFloorOver);
    EXPECT_FALSE(g->goRoot);
    EXPECT_FALSE(g->object()->activeSelf());
    ASSERT_TRUE(runUntil([&] { return g->goRoot && g->goRoot.get() != firstFloor && g->object()->activeSelf(); }));
    frames(2, 0.05);
    ASSERT_TRUE(g->currentRoom);
    EXPECT_LT(glm::distance(player()->position(), g->currentRoom->CenterPos()), 0.5f);
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentFloor, 1);

    EventInfos none;
    l->OnPlayerAvatarDead(none);
    frames(30, 0.05);
    EXPECT_TRUE(l->m_manager) << "the restart waits 2 s";
    ASSERT_TRUE(runUntil([&] { return !l->m_manager; }, 60));
    EXPECT_FALSE(BattleManager::instance);
    EXPECT_EQ(OmbrelRoomFloor::Instance().currentFloor, 0);
    EXPECT_FALSE(g->goRoot);
    EXPECT_TRUE(pages.called("closehud"));
    l->DisableBattle(); // no manager: nothing
    frames(2, 0.05);
}

// The room line names the dungeon while it runs, not the main game's home left behind.
TEST_F(DungeonLauncherTest, TheDungeonsHomeNamesTheDungeon) {
    OmbrelLikeLauncher* l = makeDungeonLauncher();
    l->EnablePlayerRoom();
    ASSERT_TRUE(l->m_manager);
    std::vector<std::string> titles;
    l->m_manager->m_battleEventGroup.AddEvent(BattleEventType::OnRoomTitleChange, EventCallBack([&](EventInfos& i) {
        if (const std::string* t = GetInfo<std::string>(i, 0)) titles.push_back(*t);
    }));
    l->object()->addComponent<OmbrelDungeonFlow>(); // enters the dungeon's home when it starts
    frames(2, 0.05);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), LanguageConfig::instance().GetText(OmbrelDungeonFlow::TitleText));
    EXPECT_NE(titles.back(), LanguageConfig::instance().GetText("PlayerRoomName"));
}

// The map picker's id starts the dungeon's own scene: its launcher with the player in its home
// room, the old home room and battle gone.
TEST_F(DungeonLauncherTest, TheMapPickerStartsTheDungeon) {
    makeLauncher(true);
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    ASSERT_TRUE(runUntil([this] { return inHomeRoom(); }));
    eng::Ref<BattleManager> homeManager = BattleManager::instance;
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{2000});
    ASSERT_TRUE(runUntil([] { return OmbrelLikeLauncher::Instance || eng::Object::find("OmbrelStart"); }));
    eng::Object* start = eng::Object::find("OmbrelStart");
    ASSERT_TRUE(start);
    auto* dungeon = start->getComponent<OmbrelLikeLauncher>();
    ASSERT_TRUE(dungeon);
    ASSERT_TRUE(runUntil([&] { return dungeon->m_manager && player() != nullptr; }));
    EXPECT_FALSE(homeManager) << "the home's battle is gone";
    EXPECT_FALSE(RoguelikePlayerRoom::curRoguelikePlayerRoom);
    EXPECT_TRUE(dungeon->m_playerRoom);
}

// A fight room's wave appears away from the player who has just come in by a door (a fifth of
// the way to the centre), at the floor asset's clearance, draw after draw.
TEST_F(DoorWalkTest, AFightRoomsWaveAppearsAwayFromThePlayerAtTheDoor) {
    OmbrelRoomFloor& floor = OmbrelRoomFloor::Instance();
    const float away = floor.monsterEntryClearance;
    EXPECT_GE(away, 6.f) << "the shipped floors keep their monsters off the door";
    floor.floorsConfig = {OmbrelFloorConfig{0, 2, 0.3f, {1001}, {3001}}};
    const OmbrelMapData m = mapOf(2, 1, {{0, 0}, {1, 0}});
    size_t monsters = 0;
    for (int draw = 0; draw < 8; ++draw) {
        OmbrelRoom_NormalFight fight(OmbrelRoomType::FightRoom, {1, 0}, g, m);
        fight.m_go->setActive(true);
        floor.currentRoom = &fight;
        const glm::vec3 door = fight.m_roomDoors[3]->transform().position();
        const glm::vec3 in = door + (fight.CenterPos() - door) * 0.2f;
        player->setPosition(in);
        steps(40 + draw);
        fight.OnFirstEnterRoom();
        steps(27);
        BattleTool::Instance().m_battle->ForeachAvatar([&](Avatar* a) {
            if (a->ObjectCamp() != Camp::Enemy || a->ifDead()) return;
            ++monsters;
            const glm::vec3 d = a->position() - in;
            EXPECT_GE(glm::length(glm::vec2(d.x, d.z)), away - 1.f) << "draw " << draw << " " << a->c_Name;
            a->KillAvatar();
        });
        // Gone before its next wave comes.
        floor.currentRoom = g->startRoom;
        eng::Object::destroyImmediate(fight.m_go.get());
    }
    EXPECT_GE(monsters, 16u);
}
