#pragma once
// Engine internal: a closed-form contact between a capsule and a box for Bullet, in place of
// its general convex test, which costs several times more for every body standing on a floor.

class btCollisionDispatcher;

namespace eng {

// Makes the dispatcher use the capsule-box contact for contact points (queries keep Bullet's).
void useCapsuleBoxContacts(btCollisionDispatcher& dispatcher);

} // namespace eng
