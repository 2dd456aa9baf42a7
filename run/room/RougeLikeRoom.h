#pragma once
#include "core/event/IEventGroup.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "progression/reward/RewardType.h"
#include "run/room/RougeLikeRoomEvent.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

class GameElement_TreasureBox;
class RougeRoomElement;
class RougeRoomElement_Pass;

// One room of a map template. Its elements talk through its event group: a fight reports the
// room cleared, the room puts down a treasure box, and opening the box opens the doors and pays
// the room's reward by kind; a door reports that the player walked through it, and the room asks
// the map for the next one. A room object is used again each time the map draws it.
//
// Template fields: "m_type", "cameraEularangleRange" [min, max] (radians), "cameraFraming"
// [height, distance] of the follow camera in metres while the room is in play (the camera's own
// when absent), "alleywayList" (paths of the door nodes below the room, entrance candidates
// first as the designer likes).
class RougeLikeRoom : public eng::Component {
public:
    glm::vec3 beginPosition{0.f};
    // The entrance's yaw in degrees.
    float beginPosYAngle = 0.f;
    RewardType m_rewardType = RewardType::buffReward01;
    RougeLikeRoomType m_type = RougeLikeRoomType::battleRoom;
    // The kinds the exits offer; set by the map before IniteRoom.
    std::vector<RewardType> nextRewardTypeList;
    glm::vec2 cameraEularangleRange{-1.57f, 1.57f};
    // Zero: the camera's own height and distance.
    glm::vec2 cameraFraming{0.f};
    // The doors; after IniteRoom entry 0 is the entrance.
    std::vector<eng::Ref<RougeRoomElement_Pass>> alleywayList;
    IEventGroup<RougeLikeRoomEvent> m_eventGroup;
    std::vector<eng::Ref<RougeRoomElement>> m_element;

    // Makes this the room in play (a task of the map): doors, entrance, player, elements; a
    // frame later the camera, the health box of a health room, open doors for health and store
    // rooms, then callback, the room shown and OnRoomEnable.
    eng::Task IniteRoom(std::function<void()> callback);
    // Hides the room and dispatches OnRoomDisable.
    void CloseRoom();

    void OnPassTheDoor(EventInfos& infos);
    void OnRoomClear(EventInfos& infos);
    // The cleared room's box was opened: its sound, then 0.5 s of battle time later the doors
    // open and the reward of the room's kind is paid.
    void OpenRoomReward(GameElement_TreasureBox* box);
    // Puts down the "reward" box at the free floor spot the player can reach nearest to
    // position, clear of the doorways and of the player; it goes when the room closes.
    void AddRoomTreasureBox(std::function<void(GameElement_TreasureBox*)> openCallBack, glm::vec3 position);
    // The health box of a health room (moved off the room's centre once the room stands, when
    // something stands there).
    void AddRoomElement();
    // Where a box may stand: the free floor spot the player can reach nearest to position, at
    // least BoxClearance from obstacles, DoorwayClearance from every door, and far enough from
    // the player that the box's body (its colliders as it stands) keeps out of the player's.
    glm::vec3 BoxSpot(glm::vec3 position, const eng::Object& box) const;
    static constexpr float BoxClearance = 1.f;
    static constexpr float DoorwayClearance = 2.5f;
    void AddResourcesReward(GameElement_TreasureBox* box);
    void AfterGetHpResources(GameElement_TreasureBox* box);

    // Soul stones of a resource room: x up to y - 1 (x when y <= x).
    static int DrawSoulStones(glm::ivec2 range);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    // A room left (closed, or gone with its map) gives the camera back its own framing.
    void onDisable() override;

private:
    void PayReward();
    // Binds the box's enable/disable to the room's events.
    void BindBox(GameElement_TreasureBox* box);

    eng::Ref<GameElement_TreasureBox> m_hpBox;
    // This room set the camera's framing.
    bool m_framed = false;
};
