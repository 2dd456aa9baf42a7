/*
 * Shows the map picker of the enclosing room when the player's avatar walks in, loading a new
 * picker first if the room no longer has one.
 */
#include "run/room/MapPickerStone.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/battle/BattleTool.h"
#include "core/resource/ResourcesManager.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "run/room/RoguelikePlayerRoom.h"

ENG_REGISTER_COMPONENT(MapPickerStone, "MapPickerStone");

void MapPickerStone::onTriggerEnter(const eng::Contact& contact) {
    auto* agent = contact.object ? contact.object->getComponentInParent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    // The agent's avatar is tested for null first; otherwise an agent without one would equal a
    // missing MainAvatar and pass as the player.
    if (!agent || !agent->m_avatar() || agent->m_avatar() != BattleTool::Instance().MainAvatar.get()) return;
    RoguelikePlayerRoom* room = object()->getComponentInParent<RoguelikePlayerRoom>();
    if (!room) return;
    if (!room->mapPicker) {
        // The room's own picker is gone (a room leaves it behind when it is switched off).
        eng::Object* picker = ResourcesManager::instance().LoadUITemplateSynchronous(PickerTemplate);
        if (!picker) return;
        picker->setParent(room->object(), false);
        // Stored in the room so that the next entry reuses this picker instead of loading another.
        room->mapPicker = picker;
    }
    room->mapPicker->setActive(true);
}
