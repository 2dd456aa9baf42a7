#pragma once
#include "core/event/EventCallBack.h"
#include "core/event/IEventGroup.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelRoomType.h"
#include "run/element/GameElementType.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class AvatarConfig;
class GameElementBase;
class OmbrelRoomDoor;

enum class GameRoomEvent { OnRoomAwake = 0, OnRoomEnable = 1, OnRoomDisable = 2, OnRoomDestroy = 3 };

// A room of the grid dungeon: its object under the generator's goRoot, built from the room
// template of its open sides, with its centre point and doors. The static operations assign the
// rooms of a layout.
class OmbrelRoom : public eng::Tracked {
public:
    OmbrelRoom(OmbrelRoomType kind, glm::ivec2 cell, OmbrelDungeonGeneration* generation, const OmbrelMapData& map);
    ~OmbrelRoom() override;

    OmbrelRoomType _roomType = OmbrelRoomType::UintRoom;
    // The room behind each side: 0 up, 1 right, 2 down, 3 left.
    std::array<OmbrelRoom*, 4> neighbours{};
    eng::Ref<eng::Object> m_go;
    eng::Ref<eng::Object> smallMap_go;
    bool haveEntered = false;
    eng::Ref<eng::Object> centerTrans;
    IEventGroup<GameRoomEvent> m_eventGroup;
    glm::ivec2 cellLogicPos{0};
    eng::Ref<OmbrelDungeonGeneration> m_generation;
    std::array<eng::Ref<OmbrelRoomDoor>, 4> m_roomDoors{};
    // The side length of the room's cell: the generator's, else 5.
    float OmbrelRoomSize = 5.f;
    static constexpr float OmbrelRoomSizeScale = 0.3333f;
    // The template path the room was built from.
    std::string templatePath;

    // The side opposite each side.
    static constexpr std::array<int, 4> opposite{2, 3, 0, 1};

    virtual void OnFirstEnterRoom();
    virtual void OnRoomEnable();
    virtual void OnRoomDisable();

    glm::vec3 CenterPos() const;
    static void IniteRoomStaticElement(OmbrelRoom* room, OmbrelDungeonGeneration* generation);
    // Into the neighbour behind the side; false (nothing moves) when there is none.
    bool MoveToNext(int nextIndex, const std::function<void(OmbrelRoom*)>& callBack);
    glm::vec3 GetRoomRandomPos(int seed) const;
    void SwitchAllDoorsState(bool doorState);

    // "VolumMap/" + stem + the map's value up, right, down and left of the cell.
    static std::string RoomTemplatePath(const std::string& stem, glm::ivec2 cell, const OmbrelMapData& map);
    // The text form of a cell: "(x, y)".
    static std::string CellText(glm::ivec2 cell);

    // Room assignment.
    static std::vector<std::shared_ptr<OmbrelRoom>> IniteOmbrelRoom(OmbrelMapData& mapData,
                                                                     OmbrelDungeonGeneration* generation,
                                                                     eng::Ref<OmbrelRoom>& rootRoom);
    static std::shared_ptr<OmbrelRoom> IniteStartRoom(OmbrelMapData& mapData, OmbrelDungeonGeneration* generation,
                                                      const OmbrelMapData& oldMap);
    static std::shared_ptr<OmbrelRoom> CreateInstance(OmbrelRoomType kind, glm::ivec2 cell,
                                                      OmbrelDungeonGeneration* generation, const OmbrelMapData& map);
    static bool IfEndRoom(glm::ivec2 cell, const OmbrelMapData& map) { return IfEndRoom(cell.x, cell.y, map); }
    static bool IfEndRoom(int x, int y, const OmbrelMapData& map);
    // Beware: by coordinates this answers the cell's value (0 outside the grid), by cell it
    // answers whether that value is 1 (IfEntityPos), which the start room's 3 is not.
    static int IfEntity(int x, int y, const OmbrelMapData& map);
    static bool IfEntity(glm::ivec2 cell, const OmbrelMapData& map) { return IfEntityPos(cell.x, cell.y, map); }
    static bool IfEntityPos(int x, int y, const OmbrelMapData& map);
    static bool CheckPosLegal(glm::ivec2 cell, const OmbrelMapData& map) { return CheckPosLegal(cell.x, cell.y, map); }
    static bool CheckPosLegal(int x, int y, const OmbrelMapData& map);

protected:
    // Parents a placed element to the room and joins it to the room's bus.
    void AttachElement(GameElementBase* element);
    // Makes an element of the type and stands it off the centre along the centre's axes
    // (turned -90 degrees about up when asked); then attaches it.
    void PlaceNearCenter(GameElementType type, float forward, float right, bool turned);
    // Makes an element of the type, parents it keeping its local frame and puts it at the spot
    // drawn when it is made, moved on the room's floor as little as it takes to keep its body
    // off walls and props and clear of the elements drawn before it (its height kept: it lands
    // when shown); then attaches it.
    void PlaceAtLocalSpot(GameElementType type, std::function<glm::vec3()> spot);

private:
    void KeepApart(eng::Object& go);
    // The elements placed at drawn spots so far.
    std::vector<eng::Ref<eng::Object>> m_drawnElements;
};

// A reward room without fights.
class OmbrelRoom_Normal : public OmbrelRoom {
public:
    using OmbrelRoom::OmbrelRoom;
    void OnFirstEnterRoom() override;
    void IniteReward();
    void IniteTurret();
    void IniteHealPool();
    void IniteMagicCoreStore();

private:
    glm::vec3 RandomLocalSpot() const;
};

// The start room: a store and a heal pool.
class OmbrelRoom_Start : public OmbrelRoom {
public:
    using OmbrelRoom::OmbrelRoom;
    void OnFirstEnterRoom() override;
    void IniteWeaponStore();
    void IniteMagicCoreStore();
    void IniteHealPool();
    void IniteWeaponWheelDisc();
};

// A room of monster waves; its doors stay closed until the last wave falls.
class OmbrelRoom_NormalFight : public OmbrelRoom {
public:
    using OmbrelRoom::OmbrelRoom;
    int currentWaveMonsterCount = 0;
    int currentWaveDeadMonsterCount = 0;
    int currentWaveIndex = 0;
    int currentWaveID = 0;
    int waveCount = 0;

    void OnFirstEnterRoom() override;
    void InitializeWaveMonster();
    void AddMonster(glm::vec3 position, const std::shared_ptr<AvatarConfig>& monster);
    void AddMonster(const std::shared_ptr<AvatarConfig>& monster, glm::vec3 position) { (void)monster; (void)position; }
    void OMonsterDead(EventInfos& objs);
    void OpenReward();
    void FightRoomOver();

protected:
    virtual const std::vector<int>& WaveGroup() const;

private:
    // Makes the wave's monster at its place and counts it into the wave.
    void CreateMonster(glm::vec3 position, const std::shared_ptr<AvatarConfig>& monster);
};

// The boss room: the fight room with the floor's boss waves.
class OmbrelRoom_BossFight : public OmbrelRoom_NormalFight {
public:
    using OmbrelRoom_NormalFight::OmbrelRoom_NormalFight;

protected:
    const std::vector<int>& WaveGroup() const override;
};
