/*
 * Lays out a floor on a grid of cells, has rooms made from it and keeps the mini-map in step with
 * the player. GenerateOmbrelMap grows the cells into mapData, hands them to OmbrelRoom and enables
 * the start room before it reports back. From then on update animates the map and OnRoomMoveNext
 * swaps rooms. ClearOmbrelMap must remove the old floor before the next is generated, because the
 * new goRoot simply overwrites the reference to the old one.
 */
#include "run/dungeon/OmbrelDungeonGeneration.h"

#include "combat/battle/BattleTool.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomFloor.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(OmbrelDungeonGeneration, "OmbrelDungeonGeneration");

namespace {
// The grid's cells a side: the grid is kept whole in memory.
constexpr int kMaxMapSide = 256;

eng::ui::Image* imageOf(eng::Object* o) { return o ? o->getComponent<eng::ui::Image>() : nullptr; }

void setUiLocalPosition(eng::Object* o, glm::vec2 p) {
    if (!o) return;
    if (auto* rect = eng::ui::RectTransform::of(o)) rect->setLocalPosition(p);
    else o->transform().setLocalPosition(glm::vec3(p, 0.f));
}

glm::vec2 uiLocalPosition(eng::Object* o) {
    if (!o) return glm::vec2(0.f);
    if (auto* rect = eng::ui::RectTransform::of(o)) return rect->localPosition();
    return glm::vec2(o->transform().localPosition());
}
} // namespace

void OmbrelDungeonGeneration::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("mapHeigh", mapHeigh);
    f.get("mapWidth", mapWidth);
    f.get("maxRoomCount", maxRoomCount);
    f.get("OmbrelRoomSize", OmbrelRoomSize);
    f.get("prefabName", prefabName);
    f.get("roomYOffset", roomYOffset);
    f.get("colliderSize", colliderSize);
    f.get("smallMapItemLength", smallMapItemLength);
    f.get("twinkleSpeed", twinkleSpeed);
    f.get("prossibilityToEnd", prossibilityToEnd);
    f.get("saveLoopTimes", saveLoopTimes);
    f.get("smallRotationRootEulerAngles", smallRotationRootEulerAngles);
    auto ref = [&](const char* key, eng::Ref<eng::Object>& out) {
        if (auto it = fields.find(key); it != fields.end()) out = ctx.object(*it);
    };
    ref("smallRotationRoot", smallRotationRoot);
    ref("smallMapRoot", smallMapRoot);
    ref("smallMapItem", smallMapItem);
    // One bad side replaces both, so 300 x 8 becomes 10 x 5. The upper limit bounds the memory, at
    // 256 x 256 = 65536 cells.
    if (mapWidth < 1 || mapHeigh < 1 || mapWidth > kMaxMapSide || mapHeigh > kMaxMapSide) {
        eng::logError("{}: the grid {} x {} is empty or more than {} a side; 10 x 5 is used", ctx.name, mapWidth, mapHeigh,
                      kMaxMapSide);
        mapWidth = 10;
        mapHeigh = 5;
    }
}

// ---- layout ----

bool OmbrelDungeonGeneration::CheckPosLegal(glm::ivec2 c) const {
    return c.x >= 0 && c.y >= 0 && c.x < mapWidth && c.y < mapHeigh && static_cast<size_t>(c.x) < mapData.size() &&
           static_cast<size_t>(c.y) < mapData[static_cast<size_t>(c.x)].size();
}

bool OmbrelDungeonGeneration::IfEntity(glm::ivec2 c) const {
    return CheckPosLegal(c) && mapData[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] == 1;
}

// A candidate is reached from an existing cell, so one neighbour is expected. A second would close
// a ring or join two branches, and refusing it keeps the layout a tree.
bool OmbrelDungeonGeneration::IfNeighboursHasTwoEntity(glm::ivec2 c) const {
    int n = 0;
    for (glm::ivec2 d : {glm::ivec2(-1, 0), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(0, 1)})
        if (IfEntity(c + d)) ++n;
    return n > 1;
}

// Grows cells level by level from the middle, (5, 2) on a 10 x 5 grid, with a draw for each empty
// neighbour. It stops at enough rooms or after saveLoopTimes passes, so a floor can have fewer
// rooms than asked for.
void OmbrelDungeonGeneration::GenerateRoomsData() {
    const int frame = BattleTool::Instance().currentFrame;
    // The seed lies between 0 and 49 even for a negative frame: -3 gives (-3 + 50) % 50 = 47. With
    // the same settings, equal seeds give equal layouts.
    randomSeed = std::make_unique<eng::Random>(static_cast<uint64_t>(((frame % 50) + 50) % 50));
    mapData.assign(static_cast<size_t>(std::max(mapWidth, 0)), std::vector<int>(static_cast<size_t>(std::max(mapHeigh, 0)), 0));
    curRoomCount = 1;
    const glm::ivec2 s(mapWidth / 2, mapHeigh / 2);
    if (!CheckPosLegal(s)) return;
    mapData[static_cast<size_t>(s.x)][static_cast<size_t>(s.y)] = 1;
    entityQueue.clear();
    dirtyList.clear();
    dirtyList.push_back(s);
    entityQueue.push_back(s);
    currentLoopTimes = 0;
    while (curRoomCount < maxRoomCount) {
        if (entityQueue.empty() || currentLoopTimes >= saveLoopTimes) break;
        currentLoopTimes += 1;
        // The size is taken before the loop because cells pushed during it belong to the next
        // level; currentLoopTimes thus counts levels, not cells.
        const size_t n = entityQueue.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::ivec2 c = entityQueue.front();
            entityQueue.pop_front();
            CheckEntityNeighbours(c);
        }
        if (entityQueue.empty() && curRoomCount < maxRoomCount) {
            // Every existing cell tries again.
            dirtyList.clear();
            // Only the middle cell is queued. With dirtyList empty, CheckOneCell queues the
            // existing cells again as the walk reaches them, and their empty neighbours get a new
            // draw.
            entityQueue.push_back(s);
        }
    }
}

// The limit is tested once per cell, not per neighbour, so the total can pass it by up to three:
// at 19 of 20 rooms, a cell that gains two neighbours ends at 21.
void OmbrelDungeonGeneration::CheckEntityNeighbours(glm::ivec2 c) {
    if (curRoomCount >= maxRoomCount) return;
    CheckOneCell({c.x + 1, c.y});
    CheckOneCell({c.x - 1, c.y});
    CheckOneCell({c.x, c.y + 1});
    CheckOneCell({c.x, c.y - 1});
}

void OmbrelDungeonGeneration::CheckOneCell(glm::ivec2 c) {
    if (!CheckPosLegal(c)) return;
    int& value = mapData[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)];
    if (value != 0) {
        // dirtyList holds the cells queued in this walk. Without the test, two adjacent cells
        // would keep queueing each other until the pass limit.
        if (std::find(dirtyList.begin(), dirtyList.end(), c) != dirtyList.end()) return;
        entityQueue.push_back(c);
        dirtyList.push_back(c);
        return;
    }
    // With prossibilityToEnd at 50, a draw of 49 refuses the cell and 50 lets it through. The draw
    // comes before the neighbour test, so swapping the two would shift the later draws of a seed.
    // A refused cell stays 0 and can be tried again from another side.
    const int r = randomSeed ? randomSeed->range(100) : 0;
    if (prossibilityToEnd > static_cast<float>(r) || IfNeighboursHasTwoEntity(c)) return;
    value = 1;
    curRoomCount += 1;
    entityQueue.push_back(c);
    dirtyList.push_back(c);
}

// ---- floor ----

void OmbrelDungeonGeneration::LoadRoomEnviroment() {
    // Loaded once per generator: it hangs on the generator's own object, not on goRoot, and so
    // outlives ClearOmbrelMap.
    if (ombrelRoomEnviroment) return;
    const std::string path = "VolumMap/" + prefabName + "Enviroment";
    eng::Object* env = ResourcesManager::instance().LoadSceneTemplateSynchronous(path);
    if (!env) {
        eng::logError("OmbrelDungeonGeneration: no environment template \"{}\"", path);
        env = eng::Object::create("OmbrelRoomEnviroment");
    }
    env->setParent(object(), false);
    env->setName("OmbrelRoomEnviroment");
    env->setActive(false);
    ombrelRoomEnviroment = env;
}

eng::Task OmbrelDungeonGeneration::GenerateOmbrelMap(std::function<void()> GenerateOverFunc) {
    BattleTool& tool = BattleTool::Instance();
    eng::logInfo("{}->Begin GenerateOmbrelMap", tool.currentFrame);
    GraphicSettingManager::instance().RefreshGraphicSetting();
    maxRoomCount = OmbrelRoomFloor::Instance().GetCurrentFloorConfig().floorRoomCount;
    tool.ChangeGameScreenMask(1.f);
    co_await eng::nextFrame();

    object()->setActive(true);
    setEnabled(true);
    LoadRoomEnviroment();
    eng::Object* root = eng::Object::create("goRoot", object());
    goRoot = root;
    GenerateRoomsData();
    runtimeRoom = OmbrelRoom::IniteOmbrelRoom(mapData, this, startRoom);
    currentRoom = startRoom;
    if (OmbrelRoom* start = startRoom.get()) {
        if (eng::Object* go = start->m_go.get()) go->setActive(true);
        // The order counts: the floor's currentRoom is set before OnRoomEnable, and the mini-map
        // is made before OnFirstEnterRoom, so smallMap_go can be filled by then.
        OmbrelRoomFloor::Instance().currentRoom = start;
        start->OnRoomEnable();
        IniteSmallMap();
        start->OnFirstEnterRoom();
    } else {
        eng::logError("OmbrelDungeonGeneration: the floor has no start room ({} cells)", curRoomCount);
        IniteSmallMap();
    }
    if (GenerateOverFunc) GenerateOverFunc();
    eng::logInfo("{}->End GenerateOmbrelMap", BattleTool::Instance().currentFrame);
    BattleTool::Instance().ChangeGameScreenMask(0.f);
}

void OmbrelDungeonGeneration::ClearOmbrelMap() {
    object()->setActive(false);
    for (auto& room : runtimeRoom)
        if (room) room->OnRoomDisable();
    if (eng::Object* root = goRoot.get()) eng::Object::destroyImmediate(root);
    goRoot.reset();
    if (smallMapRoot) setUiLocalPosition(smallMapRoot.get(), glm::vec2(0.f));
}

// ---- mini-map ----

glm::vec4 OmbrelDungeonGeneration::GetSmallMapRoomInfo(OmbrelRoomType type) {
    switch (type) {
    case OmbrelRoomType::FightRoom: return {0.f, 0.f, 1.f, 1.f};
    case OmbrelRoomType::StartRoom: return {0.f, 1.f, 0.f, 1.f};
    case OmbrelRoomType::BossRoom: return {1.f, 0.f, 0.f, 1.f};
    default: return {1.f, 1.f, 1.f, 1.f};
    }
}

void OmbrelDungeonGeneration::IniteSmallMap() {
    eng::Object* root = smallMapRoot.get();
    if (!root) return;
    // Collected first, because destroying children while counting through them would shift the
    // rest. Inactive children and the pattern smallMapItem stay.
    std::vector<eng::Object*> old;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (eng::Object* c = root->child(i); c && c->activeSelf() && c != smallMapItem.get()) old.push_back(c);
    for (eng::Object* c : old) eng::Object::destroyImmediate(c);
    eng::Object* item = smallMapItem.get();
    if (!item) return;
    const auto* itemRect = eng::ui::RectTransform::of(item);
    const auto* itemImage = imageOf(item);
    for (auto& room : runtimeRoom) {
        if (!room) continue;
        const glm::ivec2 c = room->cellLogicPos;
        eng::Object* cell = eng::Object::create("SmallMapItem_" + OmbrelRoom::CellText(c), root);
        auto* rect = cell->addComponent<eng::ui::RectTransform>();
        if (itemRect) {
            rect->anchorMin = itemRect->anchorMin;
            rect->anchorMax = itemRect->anchorMax;
            rect->pivot = itemRect->pivot;
            rect->sizeDelta = itemRect->sizeDelta;
        }
        auto* image = cell->addComponent<eng::ui::Image>();
        if (itemImage && itemImage->sprite()) image->setSprite(itemImage->sprite());
        image->raycastTarget = false;
        // Cells are placed around the grid's middle: on a 10 x 5 grid with a length of 100, cell
        // (7, 2) lies at ((7 - 5) * 100, (2 - 2) * 100) = (200, 0).
        setUiLocalPosition(cell, glm::vec2(static_cast<float>(c.x - mapWidth / 2), static_cast<float>(c.y - mapHeigh / 2)) *
                                     smallMapItemLength);
        room->smallMap_go = cell;
        image->color = GetSmallMapRoomInfo(room->_roomType);
        image->setEnabled(room.get() == startRoom.get());
    }
    const glm::ivec2 s = startRoomIndex;
    eng::logInfo("startRoomIndex->{}", OmbrelRoom::CellText(s));
    // The root moves the opposite way to cancel the start cell's offset: for a start room at (7,
    // 2) it goes to (-200, 0).
    setUiLocalPosition(root, glm::vec2(static_cast<float>(mapWidth / 2 - s.x), static_cast<float>(mapHeigh / 2 - s.y)) *
                                 smallMapItemLength);
}

void OmbrelDungeonGeneration::TwinkleSmallMap() {
    OmbrelRoom* cur = currentRoom.get();
    if (!cur) return;
    // The alpha swings between 0.1 and 1.1, so a neighbour's cell never vanishes entirely.
    const float a = std::sin(twinkleSpeed * static_cast<float>(eng::Time::time())) * 0.5f + 0.6f;
    for (OmbrelRoom* n : cur->neighbours) {
        if (!n || n->haveEntered) continue;
        if (auto* image = imageOf(n->smallMap_go.get())) {
            image->setEnabled(true);
            image->color = GetSmallMapRoomInfo(n->_roomType);
            image->color.a = a;
        }
    }
}

void OmbrelDungeonGeneration::OnRoomMoveNext(OmbrelRoom* nextRoom, glm::vec3 dir) {
    OmbrelRoom* cur = currentRoom.get();
    // TwinkleSmallMap follows currentRoom, so the unentered neighbours of the room being left
    // would freeze at whatever alpha the wave last gave; they are set to half instead.
    if (cur)
        for (OmbrelRoom* n : cur->neighbours)
            if (n && !n->haveEntered)
                if (auto* image = imageOf(n->smallMap_go.get())) image->color.a = 0.5f;
    if (cur) cur->OnRoomDisable();
    if (nextRoom) nextRoom->OnRoomEnable();
    currentRoom = nextRoom;
    if (nextRoom)
        if (auto* image = imageOf(nextRoom->smallMap_go.get())) {
            image->setEnabled(true);
            image->color = GetSmallMapRoomInfo(nextRoom->_roomType);
        }
    // A walk by (1, 0) takes the root from (-200, 0) to (-300, 0), which keeps the current room's
    // cell in the same place on the display.
    if (eng::Object* root = smallMapRoot.get())
        setUiLocalPosition(root, uiLocalPosition(root) - glm::vec2(dir) * smallMapItemLength);
}

void OmbrelDungeonGeneration::update() {
    TwinkleSmallMap();
    eng::Camera* camera = eng::Camera::main();
    // The camera's yaw becomes the map's roll, so the map turns with the view; without a main
    // camera the roll is 0.
    const float yaw = camera && camera->object() ? camera->object()->transform().eulerAngles().y : 0.f;
    smallRotationRootEulerAngles.z = yaw;
    if (eng::Object* rot = smallRotationRoot.get())
        rot->transform().setLocalEulerAngles(
            glm::vec3(smallRotationRootEulerAngles.x, smallRotationRootEulerAngles.y, yaw));
}
