#pragma once
#include "core/event/IEventGroup.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "run/room/RougeLikeRoomEvent.h"

class RougeLikeRoom;

// A part of a room that the room finds when it is initialised: doors, monster groups, the boss
// fight, pick-up spots. The room sets m_room and then calls InitializeRoomElement.
class RougeRoomElement : public eng::Component {
public:
    RougeRoomElement() = default;

    eng::Ref<RougeLikeRoom> m_room;
    // Takes part in the room (a door: it is a usable exit).
    bool elementEnable = false;
    IEventGroup<RougeRoomElementEvent> m_eventGroup;

    virtual void InitializeRoomElement() {}

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    // The element as the single info of its own events.
    void DispatchElementEvent(RougeRoomElementEvent e);
};
