#pragma once
#include "engine/object/Ref.h"
#include "progression/reward/RewardType.h"
#include "run/room/RougeRoomElement.h"

namespace eng {
class MeshRenderer;
class Object;
} // namespace eng

// A door of a room. Door 0 is the entrance; an exit shows on its sign the kind of the room
// behind it, lights up when the room opens its doors, and tells the room once which kind the
// player chose by walking through it.
//
// Template fields: "nextRoomType", "m_MeshRenderer" (path of the sign node below the door).
// A boss-room exit may hold a child "DoorEffect" that marks the open portal.
class RougeRoomElement_Pass : public RougeRoomElement {
public:
    RougeLikeRoomType nextRoomType = RougeLikeRoomType::battleRoom;
    RewardType m_RewardType = RewardType::hp_reward;
    eng::Ref<eng::MeshRenderer> m_MeshRenderer;
    // "Is the entrance": the door the player came in by (entry 0 of the room's alleywayList).
    bool ifRuKou = false;
    bool ifPassEnable = false;
    eng::Ref<eng::Object> doorEffectWhenDisable;
    eng::Ref<eng::Object> doorEffectWhenEnable;

    // The door's room is the map's boss room and the door is an exit.
    bool ifBossExitDoor() const;
    // The door's room is the map's first room and the door is its entrance.
    bool ifFirsetEnterDoor() const;

    void InitializeRoomElement() override;
    // The room opened its doors.
    void PassRoom(EventInfos& infos);
    void SwitchDoorState();
    void SwitchBossRoomExitEffect(bool state);
    void ResetDoorState();
    // An avatar walked in: the player's avatar passes an open exit once.
    void TryPass(eng::Object* other);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;
    void onTriggerEnter(const eng::Contact& contact) override;

private:
    eng::Object* MakeEffect(size_t index);
};
