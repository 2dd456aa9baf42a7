#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

class Collider;
class Object;
class RigidBody;

// The nearest hit of a ray.
struct RayHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr; // the collider's body, if any
    Object* object = nullptr;       // the collider's object
};

// World-wide physics settings and queries. Objects have layers 0-31; two colliders touch only
// when the layer matrix lets their layers collide, and queries take a mask of layers.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);

    static bool layersCollide(int a, int b);
    // Both ways; layers outside 0-31 are ignored.
    static void setLayersCollide(int a, int b, bool collide);

    // The nearest collider hit by the ray within maxDistance whose object's layer is in the
    // mask. Convex colliders that contain the origin are not hit; triggers only when asked.
    // Transform changes since the last step are taken into account.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
                        uint32_t layerMask = AllLayers, bool hitTriggers = false);

    // The part of the motion that the body's shape can travel before it meets still, solid
    // geometry its layer collides with; surfaces the motion leaves do not stop it.
    static glm::vec3 travelUntilStill(RigidBody& body, const glm::vec3& motion);

    // Back to the defaults (gravity, layer matrix) and no pending contacts (Engine::reset).
    static void reset();
    // Makes the world, which steps after every fixed step (Engine::start; also on first use).
    static void install();
};

} // namespace eng
