#pragma once
#include "engine/base/Random.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "run/dungeon/OmbrelRoomType.h"

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class OmbrelRoom;

// The cell map of a floor: [x][y], 0 empty, 1 room cell, 3 room created.
using OmbrelMapData = std::vector<std::vector<int>>;

// Builds one floor of the grid dungeon: a seeded tree of cells on the grid, the rooms made from
// them breadth first from a dead end, the mini-map, and the start room handed to the player.
// Template fields: the grid and room settings below, "smallRotationRoot", "smallMapRoot",
// "smallMapItem" (references to UI objects).
class OmbrelDungeonGeneration : public eng::Component {
public:
    int mapHeigh = 5;
    int mapWidth = 10;
    // Replaced by the floor's floorRoomCount at every generation.
    int maxRoomCount = 20;
    float OmbrelRoomSize = 5.f;
    // The cell of the floor's start room, set when the rooms are assigned.
    glm::ivec2 startRoomIndex{0};
    std::string prefabName;
    float roomYOffset = 1.f;
    float colliderSize = 9.f;
    eng::Ref<eng::Object> smallRotationRoot;
    eng::Ref<eng::Object> smallMapRoot;
    eng::Ref<eng::Object> smallMapItem;
    float smallMapItemLength = 100.f;
    // Radians per second.
    float twinkleSpeed = 100.f;
    eng::Ref<eng::Object> goRoot;
    eng::Ref<eng::Object> ombrelRoomEnviroment;
    // Chance in percent that a candidate cell is refused.
    float prossibilityToEnd = 50.f;
    OmbrelMapData mapData;
    int curRoomCount = 0;
    std::deque<glm::ivec2> entityQueue;
    std::vector<glm::ivec2> dirtyList;
    int saveLoopTimes = 1000;
    int currentLoopTimes = 0;
    eng::Ref<OmbrelRoom> startRoom;
    eng::Ref<OmbrelRoom> currentRoom;
    std::vector<std::shared_ptr<OmbrelRoom>> runtimeRoom;
    // The layout's own generator, replaced by every generation.
    static inline std::unique_ptr<eng::Random> randomSeed;
    glm::vec3 smallRotationRootEulerAngles{0.f};

    // Builds a whole floor over two steps, then calls GenerateOverFunc.
    eng::Task GenerateOmbrelMap(std::function<void()> GenerateOverFunc);
    void ClearOmbrelMap();
    void LoadRoomEnviroment();

    // The layout: a tree of cells grown from the grid's middle.
    void GenerateRoomsData();
    void CheckEntityNeighbours(glm::ivec2 cell);
    void CheckOneCell(glm::ivec2 cell);
    bool CheckPosLegal(glm::ivec2 cell) const;
    bool IfNeighboursHasTwoEntity(glm::ivec2 cell) const;
    bool IfEntity(glm::ivec2 cell) const;

    void IniteSmallMap();
    void TwinkleSmallMap();
    static glm::vec4 GetSmallMapRoomInfo(OmbrelRoomType type);
    // A door walk: the mini-map moves by -dir cells and the rooms swap.
    void OnRoomMoveNext(OmbrelRoom* nextRoom, glm::vec3 dir);
    void DrawConnected(OmbrelRoom* room) { (void)room; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};
