/*
 * A door's behaviour comes from three flags: ifRuKou makes it an entrance, elementEnable puts it
 * in use and ifPassEnable opens it. InitializeRoomElement reads the room, the reward kind and the
 * first two flags, so they must be set before it runs; it builds the looks and subscribes PassRoom
 * to the room's RoomOpenDoor event. PassRoom opens the door, and a contact by the player then
 * reaches TryPass, which shuts it and reports the choice through RoomPassDoor on the same event
 * group. Disabling the component puts the door back to closed and unused.
 */
#include "run/room/RougeRoomElement_Pass.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RougeLikeRoom.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(RougeRoomElement_Pass, "RougeRoomElement_Pass");

namespace {
// A look that goes with its door (the map is destroyed) is not switched on again.
void Show(const eng::Ref<eng::Object>& o, bool on) {
    // Switching off is still allowed while the object is being destroyed, and an empty reference
    // is ignored.
    if (eng::Object* go = o.get(); go && !(on && go->destroying())) go->setActive(on);
}
} // namespace

void RougeRoomElement_Pass::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("nextRoomType", nextRoomType);
    std::string sign;
    if (f.get("m_MeshRenderer", sign)) {
        eng::Object* node = object()->findChild(sign);
        m_MeshRenderer = node ? node->getComponent<eng::MeshRenderer>() : nullptr;
        // Covers both a missing node and a node without a renderer. The door still works without
        // its sign, as later uses check the reference.
        if (!m_MeshRenderer) eng::logError("{}: door {} has no sign at {}", ctx.name, object()->name(), sign);
    }
}

bool RougeRoomElement_Pass::ifBossExitDoor() const {
    // Without a current map or a room the answer is false, and the door is handled as an ordinary
    // one.
    RoguelikeMap* map = RoguelikeMap::current.get();
    return map && m_room && map->bossRoom.get() == m_room.get() && !ifRuKou;
}

bool RougeRoomElement_Pass::ifFirsetEnterDoor() const {
    RoguelikeMap* map = RoguelikeMap::current.get();
    return map && m_room && map->firstRoom.get() == m_room.get() && ifRuKou;
}

eng::Object* RougeRoomElement_Pass::MakeEffect(size_t index) {
    RoguelikeMap* map = RoguelikeMap::current.get();
    if (!map || map->doorEffect.empty()) {
        eng::logError("门没有特效配置->{}", object()->name());
        return nullptr;
    }
    // An index past the end takes the last effect: with three entries, index 5 becomes 2. The
    // empty list is ruled out above, as size() - 1 would wrap around there.
    index = std::min(index, map->doorEffect.size() - 1);
    eng::Object* fx = ResourcesManager::instance().LoadEffectTemplateSynchronous(map->doorEffect[index]);
    if (!fx) return nullptr;
    fx->setParent(object(), false);
    return fx;
}

void RougeRoomElement_Pass::InitializeRoomElement() {
    if (auto* box = object()->getComponent<eng::BoxCollider>()) box->setTrigger(true);
    // Each look is made only while its reference is empty, so initializing again doesn't stack
    // effects. Entry 0 is the closed look and the reward kinds follow one place later, so a kind
    // with value 2 uses entry 3.
    if (!doorEffectWhenDisable) doorEffectWhenDisable = MakeEffect(0);
    if (!doorEffectWhenEnable) doorEffectWhenEnable = MakeEffect(static_cast<size_t>(static_cast<int>(m_RewardType) + 1));
    Show(doorEffectWhenDisable, false);
    Show(doorEffectWhenEnable, false);
    RoguelikeMap* map = RoguelikeMap::current.get();
    if (eng::MeshRenderer* sign = m_MeshRenderer.get()) {
        if (map)
            if (eng::Material* m = sign->material()) m->setTexture("_MainTex", map->GetDoorSprite(m_RewardType));
        const bool bossRoom = map && m_room && map->bossRoom.get() == m_room.get();
        sign->object()->setActive(elementEnable && !bossRoom);
    }
    SwitchDoorState();
    // Only a door in use listens for the opening; any other never gets ifPassEnable from the room.
    if (elementEnable && m_room)
        m_room->m_eventGroup.AddEvent(RougeLikeRoomEvent::RoomOpenDoor, EventCallBack(this, &RougeRoomElement_Pass::PassRoom));
    object()->setActive(true);
    // These two doors show neither look, whatever SwitchDoorState has just chosen.
    if (ifBossExitDoor() || ifFirsetEnterDoor()) {
        Show(doorEffectWhenDisable, false);
        Show(doorEffectWhenEnable, false);
    }
    SwitchBossRoomExitEffect(false);
}

void RougeRoomElement_Pass::SwitchDoorState() {
    // An entrance shows the closed look, except in the map's first room, where it shows none. An
    // exit in use shows one look according to ifPassEnable, and an unused exit shows neither.
    bool closed = false, open = false;
    if (ifRuKou) {
        closed = !ifFirsetEnterDoor();
    } else if (elementEnable) {
        open = ifPassEnable;
        closed = !ifPassEnable;
    }
    Show(doorEffectWhenDisable, closed);
    Show(doorEffectWhenEnable, open);
}

void RougeRoomElement_Pass::SwitchBossRoomExitEffect(bool state) {
    if (!ifBossExitDoor()) return;
    Show(doorEffectWhenDisable, false);
    Show(doorEffectWhenEnable, false);
    eng::Object* marker = nullptr;
    // Only direct children are searched, and the last one with the name wins.
    for (size_t i = 0; i < object()->childCount(); ++i)
        if (object()->child(i)->name() == "DoorEffect") marker = object()->child(i);
    if (!marker) {
        eng::logError("Boss房间出口未配置名为DoorEffect的特效，用于标识传送门可用");
        return;
    }
    marker->setActive(state);
}

void RougeRoomElement_Pass::PassRoom(EventInfos&) {
    // The flag must be set first because SwitchDoorState reads it. The boss call comes last, since
    // it hides the look just switched on and shows the portal marker in its place.
    ifPassEnable = true;
    SwitchDoorState();
    SwitchBossRoomExitEffect(true);
}

void RougeRoomElement_Pass::onTriggerEnter(const eng::Contact& contact) { TryPass(contact.object); }

void RougeRoomElement_Pass::TryPass(eng::Object* other) {
    if (!elementEnable || !ifPassEnable || !other) return;
    // The agent must sit on the touching object itself; parents are not searched.
    auto* agent = other->getComponent<KernoAgentSpace::KernoAvatarAgent>();
    if (!agent) return;
    // Only the player chooses the way on; a monster walking into an exit does nothing.
    Avatar* avatar = agent->m_avatar();
    if (!avatar || avatar != BattleTool::Instance().MainAvatar.get()) return;
    // Both flags drop before the event goes out, so another contact, even one caused by a
    // listener, is turned away at the first check.
    ifPassEnable = false;
    elementEnable = false;
    eng::Log::info(std::string("进入了->") + RewardTypeName(m_RewardType, "unknown") + "<-类型的门");
    if (RougeLikeRoom* room = m_room.get())
        room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomPassDoor, EventInfos{m_RewardType});
}

void RougeRoomElement_Pass::onDisable() { ResetDoorState(); }

void RougeRoomElement_Pass::ResetDoorState() {
    ifPassEnable = false;
    // After this PassRoom alone can't reopen the way, because TryPass also wants elementEnable.
    elementEnable = false;
    Show(doorEffectWhenEnable, false);
    Show(doorEffectWhenDisable, true);
    if (eng::MeshRenderer* sign = m_MeshRenderer.get()) sign->object()->setActive(false);
}
