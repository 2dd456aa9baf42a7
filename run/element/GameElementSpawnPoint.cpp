/*
 * Keeps one element standing at a template spot while the spot is enabled. Enabling asks the asset
 * for an element, places it and switches it on; disabling marks it for removal and clears the
 * refs, so the next enable can make another. In between, the room's clear event is passed on to
 * the element.
 */
#include "run/element/GameElementSpawnPoint.h"

#include "combat/battle/BattleManager.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "run/element/GameElementBase.h"
#include "run/element/GameElementConfig.h"
#include "run/room/RougeLikeRoom.h"

ENG_REGISTER_COMPONENT(GameElementSpawnPoint, "GameElementSpawnPoint");

void GameElementSpawnPoint::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_config", m_config);
}

void GameElementSpawnPoint::onEnable() {
    // Does nothing while an element is still held, or with no battle to take one.
    if (!m_config || m_element || !BattleManager::instance.get()) return;
    if (RougeLikeRoom* room = object()->getComponentInParent<RougeLikeRoom>()) {
        // Remembered so that onDisable leaves the bus of this very room. A spot outside any room
        // still makes its element, which then hears no clear.
        m_room = room;
        room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomClear, EventCallBack(this, &GameElementSpawnPoint::OnRoomClear));
    }
    const eng::Transform& spot = object()->transform();
    const glm::vec3 position = spot.position();
    const glm::quat rotation = spot.rotation();
    m_config->GetInstance([this, position, rotation](GameElementBase* element) {
        if (!element) return;
        m_element = element;
        if (eng::Object* go = element->m_go.get()) {
            // Parented before it is placed: the world position and rotation are set afterwards, so
            // the new parent cannot shift them.
            if (BattleManager* manager = BattleManager::instance.get()) go->setParent(manager->object());
            go->transform().setPosition(position);
            go->transform().setRotation(rotation);
        }
        // Last, because an element with landWhenShown looks for the ground from its current
        // position.
        element->OnElementEnable();
    });
}

void GameElementSpawnPoint::onDisable() {
    if (RougeLikeRoom* room = m_room.get())
        room->m_eventGroup.RemoveEvent(RougeLikeRoomEvent::RoomClear, EventCallBack(this, &GameElementSpawnPoint::OnRoomClear));
    m_room = nullptr;
    // The ref may already be empty if the element went earlier, for instance at a room change.
    if (GameElementBase* element = m_element.get()) element->OnElementDestroy();
    m_element = nullptr;
}

void GameElementSpawnPoint::OnRoomClear(EventInfos&) {
    if (GameElementBase* element = m_element.get()) element->OnRoomClear();
}
