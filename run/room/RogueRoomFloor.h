#pragma once
#include "core/event/IEventGroup.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "run/room/RougeLikeRoomEvent.h"

#include <map>
#include <string>
#include <vector>

class RougeLikeRoom;

enum class RogueRoomFloorEvent { resetPlayerPosition = 0, roomInfoChanged = 1, roomFloorOver = 2 };

// An older floor model that the run does not enter: it makes rooms of a kind from its room
// templates, counts the finished ones and hands over to the next floor.
class RogueRoomFloor : public eng::Component {
public:
    int roomLevel = 1;
    int roomTotalCount = 3;
    eng::Ref<RougeLikeRoom> firstRoom;
    // Room templates (scene template names); each is made once at IniteRoomData to read its kind.
    std::vector<std::string> roomDatabase;
    eng::Ref<RogueRoomFloor> nextRoomFloor;
    eng::Ref<RogueRoomFloor> previousRoomFloor;
    IEventGroup<RogueRoomFloorEvent> m_eventGroup;
    int currentRoomIndex = 0;
    std::map<RougeLikeRoomType, std::vector<std::string>> roomDic;
    // Rooms made on this floor, the current last.
    std::vector<eng::Ref<RougeLikeRoom>> runtimeRoomList;

    void IniteFloor();
    void IniteRoomData();
    // A copy of a room of that kind below the floor (never the list's last when it holds two or
    // more); none when the floor has no room of the kind.
    RougeLikeRoom* LoadRoom(RougeLikeRoomType roomType);
    // infos[0]: the next room's kind.
    void OnRoomOver(EventInfos& infos);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void awake() override;
};
