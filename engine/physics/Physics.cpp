/*
 * Forwards each call to the single PhysicsWorld, so callers need neither its header nor Bullet's.
 * The world is made by the first call that reaches it, whichever that is.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

glm::vec3 Physics::gravity() { return PhysicsWorld::get().gravity(); }
void Physics::setGravity(const glm::vec3& g) { PhysicsWorld::get().setGravity(g); }
bool Physics::layersCollide(int a, int b) { return PhysicsWorld::get().layersCollide(a, b); }
void Physics::setLayersCollide(int a, int b, bool collide) { PhysicsWorld::get().setLayersCollide(a, b, collide); }

glm::vec3 Physics::travelUntilStill(RigidBody& body, const glm::vec3& motion) {
    return PhysicsWorld::get().travelUntilStill(body, motion);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
                      uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

void Physics::reset() { PhysicsWorld::get().reset(); }
// The returned reference is dropped on purpose: the call matters for making the world and adding
// it to the engine's systems. Repeating it does no more.
void Physics::install() { PhysicsWorld::get(); }

} // namespace eng
