#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Collider;
class Object;
class RigidBody;

// One point of a collision: where it is, the normal from the other collider toward this one,
// and the separation (negative while the two overlap).
struct ContactPoint {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float separation = 0.f;
};

// A trigger or collision contact as one party sees it, handed to the contact calls of its
// components after the fixed step. Valid during the call only. The other party's pointers are
// null when it no longer exists (an exit after the other was destroyed).
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;     // the other party
    Object* object = nullptr;         // the other party's object
    RigidBody* rigidBody = nullptr;   // the other party's body, if it has one
    std::vector<ContactPoint> points; // collisions: this step's points; empty for triggers and exits
    glm::vec3 normal{0.f};            // mean of the points' normals (zero without points)
    glm::vec3 relativeVelocity{0.f};  // this party's body velocity minus the other's, as the step began
    bool trigger = false;
};

} // namespace eng
