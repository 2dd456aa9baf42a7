/*
 * Builds a floor's rooms from a grid map and runs what happens inside them. IniteOmbrelRoom picks
 * a dead end as the start, walks outward breadth-first, gives each cell it reaches a kind and
 * links it to the room it was reached from. During play MoveToNext swaps the shown room, and the
 * first entry fills it with elements or starts monster waves. Waves advance by counting deaths,
 * and the last one opens the doors and, in a boss room, moves on to the next floor. The rooms
 * share the current room and floor number in OmbrelRoomFloor, the reachable floor in
 * ReachableRoomFloor and the delayed events of BattleManager.
 */
#include "run/dungeon/OmbrelRoom.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/BattleWaveGroupConfig.h"
#include "combat/config/AvatarConfig.h"
#include "combat/config/AvatarDataBase.h"
#include "core/pool/PoolBaseMono.h"
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "run/dungeon/OmbrelRoomDoor.h"
#include "run/dungeon/OmbrelRoomFloor.h"
#include "run/element/GameElementBase.h"
#include "run/element/GameElementConfig.h"
#include "run/element/GameElementManager.h"
#include "run/space/ReachableRoomFloor.h"

#include <cmath>

namespace {
// The battle's shared generator: each draw made here also advances the sequence for its other
// users.
eng::Random& globalRng() { return BattleTool::rng; }

// Asks the element index for an element of the type and places what it makes.
void makeElement(GameElementType type, const std::function<void(GameElementBase*)>& place) {
    // Without a matching element the place callback never runs, so callers must not count on
    // something having been placed.
    auto config = GameElementManager::Instance().GetRandomElementWithType(type);
    if (!config) return;
    config->GetInstance([place](GameElementBase* element) {
        if (element) place(element);
    });
}
} // namespace

// ---- construction ----

std::string OmbrelRoom::CellText(glm::ivec2 c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The four digits follow the side order up, right, down, left. With stem "A", a cell open above
// and to the left gives "VolumMap/A1001". Pass the unmarked map: an assigned neighbour would put a
// 3 in the name instead of a 1.
std::string OmbrelRoom::RoomTemplatePath(const std::string& stem, glm::ivec2 c, const OmbrelMapData& map) {
    std::string path = "VolumMap/" + stem;
    for (glm::ivec2 d : {glm::ivec2(0, 1), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(-1, 0)})
        path += std::to_string(IfEntity(c.x + d.x, c.y + d.y, map));
    return path;
}

OmbrelRoom::OmbrelRoom(OmbrelRoomType kind, glm::ivec2 cell, OmbrelDungeonGeneration* generation,
                       const OmbrelMapData& map)
    : _roomType(kind), cellLogicPos(cell), m_generation(generation),
      OmbrelRoomSize(generation ? generation->OmbrelRoomSize : 5.f) {
    const float size = OmbrelRoomSize;
    eng::Object* parent = generation ? generation->goRoot.get() : nullptr;
    // The room object exists even when no template loads. Such a room still has a centre point,
    // but no template doors.
    eng::Object* go = eng::Object::create("OmbrelRoom_" + CellText(cell), parent);
    // The object's origin is the corner of the cell, not its middle: with a size of 5, cell (2, 3)
    // stands at (10, 0, 15).
    go->transform().setPosition(glm::vec3(size * static_cast<float>(cell.x), 0.f, size * static_cast<float>(cell.y)));
    // Rooms start hidden. IniteOmbrelRoom shows the start room, and MoveToNext shows the others as
    // they are entered.
    go->setActive(false);
    m_go = go;
    templatePath = RoomTemplatePath(generation ? generation->prefabName : std::string(), cell, map);
    eng::logInfo("OmbrelRoom-->{}", templatePath);
    auto& res = ResourcesManager::instance();
    if (eng::Object* inst = res.Instantiate(res.LoadAssetGroupSynchronous(templatePath, Utility::ResPackPathConfig::path_AB_SceneRoot), go)) {
        inst->transform().setLocalPosition(glm::vec3(0.f));
        inst->transform().setLocalScale(glm::vec3(1.f));
    } else {
        eng::logError("OmbrelRoom: no room template \"{}\"", templatePath);
    }
    // Runs after the template is instantiated, because the doors are looked up among its children.
    IniteRoomStaticElement(this, generation);
}

OmbrelRoom::~OmbrelRoom() = default;

// Adds the centre point and registers the template's doors. With a size of 5 and a height offset
// of 1, the centre's local position is (2.5, 1, 2.5).
void OmbrelRoom::IniteRoomStaticElement(OmbrelRoom* room, OmbrelDungeonGeneration* generation) {
    eng::Object* go = room->m_go.get();
    if (!go) return;
    const float size = room->OmbrelRoomSize;
    const float yOffset = generation ? generation->roomYOffset : 1.f;
    eng::Object* centre = eng::Object::create("CenterPos", go);
    centre->transform().setLocalPosition(glm::vec3(size / 2.f, yOffset, size / 2.f));
    room->centerTrans = centre;
    room->m_roomDoors = {};
    for (OmbrelRoomDoor* door : go->getComponentsInChildren<OmbrelRoomDoor>(true)) {
        // The index addresses the four-slot door array, so anything outside 0 to 3 is logged and
        // skipped before it is used.
        if (door->doorIndex < 0 || door->doorIndex > 3) {
            eng::logError("OmbrelRoom: door index {} in {} is not a side", door->doorIndex, room->templatePath);
            continue;
        }
        // If two doors carry the same index, both are initialised but the later one takes the
        // slot, and SwitchAllDoorsState reaches that one alone.
        room->m_roomDoors[static_cast<size_t>(door->doorIndex)] = door;
        door->OmbrelRoomDoorInit(room, door->doorIndex, door->object()->getComponent<eng::BoxCollider>());
    }
}

// Falls back from the centre point to the room's corner, then to the world origin, so callers get
// a position even after the objects are gone.
glm::vec3 OmbrelRoom::CenterPos() const {
    if (eng::Object* c = centerTrans.get()) return c->transform().position();
    if (eng::Object* go = m_go.get()) return go->transform().position();
    return glm::vec3(0.f);
}

// ---- room life ----

void OmbrelRoom::OnFirstEnterRoom() {
    // Keeps MoveToNext from running the first entry again. Overrides call this base version first,
    // so the room's floor is entered before they place elements or monsters.
    haveEntered = true;
    // In play from here: the first entry's monsters already stand on its floor.
    ReachableRoomFloor::Get().Enter(m_go.get(), CenterPos());
}

// The environment object belongs to the generator and is shared by the rooms, so it is carried
// along to whichever room is enabled.
void OmbrelRoom::OnRoomEnable() {
    if (OmbrelDungeonGeneration* g = m_generation.get())
        if (eng::Object* env = g->ombrelRoomEnviroment.get()) {
            // Switched off during the move and on again at the new place, so it is never active
            // halfway through.
            env->setActive(false);
            if (eng::Object* go = m_go.get()) env->transform().setPosition(go->transform().position());
            env->setActive(true);
        }
    // Entered before the dispatch, so listeners already run against this room's floor.
    ReachableRoomFloor::Get().Enter(m_go.get(), CenterPos());
    m_eventGroup.Dispatch(GameRoomEvent::OnRoomEnable);
}

void OmbrelRoom::OnRoomDisable() {
    ReachableRoomFloor::Get().Leave(m_go.get());
    m_eventGroup.Dispatch(GameRoomEvent::OnRoomDisable);
}

// Goes through the neighbour link, not the door state: a closed door does not stop the move here.
// The side is checked before it is used as an array index.
bool OmbrelRoom::MoveToNext(int nextIndex, const std::function<void(OmbrelRoom*)>& callBack) {
    if (nextIndex < 0 || nextIndex > 3) return false;
    OmbrelRoom* next = neighbours[static_cast<size_t>(nextIndex)];
    if (!next) return false;
    OmbrelRoomFloor& floor = OmbrelRoomFloor::Instance();
    // Hides the floor's current room, which need not be the object this was called on.
    if (OmbrelRoom* cur = floor.currentRoom.get())
        if (eng::Object* go = cur->m_go.get()) go->setActive(false);
    // Must be set before the first entry: a fight room with no waves finishes inside
    // OnFirstEnterRoom, and FightRoomOver opens the doors of currentRoom.
    floor.currentRoom = next;
    if (eng::Object* go = next->m_go.get()) go->setActive(true);
    if (!next->haveEntered) next->OnFirstEnterRoom();
    if (callBack) callBack(next);
    return true;
}

// Draws from the middle half of the room in x and z at the centre's height. With a size of 20 and
// a centre at x = 10, x lies between 5 and 15. The same seed in the same frame gives the same
// point, so callers wanting several points must vary the seed.
glm::vec3 OmbrelRoom::GetRoomRandomPos(int seed) const {
    // Its own generator: reseeding the shared one would tie every later draw to the frame.
    eng::Random random(static_cast<uint64_t>(static_cast<int64_t>(seed) + BattleTool::Instance().currentFrame));
    const glm::vec3 c = CenterPos();
    const float a = OmbrelRoomSize * 0.25f;
    const float x = random.range(c.x - a, c.x + a);
    const float z = random.range(c.z - a, c.z + a);
    return {x, c.y, z};
}

void OmbrelRoom::SwitchAllDoorsState(bool doorState) {
    for (auto& ref : m_roomDoors)
        if (OmbrelRoomDoor* door = ref.get()) {
            if (doorState) door->OpenDoor();
            else door->CloseDoor();
        }
}

// Wakes the element, then subscribes it to the room's enable, disable and destroy events.
// Parenting is left to the callers, which do it beforehand. The casts pick the overload that takes
// EventInfos.
void OmbrelRoom::AttachElement(GameElementBase* element) {
    element->OnElementAwake();
    m_eventGroup.AddEvent(GameRoomEvent::OnRoomEnable,
                          EventCallBack(element, static_cast<void (GameElementBase::*)(EventInfos&)>(&GameElementBase::OnElementEnable)));
    m_eventGroup.AddEvent(GameRoomEvent::OnRoomDisable,
                          EventCallBack(element, static_cast<void (GameElementBase::*)(EventInfos&)>(&GameElementBase::OnElementDisable)));
    m_eventGroup.AddEvent(GameRoomEvent::OnRoomDestroy,
                          EventCallBack(element, static_cast<void (GameElementBase::*)(EventInfos&)>(&GameElementBase::OnElementDestroy)));
}

// Offsets follow the centre's own axes, so a rotated room carries its props round with it.
void OmbrelRoom::PlaceNearCenter(GameElementType type, float forward, float right, bool turned) {
    makeElement(type, [this, forward, right, turned](GameElementBase* e) {
        if (eng::Object* go = e->m_go.get()) {
            go->setParent(m_go.get());
            // Without a centre point the element's own axes stand in, and CenterPos supplies its
            // fallback position.
            eng::Transform& t = centerTrans ? centerTrans->transform() : go->transform();
            glm::vec3 position = CenterPos();
            if (forward != 0.f) position += t.forward() * forward;
            if (right != 0.f) position += t.right() * right;
            go->transform().setPosition(position);
            if (turned) go->transform().setEulerAngles(glm::vec3(0.f, -90.f, 0.f));
        }
        // The centre stands above the floor; the prop stands on it.
        e->landWhenShown = true;
        AttachElement(e);
    });
}

// The spot is passed as a function so that it is drawn once the element exists. When no element is
// found, nothing is drawn from the shared generator.
void OmbrelRoom::PlaceAtLocalSpot(GameElementType type, std::function<glm::vec3()> spot) {
    makeElement(type, [this, spot = std::move(spot)](GameElementBase* e) {
        if (eng::Object* go = e->m_go.get()) {
            go->setParent(m_go.get(), false);
            go->transform().setLocalPosition(spot());
            KeepApart(*go);
        }
        AttachElement(e);
    });
}

// Two elements must stay apart by the sum of their footprints: 1 and 1.5 need 2.5 between their
// positions. The floor query relies on this room having been entered already.
void OmbrelRoom::KeepApart(eng::Object& go) {
    const float reach = ReachableRoomFloor::Footprint(go);
    std::vector<ReachableRoomFloor::KeepClear> keep;
    for (const auto& ref : m_drawnElements)
        if (eng::Object* other = ref.get())
            keep.push_back({other->transform().position(), reach + ReachableRoomFloor::Footprint(*other), true});
    // Added after the list of spots to avoid is built, or the element would be pushed away from
    // itself.
    m_drawnElements.emplace_back(&go);
    const glm::vec3 at = go.transform().position();
    const glm::vec3 free = ReachableRoomFloor::Get().FreeSpot(at, reach, keep);
    go.transform().setPosition({free.x, at.y, free.z});
}

// ---- room assignment ----

bool OmbrelRoom::CheckPosLegal(int x, int y, const OmbrelMapData& map) {
    return x >= 0 && y >= 0 && static_cast<size_t>(x) < map.size() && static_cast<size_t>(y) < map[static_cast<size_t>(x)].size();
}

int OmbrelRoom::IfEntity(int x, int y, const OmbrelMapData& map) {
    return CheckPosLegal(x, y, map) ? map[static_cast<size_t>(x)][static_cast<size_t>(y)] : 0;
}

// Cells already marked 3 answer false here, although they hold a room.
bool OmbrelRoom::IfEntityPos(int x, int y, const OmbrelMapData& map) { return IfEntity(x, y, map) == 1; }

// A dead end has exactly one neighbour of value 1; an isolated cell has none and does not count.
// The cell's own value is not tested, so callers check that themselves.
bool OmbrelRoom::IfEndRoom(int x, int y, const OmbrelMapData& map) {
    int n = 0;
    for (glm::ivec2 d : {glm::ivec2(0, 1), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(-1, 0)})
        if (IfEntity(x + d.x, y + d.y, map) == 1) ++n;
    return n == 1;
}

std::shared_ptr<OmbrelRoom> OmbrelRoom::CreateInstance(OmbrelRoomType kind, glm::ivec2 cell,
                                                       OmbrelDungeonGeneration* generation, const OmbrelMapData& map) {
    switch (kind) {
    case OmbrelRoomType::UintRoom: return std::make_shared<OmbrelRoom_Normal>(kind, cell, generation, map);
    case OmbrelRoomType::FightRoom: return std::make_shared<OmbrelRoom_NormalFight>(kind, cell, generation, map);
    case OmbrelRoomType::StartRoom: return std::make_shared<OmbrelRoom_Start>(kind, cell, generation, map);
    case OmbrelRoomType::BossRoom: return std::make_shared<OmbrelRoom_BossFight>(kind, cell, generation, map);
    }
    // Reached for a value outside the cases above, which then gets a reward room.
    return std::make_shared<OmbrelRoom_Normal>(kind, cell, generation, map);
}

// Picks evenly among the dead ends. A 2 by 2 block has none, as each cell has two neighbours, and
// neither has a single lone cell; both give null, and IniteOmbrelRoom then returns no rooms.
std::shared_ptr<OmbrelRoom> OmbrelRoom::IniteStartRoom(OmbrelMapData& mapData, OmbrelDungeonGeneration* generation,
                                                       const OmbrelMapData& oldMap) {
    std::vector<glm::ivec2> ends;
    for (size_t x = 0; x < mapData.size(); ++x)
        for (size_t y = 0; y < mapData[x].size(); ++y)
            if (mapData[x][y] == 1 && IfEndRoom(static_cast<int>(x), static_cast<int>(y), mapData))
                ends.emplace_back(static_cast<int>(x), static_cast<int>(y));
    if (ends.empty()) {
        eng::logError("OmbrelRoom: the layout has no dead end for a start room");
        return nullptr;
    }
    const glm::ivec2 cell = ends[static_cast<size_t>(globalRng().range(static_cast<int>(ends.size())))];
    auto room = CreateInstance(OmbrelRoomType::StartRoom, cell, generation, oldMap);
    // 3 marks the cell as assigned, so the walk in IniteOmbrelRoom does not make a second room
    // there.
    mapData[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)] = 3;
    if (generation) generation->startRoomIndex = cell;
    return room;
}

// The returned list owns the rooms. The neighbour links are raw pointers, so the caller must keep
// the list for as long as rooms are walked. Cells not connected to the start get no room.
std::vector<std::shared_ptr<OmbrelRoom>> OmbrelRoom::IniteOmbrelRoom(OmbrelMapData& mapData,
                                                                     OmbrelDungeonGeneration* generation,
                                                                     eng::Ref<OmbrelRoom>& rootRoom) {
    rootRoom.reset();
    std::vector<std::shared_ptr<OmbrelRoom>> result;
    if (mapData.empty() || mapData.front().empty()) return result;
    // An untouched copy, because mapData gets 3s as rooms are assigned, while template names and
    // dead-end tests need the original values.
    const OmbrelMapData oldMap = mapData;
    auto start = IniteStartRoom(mapData, generation, oldMap);
    if (!start) return result;
    result.push_back(start);
    rootRoom = start.get();
    if (eng::Object* go = start->m_go.get()) go->setActive(true);
    // Walking back into the start room through MoveToNext must not run its first entry.
    start->haveEntered = true;

    const OmbrelFloorConfig& floorConfig = OmbrelRoomFloor::Instance().GetCurrentFloorConfig();
    const int maxRoomCount = generation ? generation->maxRoomCount : 20;
    // With a maximum of 20 this is 12, so 13 rooms must already exist and the boss room is the
    // 14th at the earliest.
    const size_t bossAfter = static_cast<size_t>(std::floor(static_cast<float>(maxRoomCount) * 0.6f));
    bool bossPlaced = false;
    std::deque<OmbrelRoom*> queue{start.get()};
    static constexpr glm::ivec2 sides[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    while (!queue.empty()) {
        OmbrelRoom* p = queue.front();
        queue.pop_front();
        for (int i = 0; i < 4; ++i) {
            const glm::ivec2 c = p->cellLogicPos + sides[i];
            // Skips empty cells, cells outside the grid (0) and cells already given a room (3), so
            // each cell is queued at most once and the walk ends.
            if (IfEntity(c.x, c.y, mapData) != 1) continue;
            OmbrelRoomType kind;
            // The walk goes outward ring by ring, so a dead end met this late lies at least as far
            // from the start, in steps, as the rooms made before it.
            if (IfEndRoom(c, oldMap) && !bossPlaced && result.size() > bossAfter) {
                kind = OmbrelRoomType::BossRoom;
                bossPlaced = true;
            } else {
                // With a reward factor of 0.3, a draw above 30 makes a fight room and the rest
                // make a reward room. A room reached from a reward room becomes a fight room
                // whatever the draw, so two reward rooms are never linked.
                const float u = globalRng().range(0.f, 100.f);
                kind = (u > floorConfig.rewardRoomFactor * 100.f || p->_roomType == OmbrelRoomType::UintRoom)
                           ? OmbrelRoomType::FightRoom
                           : OmbrelRoomType::UintRoom;
            }
            auto r = CreateInstance(kind, c, generation, oldMap);
            // Links both ways: a room found on side 1 (right) gets its parent on side opposite[1]
            // = 3 (left).
            p->neighbours[static_cast<size_t>(i)] = r.get();
            r->neighbours[static_cast<size_t>(opposite[static_cast<size_t>(i)])] = p;
            mapData[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = 3;
            result.push_back(r);
            queue.push_back(r.get());
        }
    }
    return result;
}

// ---- start room ----

void OmbrelRoom_Start::OnFirstEnterRoom() {
    OmbrelRoom::OnFirstEnterRoom();
    // The first floor offers weapons; later floors offer magic cores in the same place.
    if (OmbrelRoomFloor::Instance().currentFloor == 0) IniteWeaponStore();
    else IniteMagicCoreStore();
    IniteHealPool();
    // Comes last, so that elements already attached above receive the enable event.
    OnRoomEnable();
}

void OmbrelRoom_Start::IniteWeaponStore() {
    // The spot's x is the distance along the centre's forward axis and its y the distance along
    // its right axis.
    const glm::vec2 spot = OmbrelRoomFloor::Instance().startStoreSpot;
    PlaceNearCenter(GameElementType::Store, spot.x, spot.y, true);
}

void OmbrelRoom_Start::IniteMagicCoreStore() {
    const glm::vec2 spot = OmbrelRoomFloor::Instance().startStoreSpot;
    PlaceNearCenter(GameElementType::magicStore, spot.x, spot.y, true);
}

void OmbrelRoom_Start::IniteHealPool() { PlaceNearCenter(GameElementType::HitToTrigger, 0.f, 1.f, false); }

void OmbrelRoom_Start::IniteWeaponWheelDisc() { PlaceNearCenter(GameElementType::weaponWheelDisk, 0.f, 0.f, false); }

// ---- reward room ----

void OmbrelRoom_Normal::OnFirstEnterRoom() {
    OmbrelRoom::OnFirstEnterRoom();
    // An even choice between a reward with two turrets and a heal pool with a store.
    const float u = globalRng().range(0.f, 100.f);
    if (u < 50.f) {
        // Placed before the turrets, which are then kept clear of it by KeepApart.
        IniteReward();
        IniteTurret();
        IniteTurret();
    } else {
        IniteHealPool();
        IniteMagicCoreStore();
    }
}

// Measured from the room's corner at a height of 2. With a size of 20, x and z each lie between 4
// and 10, which is the quarter between that corner and the centre.
glm::vec3 OmbrelRoom_Normal::RandomLocalSpot() const {
    const float r1 = globalRng().range(4.f, OmbrelRoomSize / 2.f);
    const float r2 = globalRng().range(4.f, OmbrelRoomSize / 2.f);
    return glm::vec3(0.f, 1.f, 0.f) * 2.f + glm::vec3(1.f, 0.f, 0.f) * r1 + glm::vec3(0.f, 0.f, 1.f) * r2;
}

void OmbrelRoom_Normal::IniteReward() {
    PlaceAtLocalSpot(GameElementType::reward, [this] { return RandomLocalSpot(); });
}

void OmbrelRoom_Normal::IniteTurret() {
    PlaceAtLocalSpot(GameElementType::turret, [this] { return RandomLocalSpot(); });
}

void OmbrelRoom_Normal::IniteHealPool() { PlaceNearCenter(GameElementType::HitToTrigger, 0.f, 0.f, false); }

// Five units ahead of the centre, since the heal pool takes the centre itself.
void OmbrelRoom_Normal::IniteMagicCoreStore() { PlaceNearCenter(GameElementType::magicStore, 5.f, 0.f, true); }

// ---- fight rooms ----

const std::vector<int>& OmbrelRoom_NormalFight::WaveGroup() const {
    return OmbrelRoomFloor::Instance().GetCurrentFloorConfig().waveConfigGroup;
}

// The choice of wave list is all that sets a boss room's fight apart; the wave code itself is
// inherited.
const std::vector<int>& OmbrelRoom_BossFight::WaveGroup() const {
    return OmbrelRoomFloor::Instance().GetCurrentFloorConfig().waveBossConfigGroup;
}

void OmbrelRoom_NormalFight::OnFirstEnterRoom() {
    OmbrelRoom::OnFirstEnterRoom();
    const std::vector<int>& group = WaveGroup();
    const int id = group.empty() ? 0 : group[static_cast<size_t>(globalRng().range(static_cast<int>(group.size())))];
    if (group.empty()) eng::logError("OmbrelRoom: floor {} has no wave group for this room", OmbrelRoomFloor::Instance().currentFloor);
    // The wave index must be zero before InitializeWaveMonster, which carries on from it.
    currentWaveMonsterCount = currentWaveDeadMonsterCount = currentWaveIndex = waveCount = 0;
    currentWaveID = id;
    // Close the doors before starting the waves: with nothing to fight, the call below ends the
    // room and opens them, and closing afterwards would shut the player in.
    SwitchAllDoorsState(false);
    InitializeWaveMonster();
}

// Starts the next wave that has monsters, or ends the fight when none is left. Called on entry and
// again by OMonsterDead when a wave has fallen.
void OmbrelRoom_NormalFight::InitializeWaveMonster() {
    auto config = BattleWaveGroupConfig::Instance();
    // Without a wave config the count is 0 and the room is over at once.
    waveCount = config ? config->GetWaveCount(currentWaveID) : 0;
    // A wave that brings nobody is over as soon as it starts; bounded by waveCount.
    while (true) {
        if (currentWaveIndex >= waveCount) {
            FightRoomOver();
            return;
        }
        std::vector<std::shared_ptr<AvatarConfig>> monsters;
        const bool ok = config && config->GetWaveInfo(currentWaveID, currentWaveIndex, monsters);
        // Advanced before the checks, so an empty or failed wave is passed over and the next call
        // finds the following one.
        currentWaveIndex += 1;
        if (!ok || monsters.empty()) continue;
        // Both counters are set before any monster is added, because a monster that cannot be made
        // may count as fallen during the loop below.
        currentWaveMonsterCount = static_cast<int>(monsters.size());
        currentWaveDeadMonsterCount = 0;
        // Each spot on the floor the player reaches, clear of the others.
        std::vector<glm::vec3> taken;
        Avatar* player = BattleTool::Instance().MainAvatar.get();
        // The player's place counts as taken, so no monster is fitted onto it.
        if (player) taken.push_back(player->position());
        const float away = OmbrelRoomFloor::Instance().monsterEntryClearance;
        for (size_t k = 0; k < monsters.size(); ++k) {
            // The loop index is the seed: within one frame it is what makes the drawn points
            // differ.
            glm::vec3 spot = GetRoomRandomPos(static_cast<int>(k));
            // First moves the point away from the player by the configured clearance, keeping its
            // height; a clearance of 0 skips this. SpawnSpot then fits it among the places already
            // taken.
            if (player && away > 0.f) {
                const glm::vec3 free = ReachableRoomFloor::Get().FreeSpot(spot, ReachableRoomFloor::SpawnClearance, {player->position()}, away);
                spot = {free.x, spot.y, free.z};
            }
            spot = ReachableRoomFloor::Get().SpawnSpot(spot, taken);
            taken.push_back(spot);
            AddMonster(spot, monsters[k]);
        }
        return;
    }
}

// Shows the appearance effect at the spot and makes the monster after a delay of 0.5. The room is
// held through a Ref and looked up again when the delay ends, so nothing happens if it is gone by
// then.
void OmbrelRoom_NormalFight::AddMonster(glm::vec3 position, const std::shared_ptr<AvatarConfig>& monster) {
    eng::Ref<OmbrelRoom> self(this);
    auto create = [self, position, monster](eng::Object* go) {
        go->transform().setPosition(position);
        BattleManager* manager = BattleManager::instance.get();
        if (!manager) return;
        manager->delayEventGroup.AddDelayEvent(0.5f, EventCallBack([self, position, monster](EventInfos&) {
            if (auto* room = dynamic_cast<OmbrelRoom_NormalFight*>(self.get())) room->CreateMonster(position, monster);
        }));
    };
    PoolBaseMono* pool = PoolBaseMono::Instance();
    // Without a pool the monster is made at once, with neither effect nor delay.
    if (pool) pool->AddDynamicPoolObjectCommon(OmbrelRoomFloor::Instance().monsterShowUpEffect, 3.f, 0.4f, create);
    else CreateMonster(position, monster);
}

// AddAvatar takes an id while the wave supplies a config, so the id is found by comparing config
// pointers in the database. 0 stands for not found.
void OmbrelRoom_NormalFight::CreateMonster(glm::vec3 position, const std::shared_ptr<AvatarConfig>& monster) {
    int id = 0;
    if (monster)
        if (auto db = AvatarDataBase::Instance())
            for (const auto& [key, config] : db->runTimeDic)
                if (config == monster) id = key;
    BattleManager* manager = BattleManager::instance.get();
    eng::Ref<OmbrelRoom> self(this);
    // Reports a monster that could not be made through the same path as a real death, so the wave
    // count still adds up.
    auto fallen = [self] {
        EventInfos none;
        if (auto* room = dynamic_cast<OmbrelRoom_NormalFight*>(self.get())) room->OMonsterDead(none);
    };
    if (!manager || id == 0) {
        // Nobody comes of it: it counts as fallen, or the room would stay closed.
        eng::logError("OmbrelRoom: a wave monster of group {} cannot be made", currentWaveID);
        fallen();
        return;
    }
    manager->AddAvatar(id, [self, position, fallen](Avatar* avatar) {
        auto* room = dynamic_cast<OmbrelRoom_NormalFight*>(self.get());
        if (!room) return;
        // The id was known but no avatar came of it, so it too counts as fallen.
        if (!avatar) return fallen();
        avatar->setPosition(position);
        avatar->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead, EventCallBack(room, &OmbrelRoom_NormalFight::OMonsterDead));
    });
}

void OmbrelRoom_NormalFight::OMonsterDead(EventInfos&) {
    currentWaveDeadMonsterCount += 1;
    // The test is for equality, so a wave of 3 moves on at the third death. InitializeWaveMonster
    // then resets the count for the next wave.
    if (currentWaveDeadMonsterCount == currentWaveMonsterCount) InitializeWaveMonster();
}

void OmbrelRoom_NormalFight::OpenReward() {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The manager is looked up again when the event fires, as it may have been replaced or removed
    // during the delay.
    manager->delayEventGroup.AddDelayEvent(2.f, EventCallBack([](EventInfos&) {
        if (BattleManager* m = BattleManager::instance.get()) m->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen);
    }));
}

// Every finished fight opens the reward and the doors; a boss room also ends the floor. Doors and
// room kind are read from the floor's current room, not from this object.
void OmbrelRoom_NormalFight::FightRoomOver() {
    OpenReward();
    OmbrelRoomFloor& floor = OmbrelRoomFloor::Instance();
    OmbrelRoom* cur = floor.currentRoom.get();
    if (cur) cur->SwitchAllDoorsState(true);
    if (cur && cur->_roomType == OmbrelRoomType::BossRoom) {
        eng::logInfo("{}层战斗结束！", OmbrelRoomFloor::Instance().currentFloor);
        if (BattleManager* manager = BattleManager::instance.get())
            manager->delayEventGroup.AddDelayEvent(2.f, EventCallBack([](EventInfos&) {
                // Raised before the dispatch, so listeners already read the new floor: after floor
                // 0 they see 1. The log line above still names the floor just finished.
                OmbrelRoomFloor::Instance().currentFloor += 1;
                if (BattleManager* m = BattleManager::instance.get())
                    m->m_battleEventGroup.Dispatch(BattleEventType::OnBattleFloorOver);
            }));
    }
}
