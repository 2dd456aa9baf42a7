#pragma once
#include "engine/app/Engine.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btRigidBody;
class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class Component;
class Joint;
class RigidBody;
class Object;

// The Bullet world behind the physics components (engine internal; game code uses the
// components and Physics). Each fixed step it takes transform changes into the world, steps
// once by the fixed step, writes moving bodies back into their transforms and delivers the
// contacts that began, lasted or ended to the components of the objects involved. While a
// frame is drawn, moving bodies show a pose between the last two steps; game code always reads
// the simulated pose.
class PhysicsWorld final : public EngineSystem {
public:
    // Made and installed on first use; it lives for the rest of the process.
    static PhysicsWorld& get();

    int order() const override { return -100; }
    void afterFixedStep() override;
    void render() override;
    void endFrame() override;

    void add(Collider* c);
    void remove(Collider* c);
    void destroyed(Collider* c);
    void add(RigidBody* b);
    void remove(RigidBody* b);
    void add(Joint* j);
    void remove(Joint* j);
    // Something about the collider changed (shape, trigger flag, centre).
    void colliderChanged(Collider* c);
    // Kinematic switch.
    void bodyModeChanged(RigidBody* b);
    void jointChanged(Joint* j);

    glm::vec3 gravity() const { return m_gravity; }
    void setGravity(const glm::vec3& g);
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
                 uint32_t layerMask, bool hitTriggers);
    void reset();

    // Filtering of candidate pairs (Bullet's broadphase callback).
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // Still, solid geometry that a moving object's layer collides with (walls, floors).
    bool stillSolid(const btCollisionObject* mover, const btCollisionObject* o) const;
    // The part of the motion the body's shape travels before it meets still, solid geometry
    // (all of it for bodies that are not one convex shape).
    glm::vec3 travelUntilStill(RigidBody& body, const glm::vec3& motion);
    // The collider of a Bullet object (child index for bodies), or null.
    static Collider* colliderOf(const btCollisionObject* o, int child);

private:
    PhysicsWorld();
    ~PhysicsWorld() override;

    struct PairKey {
        uint64_t a, b;
        bool trigger;
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ (k.b + (k.trigger ? 1 : 0)));
        }
    };
    // Colliders leave the pairs and events when they leave the world or are destroyed, so the
    // pointers here are always alive.
    struct Pair {
        Collider* a = nullptr; // lower id; points are seen from a
        Collider* b = nullptr;
        bool trigger = false;
        uint64_t enteredStep = 0, seenStep = 0;
        std::vector<ContactPoint> points;
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Collider* self;  // null when it left the world since
        Collider* other; // null when it was destroyed since
        Phase phase;
        bool trigger;
        bool flip; // points are seen from the other party
        uint32_t pointsBegin, pointsCount;
    };

    void detectChanges();
    void flush();
    void syncPoses(bool forStep);
    void writeBack();
    void separateCrowd();
    void collectPairs();
    void deliver();
    void dispatch(size_t index);
    static glm::vec3 stepVelocity(const RigidBody* b);

    RigidBody* findOwner(Collider* c) const;
    void resolveOwners();
    void unplace(Collider* c);
    void place(Collider* c);
    void rebuildShape(Collider* c);
    void buildBody(RigidBody* b);
    void wakeAround(btCollisionObject* o);
    void takeOut(RigidBody* b);
    void putIn(RigidBody* b);
    void unlink(Joint* j);
    static RigidBody* ownBody(const Joint* j);
    void captureFrames(Joint* j);
    void link(Joint* j);
    void dropPairs(Collider* c);
    // The collider is being destroyed: no event may point at it.
    void forget(Collider* c);
    void sortBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<Collider*> m_colliders;
    std::vector<RigidBody*> m_bodies; // parents before children when m_bodiesSorted
    std::vector<Joint*> m_joints;
    bool m_ownersDirty = false;
    bool m_bodiesSorted = true;
    uint64_t m_nextId = 1;

    glm::vec3 m_gravity{0.f, -9.81f, 0.f};
    uint32_t m_layerMatrix[32];

    std::unordered_map<PairKey, Pair, PairHash> m_pairs;
    uint64_t m_step = 0;
    std::vector<Event> m_events;
    std::vector<ContactPoint> m_eventPoints;
    std::vector<Pair*> m_seen; // pairs touching in this step, in the order found
    struct CrowdMember {
        btRigidBody* rb;
        float x, z, radius, invMass;
        glm::vec3 lo, hi; // bounds before the push
        bool moved;
        int layer;
    };
    std::vector<CrowdMember> m_crowd;
    // Still, solid geometry near the crowd that its pushes are swept against.
    struct Obstacle {
        btCollisionObject* object;
        int layer;
    };
    std::vector<Obstacle> m_obstacles;
    void sweepPushes();
    // Members pushed since the step whose broadphase bounds are not yet updated: the next step
    // updates every moving body's bounds anyway, so only a query in between needs them.
    std::vector<btRigidBody*> m_staleBounds;
    void refreshPushedBounds();
    Contact m_contact;
    bool m_delivering = false;
    bool m_drawn = false; // interpolated poses are in the transforms
};

} // namespace eng
