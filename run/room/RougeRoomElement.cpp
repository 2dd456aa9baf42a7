/*
 * Reads the enable flag common to room elements and sends their events with a base class pointer,
 * whatever the derived type.
 */
#include "run/room/RougeRoomElement.h"

#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

void RougeRoomElement::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("elementEnable", elementEnable);
}

void RougeRoomElement::DispatchElementEvent(RougeRoomElementEvent e) {
    m_eventGroup.Dispatch(e, EventInfos{static_cast<RougeRoomElement*>(this)});
}
