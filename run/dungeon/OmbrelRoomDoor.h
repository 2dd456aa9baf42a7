#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <glm/glm.hpp>

class OmbrelRoom;
namespace eng {
class BoxCollider;
class Object;
}

// A door of a grid dungeon room (in the room template): solid, shown open or blocked, and
// passable one second after its room is entered; the player walking into it moves to the room
// behind it. Template fields: "doorIndex" (0 up, 1 right, 2 down, 3 left), "effectScale" (the
// scale of its pass and block effects; a door on the camera's side keeps them low).
class OmbrelRoomDoor : public eng::Component {
public:
    eng::Ref<eng::BoxCollider> m_BoxCollider;
    eng::Ref<OmbrelRoom> m_room;
    int doorIndex = 0;
    glm::vec3 doorDir{0.f, 0.f, 1.f};
    bool delayLock = true;
    eng::Ref<eng::Object> passDoorEffect;
    eng::Ref<eng::Object> blockDoorEffect;
    bool jumpEnable = true;
    glm::vec3 effectScale{1.f};

    bool passEnable() const { return jumpEnable && !delayLock; }

    void OmbrelRoomDoorInit(OmbrelRoom* room, int index, eng::BoxCollider* collider);
    void OpenDoor();
    void CloseDoor();
    void ChangeDoorState(bool state);
    eng::Task delayOpenDoor();

    // The door's side as a mini-map direction; index outside 0..3 gives none.
    static bool DirectionOf(int index, glm::vec3& dir);
    // Where the player stands after coming in through a door at p: a fifth of the way to the
    // centre.
    static glm::vec3 EntryPoint(glm::vec3 doorPos, glm::vec3 centre) { return doorPos + (centre - doorPos) * 0.2f; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void onCollisionEnter(const eng::Contact& contact) override;
    // A player already touching the door when it opens goes through too.
    void onCollisionStay(const eng::Contact& contact) override { onCollisionEnter(contact); }
    void onTriggerEnter(const eng::Contact& contact) override;

protected:
    void onEnable() override;
};
