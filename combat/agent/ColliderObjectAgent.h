#pragma once
#include "combat/agent/CColliderGameEvent.h"
#include "core/event/IEventGroup.h"
#include "engine/object/Component.h"

#include <functional>

namespace eng {
struct Contact;
}
namespace KernoAgentSpace {
class KernoAvatarAgent;
}

// Turns the trigger and collision contacts of its object with avatars into events on its own
// group: [agent] for a trigger contact, [agent, the contact (eng::Contact)] for a collision.
// Contacts with objects that carry no avatar agent are ignored. Rooms, game elements and
// physical magic balls add one at run time, refresh it and subscribe.
class ColliderObjectAgent : public eng::Component {
public:
    IEventGroup<CColliderGameEvent> m_eventGroup;

    // Removes every listener, then calls back (where the user subscribes anew).
    void RefreshAgent(const std::function<void()>& callback);
    // The avatar agent on the other party's object.
    static bool GetAvatarAgent(const eng::Contact& contact, KernoAgentSpace::KernoAvatarAgent*& agent);

    void onTriggerEnter(const eng::Contact& c) override { relay(CColliderGameEvent::TriggerEnter, c); }
    void onTriggerStay(const eng::Contact& c) override { relay(CColliderGameEvent::TriggerStay, c); }
    void onTriggerExit(const eng::Contact& c) override { relay(CColliderGameEvent::TriggerExit, c); }
    void onCollisionEnter(const eng::Contact& c) override { relay(CColliderGameEvent::CollisionEnter, c); }
    void onCollisionStay(const eng::Contact& c) override { relay(CColliderGameEvent::CollisionStay, c); }
    void onCollisionExit(const eng::Contact& c) override { relay(CColliderGameEvent::CollisionExit, c); }

private:
    void relay(CColliderGameEvent type, const eng::Contact& contact);
};
