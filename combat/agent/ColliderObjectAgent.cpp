/*
 * Filters contacts down to those with avatars and passes them to the listeners of the agent's
 * event group.
 */
#include "combat/agent/ColliderObjectAgent.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"

ENG_REGISTER_COMPONENT(ColliderObjectAgent, "ColliderObjectAgent");

void ColliderObjectAgent::RefreshAgent(const std::function<void()>& callback) {
    m_eventGroup.ClearEvent();
    if (callback) callback();
}

// On false, agent has been set to null.
bool ColliderObjectAgent::GetAvatarAgent(const eng::Contact& contact, KernoAgentSpace::KernoAvatarAgent*& agent) {
    agent = contact.object ? contact.object->getComponent<KernoAgentSpace::KernoAvatarAgent>() : nullptr;
    return agent != nullptr;
}

void ColliderObjectAgent::relay(CColliderGameEvent type, const eng::Contact& contact) {
    KernoAgentSpace::KernoAvatarAgent* agent = nullptr;
    if (!GetAvatarAgent(contact, agent)) return;
    // Relies on the enum's order, triggers before collisions: TriggerStay (2) is below
    // CollisionEnter (3) and sends the agent alone, CollisionExit (4) adds the contact.
    const bool trigger = static_cast<int>(type) < static_cast<int>(CColliderGameEvent::CollisionEnter);
    if (trigger) m_eventGroup.Dispatch(type, EventInfos{agent});
    else m_eventGroup.Dispatch(type, EventInfos{agent, contact});
}
