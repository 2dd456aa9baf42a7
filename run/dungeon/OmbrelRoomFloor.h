#pragma once
#include "core/event/IEventGroup.h"
#include "engine/object/Ref.h"
#include "engine/resource/ConfigAsset.h"
#include "run/room/RougeLikeRoomEvent.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

class OmbrelRoom;

// One floor of the grid dungeon.
struct OmbrelFloorConfig {
    int floorNameID = 0;
    // The generator's target cell count.
    int floorRoomCount = 20;
    // Share of reward rooms, 0 to 1.
    float rewardRoomFactor = 0.3f;
    // Wave group ids of the fight rooms and of the boss room.
    std::vector<int> waveConfigGroup;
    std::vector<int> waveBossConfigGroup;
};

// The grid dungeon's floors ("OmbrelRoomFloorConfig"), loaded on first use, with the floor
// number and the room the player is in.
class OmbrelRoomFloor : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "OmbrelRoomFloorConfig";
    static constexpr const char* missingMessage = "OmbrelRoomFloor: no asset \"{}\"; one default floor";

    std::vector<OmbrelFloorConfig> floorsConfig;
    // The effect played where a monster is to appear.
    std::string monsterShowUpEffect = "TeShuChuChang";
    // Where the start room's store stands from the room's centre: x along the room's forward
    // (towards the up door), y along its right.
    glm::vec2 startStoreSpot{5.f, 0.f};
    // How far a fight room's monsters appear from the player (who may have just come in by a
    // door), so that its first moments in the room are its own; 0 keeps them where they fall.
    float monsterEntryClearance = 0.f;
    IEventGroup<RougeRoomElementEvent> m_eventGroup;
    // The floor number, counting from 0.
    int currentFloor = 0;
    int currentWaveMonsterCount = 0;
    int currentWaveDeadMonsterCount = 0;
    int currentWaveIndex = 0;
    int currentWaveID = 0;
    int waveCount = 0;
    eng::Ref<OmbrelRoom> currentRoom;

    void read(const eng::Fields& f) override;

    // The asset, loaded on first use; a missing or broken asset is logged and replaced by one
    // default floor.
    static OmbrelRoomFloor& Instance();
    // Forgets the held asset and the floor number.
    static void ResetInstance();
    // floorsConfig[currentFloor mod count]; the default floor when the list is empty.
    const OmbrelFloorConfig& GetCurrentFloorConfig() const;
};
