#pragma once
#include "engine/object/Ref.h"
#include "run/room/RougeRoomElement.h"

#include <glm/glm.hpp>

// A chest of a room: its lid opens and a random weapon drops when another element opens it
// (the monster trigger). The room's initialisation closes it again.
class RougeRoomElement_Chest : public RougeRoomElement {
public:
    // The lid.
    eng::Ref<eng::Object> subObject;
    // The lid's local euler angles when open.
    glm::vec3 openEuler{0.f};
    bool triggered = false;

    void InitializeRoomElement() override { SwitchObjsState(false); }
    // Open: the lid turns to openEuler and a random weapon drops 2 units above the chest.
    // Closed: the lid turns back.
    void SwitchObjsState(bool state);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
