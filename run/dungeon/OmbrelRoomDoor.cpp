/*
 * Runs one side door of a grid room: it waits, shows whether it can be passed, and sends the
 * player who touches it into the neighbouring room. Two flags decide passage: jumpEnable says the
 * door may open at all, delayLock holds it during the wait, and passEnable needs the first set and
 * the second clear. Enabling the door starts the wait, OpenDoor and CloseDoor override it, and a
 * passing touch hands the room a callback that finishes the move on the far side.
 */
#include "run/dungeon/OmbrelRoomDoor.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/dungeon/OmbrelRoom.h"

ENG_REGISTER_COMPONENT(OmbrelRoomDoor, "OmbrelRoomDoor");

void OmbrelRoomDoor::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("doorIndex", doorIndex);
    // Written as a negated "above zero" test so that a NaN component is refused too; one bad
    // component resets all three.
    if (f.get("effectScale", effectScale) && !(effectScale.x > 0.f && effectScale.y > 0.f && effectScale.z > 0.f)) {
        eng::logError("{}: effectScale must be above zero; the effects keep their size", ctx.name);
        effectScale = glm::vec3(1.f);
    }
}

bool OmbrelRoomDoor::DirectionOf(int index, glm::vec3& dir) {
    switch (index) {
    case 0: dir = {0.f, 1.f, 0.f}; return true;
    case 1: dir = {1.f, 0.f, 0.f}; return true;
    case 2: dir = {0.f, -1.f, 0.f}; return true;
    case 3: dir = {-1.f, 0.f, 0.f}; return true;
    default: return false;
    }
}

void OmbrelRoomDoor::OmbrelRoomDoorInit(OmbrelRoom* room, int index, eng::BoxCollider* collider) {
    m_BoxCollider = collider;
    m_room = room;
    doorIndex = index;
    if (collider) {
        collider->setTrigger(false);
        collider->setEnabled(true);
    }
    jumpEnable = true;
    DirectionOf(index, doorDir);
    // Normally shows nothing as open yet: delayLock starts true, so passage waits for
    // delayOpenDoor. Effects not made yet are skipped.
    ChangeDoorState(jumpEnable && !delayLock);
}

void OmbrelRoomDoor::ChangeDoorState(bool state) {
    if (eng::Object* e = passDoorEffect.get()) e->setActive(state);
    if (eng::Object* e = blockDoorEffect.get()) e->setActive(!state);
}

void OmbrelRoomDoor::OpenDoor() {
    jumpEnable = true;
    // Ends the wait early: the door is passable at once, and a wait still running later just sets
    // the same state again.
    delayLock = false;
    ChangeDoorState(true);
}

void OmbrelRoomDoor::CloseDoor() {
    delayLock = false;
    jumpEnable = false;
    ChangeDoorState(false);
}

void OmbrelRoomDoor::onEnable() {
    delayLock = true;
    // A door closed by CloseDoor starts no wait when enabled again; it stays locked until
    // OpenDoor.
    if (jumpEnable) tasks().start(delayOpenDoor());
}

eng::Task OmbrelRoomDoor::delayOpenDoor() {
    auto effect = [this](const char* name, bool active) -> eng::Object* {
        eng::Object* go = ResourcesManager::instance().LoadEffectTemplateSynchronous(name);
        if (!go) return nullptr;
        // Kept off while it is scaled and attached, so it first shows at the door and in its final
        // size.
        go->setActive(false);
        go->transform().setLocalScale(effectScale);
        go->setParent(object(), false);
        go->transform().setLocalPosition(glm::vec3(0.f));
        go->setActive(active);
        return go;
    };
    // The refs are tested first, so enabling the door again reuses the effects instead of stacking
    // new ones.
    if (!passDoorEffect) passDoorEffect = effect("OmbrelRoomDoorPassEffect", false);
    if (!blockDoorEffect) blockDoorEffect = effect("OmbrelRoomDoorBlockEffect", true);
    co_await eng::seconds(1.0);
    delayLock = false;
    // Reads jumpEnable after the wait, so a CloseDoor during that second still leaves the door
    // shown blocked.
    ChangeDoorState(jumpEnable);
}

void OmbrelRoomDoor::onCollisionEnter(const eng::Contact& contact) {
    if (!passEnable()) return;
    eng::Object* other = contact.object;
    auto* agent = other ? other->getComponentInParent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    Avatar* avatar = agent ? agent->m_avatar() : nullptr;
    if (!avatar || !avatar->ifPlayer()) return;
    eng::logInfo("OmbrelRoomDoor->OnCollisionEnter->{}", doorIndex);
    OmbrelRoom* room = m_room.get();
    if (!room) return;
    // Copied so that the callback captures values and not this door, which it then does not need
    // to outlive the move.
    const int index = doorIndex;
    const glm::vec3 dir = doorDir;
    room->MoveToNext(index, [index, dir](OmbrelRoom* next) {
        OmbrelDungeonGeneration* g = next->m_generation.get();
        if (g)
            if (eng::Object* env = g->ombrelRoomEnviroment.get()) env->setActive(false);
        if (g) g->OnRoomMoveNext(next, dir);
        // The facing door is two steps round the four sides: leaving by 1 (right) enters by (1 +
        // 2) % 4 = 3 (left).
        OmbrelRoomDoor* entry = next->m_roomDoors[static_cast<size_t>((index + 2) % 4)].get();
        const glm::vec3 p = entry ? entry->transform().position() : next->CenterPos();
        // With a door at x = 10 and the centre at x = 0 the player stands at x = 8. Without an
        // entry door p is the centre, and so is the result.
        if (Avatar* player = BattleTool::Instance().MainAvatar.get()) player->setPosition(EntryPoint(p, next->CenterPos()));
    });
}

void OmbrelRoomDoor::onTriggerEnter(const eng::Contact&) { eng::logInfo("OmbrelRoomDoor->OnTriggerEnter->{}", doorIndex); }
