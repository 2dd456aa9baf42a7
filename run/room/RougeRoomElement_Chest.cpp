/*
 * Turns the lid between its closed and open pose and, on opening, asks RunItemLink for a random
 * weapon just above the chest.
 */
#include "run/room/RougeRoomElement_Chest.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "run/interactive/RunItemLink.h"

ENG_REGISTER_COMPONENT(RougeRoomElement_Chest, "RougeRoomElement_Chest");

void RougeRoomElement_Chest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("openEuler", openEuler);
    if (fields.contains("subObject")) subObject = ctx.object(fields["subObject"]);
}

void RougeRoomElement_Chest::SwitchObjsState(bool state) {
    triggered = state;
    eng::Object* lid = subObject.get();
    if (!state) {
        if (lid) lid->transform().setLocalEulerAngles(glm::vec3(0.f));
        return;
    }
    if (lid) lid->transform().setLocalEulerAngles(openEuler);
    // This runs on each call with true, whether or not there is a lid; closing returned earlier,
    // so the room's initialisation drops nothing.
    RunItemLink::GetRandomWeapon(object()->transform().position() + glm::vec3(0.f, 2.f, 0.f));
}
