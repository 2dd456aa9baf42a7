/*
 * Mirrors the engine's colliders, bodies and joints in a Bullet world and carries the results
 * back. Changes take things out of Bullet or set dirty flags, and flush() later places colliders,
 * builds bodies and links joints, in that order. A fixed step runs detectChanges, flush,
 * syncPoses, the Bullet step, separateCrowd, writeBack, collectPairs and deliver; ray and sweep
 * queries run the first three as well. render() swaps in interpolated poses and endFrame() puts
 * the stepped ones back. The written pose and version kept on a body tell the world's own
 * transform writes from those of game code.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {
namespace {
// The user index of a Bullet object says what its user pointer is: a Collider or a RigidBody. Code
// here checks it before casting, as a wrong cast would read the wrong type.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// Bullet keeps contact points a little beyond touching; closer than this counts as a contact.
constexpr float kContactOffset = 0.01f;
// Further points of the same pair in one step are not stored or reported.
constexpr size_t kMaxPointsPerPair = 16;
constexpr float kMaxRayLength = 1e5f;
constexpr int kSolverIterations = 6;
// Bounds of a sweep are widened by this much: a convex cast reports shapes that come within a
// millimetre, a little beyond where their bounds meet.
constexpr float kSweepSlack = 0.01f;

// Layers outside 0-31 count as layer 0, so 40 becomes 0. The result can index the layer matrix and
// be used as a shift.
int validLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// Bullet asks this when the bounds of two objects begin to overlap, and keeps the answer with the
// pair. A change of layer or mode therefore has to take the object out and put it in again.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->pairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld* world;
};

// The pose of a collider's own frame: its centre in the world, the object's rotation.
btTransform colliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center()), t.rotation());
}

// Bullet keeps a body's origin at its centre of mass, so the pose is shifted by it. An unrotated
// object at (2,0,0) with com (0,1,0) gives (2,1,0); writeBack subtracts the same offset.
btTransform bodyFrame(const Transform& t, const glm::vec3& com) {
    glm::quat q = t.rotation();
    return toBt(t.position() + q * com, q);
}

// Rotation taking the unit vector from onto to (any turn for opposite vectors).
glm::quat turnBetween(const glm::vec3& from, const glm::vec3& to) {
    float d = glm::dot(from, to);
    if (d > 0.99999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    // Opposite vectors have no single shortest turn. A side vector that is not parallel to from
    // gives a perpendicular axis for a half turn: for (1,0,0) the side is (0,1,0) and the axis
    // (0,0,1).
    if (d < -0.99999f) {
        glm::vec3 side = std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        return glm::angleAxis(glm::pi<float>(), safeNormalize(glm::cross(from, side)));
    }
    return glm::rotation(from, to);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask = Physics::AllLayers;
    bool triggers = false;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyTag) return true; // its colliders are tested per hit
        if (o->getUserIndex() != kColliderTag) return false;
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        if (c->isTrigger() && !triggers) return false;
        return (mask & Physics::layerBit(validLayer(c->object()->layer()))) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = -1;
        // For a compound, Bullet reports the child's index as the triangle index, with shape part
        // -1. A mesh reports a real part and triangle, which must not be taken for a child.
        if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) child = r.m_localShapeInfo->m_triangleIndex;
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction tells Bullet to go on as if this hit had not happened,
        // so something behind it can still be found.
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // Members of a body may sit on objects of different layers. needsCollision let the whole
        // body through, so the mask is applied here to the collider that was hit.
        if (!(mask & Physics::layerBit(validLayer(c->object()->layer())))) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Still, solid geometry met by a motion; surfaces the motion leaves or slides along do not stop it.
struct WallSweep : btCollisionWorld::ClosestConvexResultCallback {
    WallSweep(const btCollisionObject* self, const PhysicsWorld* world, const btVector3& motion)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), motion), self(self), world(world), motion(motion) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world->stillSolid(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The normal points from the hit surface toward the shape. For motion (1,0,0), a floor
        // normal (0,1,0) gives 0, above the limit of -0.1, and is ignored; a wall normal (-1,0,0)
        // gives -1 and counts. Faces turned less than about 6 degrees against the motion are
        // ignored too.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The ground the shape slides on does not stop it: only faces turned against the motion.
        if (n.dot(motion) > btScalar(-0.1) * n.length() * motion.length()) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    // The share of the motion to travel: up to a small gap before the first hit.
    btScalar keep(btScalar length) const {
        // The gap of 0.01 is a length, so it is divided by the length of the motion. A hit at 0.5
        // of a 0.2 motion keeps 0.5 - 0.05 = 0.45. Hits nearer than the gap give 0, and length
        // must not be zero.
        return hasHit() ? std::max(btScalar(0), m_closestHitFraction - btScalar(0.01) / length) : btScalar(1);
    }
    const btCollisionObject* self;
    const PhysicsWorld* world;
    btVector3 motion;
};

// Wakes the moving bodies whose bounds overlap the given ones.
struct WakeCallback : btBroadphaseAabbCallback {
    // Returns true in each case so that the search goes on to the remaining proxies.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyTag && !o->isStaticOrKinematicObject() && !o->isActive()) o->activate();
        return true;
    }
};

// A box whose top face lies under the whole of a horizontal sweep's core (the core segment at
// its start and end, `core`, over the face and at least 1 cm above it) meets the capsule only
// along the face's upward normal, which never stops a horizontal motion: it needs no sweep.
bool underTheSweep(const btCollisionObject& o, const btVector3 (&core)[4]) {
    if (o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btTransform& w = o.getWorldTransform();
    // Column 1 is the box's own y axis in the world. The box may be turned about the vertical, but
    // a tilted or upside-down one gets the full sweep.
    if (!(w.getBasis().getColumn(1).y() > btScalar(0.9999))) return false;
    const btVector3& e = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithoutMargin();
    // The four points are the corners of the area the core passes over. The space above the face
    // is convex, so when the corners lie in it, everything between them does too.
    for (const btVector3& p : core) {
        const btVector3 local = w.invXform(p);
        if (!(std::abs(local.x()) <= e.x() && std::abs(local.z()) <= e.z() && local.y() >= e.y() + btScalar(0.01)))
            return false;
    }
    return true;
}

// Counts the ancestors: 0 for an object without a parent, 1 for its children.
int depthOf(const Object* o) {
    int d = 0;
    for (const Object* p = o->parent(); p; p = p->parent()) ++d;
    return d;
}
} // namespace

// ---- set-up ----

PhysicsWorld& PhysicsWorld::get() {
    // Never destroyed: components leave the world while the scene's statics are torn down.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        // As one of the engine's systems the world gets its calls after each fixed step and around
        // drawing.
        Engine::addSystem(w);
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // The dispatcher, the broadphase, the solver and the world are built in this order because
    // later ones take plain pointers to earlier ones.
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    useCapsuleBoxContacts(*m_dispatcher);
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                         m_config.get());
    m_filter = std::make_unique<PairFilter>(this);
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // Bullet then refreshes the bounds of active objects alone in a step. Code here that moves a
    // static or sleeping object has to call updateSingleAabb itself.
    m_world->setForceUpdateAllAabbs(false);
    m_world->setGravity(toBt(m_gravity));
    // Bodies here are characters, props and balls, not stacks: fewer passes of the solver hold
    // them as well.
    m_world->getSolverInfo().m_numIterations = kSolverIterations;
    // A set bit lets two layers collide; at the start every bit is set.
    std::fill(std::begin(m_layerMatrix), std::end(m_layerMatrix), ~0u);
}

PhysicsWorld::~PhysicsWorld() {
    Engine::removeSystem(this);
    // The Bullet world goes first, while the solver, broadphase, dispatcher and filter it points
    // at still exist.
    m_world.reset();
}

void PhysicsWorld::reset() {
    setGravity(glm::vec3(0.f, -9.81f, 0.f));
    std::fill(std::begin(m_layerMatrix), std::end(m_layerMatrix), ~0u);
    // During delivery, dispatch reads these lists by index, so emptying them would pull the
    // current event away. deliver() empties them itself when it is done.
    if (!m_delivering) {
        m_events.clear();
        m_eventPoints.clear();
    }
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    if (!usable(g)) {
        logWarning("physics: gravity ({}, {}, {}) is not usable; kept", g.x, g.y, g.z);
        return;
    }
    m_gravity = g;
    m_world->setGravity(toBt(g));
    for (RigidBody* b : m_bodies)
        if (b->m_rb && !b->m_kinematic) b->m_rb->activate();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Unlike setLayersCollide, a query with a layer out of range is not ignored but answered for
    // layer 0.
    a = validLayer(a);
    b = validLayer(b);
    return (m_layerMatrix[a] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Stopping here when nothing changes spares taking everything out of the world and putting it
    // back.
    if (layersCollide(a, b) == collide) return;
    // Both rows are written so that the matrix stays symmetric: for layers 2 and 5, bit 5 of row 2
    // and bit 2 of row 5. layersCollide can then read either one.
    if (collide) {
        m_layerMatrix[a] |= 1u << b;
        m_layerMatrix[b] |= 1u << a;
    } else {
        m_layerMatrix[a] &= ~(1u << b);
        m_layerMatrix[b] &= ~(1u << a);
    }
    // Candidate pairs were filtered when they were found: everything enters the world again.
    for (Collider* c : m_colliders)
        if (c->m_inBullet) unplace(c);
    // Colliders that belong to a body were not in the world by themselves. The flag makes the next
    // flush put the body in again, and its pairs are filtered anew.
    for (RigidBody* b2 : m_bodies) b2->m_modeDirty = true;
}

// ---- registration ----

RigidBody* PhysicsWorld::findOwner(Collider* c) const {
    // Walks from the collider's object upward and takes the first registered body, so the nearest
    // one owns the collider. Bodies that have left the world are passed over.
    for (Object* o = c->object(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (auto* b = dynamic_cast<RigidBody*>(o->componentAt(i)); b && b->m_registered) return b;
    return nullptr;
}

void PhysicsWorld::add(Collider* c) {
    if (c->m_registered) return;
    c->m_registered = true;
    c->m_slot = m_colliders.size();
    m_colliders.push_back(c);
    // A fresh number at each registration, so a collider that left and came back is not matched
    // with its earlier pairs. The ids also fix which side of a pair is a.
    c->m_id = m_nextId++;
    c->m_owner = findOwner(c);
    c->m_member = false;
    c->m_parentSeen = c->object()->parent();
    // Nothing enters Bullet yet; the next flush calls place(), when the object's other components
    // and transform may have settled.
    c->m_needsPlace = true;
    c->m_syncVersion = ~0ull;
}

void PhysicsWorld::remove(Collider* c) {
    if (!c->m_registered) return;
    // While the id is still valid, the pairs end and their exit is queued for the other parties.
    // Those events keep c as the other collider, since one that is merely disabled still exists.
    dropPairs(c);
    for (Event& e : m_events)
        if (e.self == c) e.self = nullptr; // no more calls for it
    unplace(c);
    // The last collider fills the gap and takes over the slot number, so removal costs the same
    // however long the list is. The order of the list is not kept.
    if (c->m_slot < m_colliders.size() && m_colliders[c->m_slot] == c) {
        m_colliders[c->m_slot] = m_colliders.back();
        m_colliders[c->m_slot]->m_slot = c->m_slot;
        m_colliders.pop_back();
    }
    c->m_registered = false;
    c->m_owner = nullptr;
}

// remove() leaves c named as the other party in queued exits. As its memory is about to go,
// forget() then clears those pointers as well.
void PhysicsWorld::destroyed(Collider* c) {
    remove(c);
    forget(c);
}

void PhysicsWorld::forget(Collider* c) {
    for (Event& e : m_events) {
        if (e.self == c) e.self = nullptr;
        if (e.other == c) e.other = nullptr;
    }
}

void PhysicsWorld::colliderChanged(Collider* c) {
    // Set even when the collider is not registered, so that the shape is rebuilt when it is next
    // placed.
    c->m_shapeDirty = true;
    if (c->m_registered) unplace(c);
}

void PhysicsWorld::add(RigidBody* b) {
    if (b->m_registered) return;
    // Has to be set before the search below, because findOwner passes over bodies that are not
    // registered.
    b->m_registered = true;
    b->m_slot = m_bodies.size();
    m_bodies.push_back(b);
    m_bodiesSorted = false;
    b->m_parentSeen = b->object()->parent();
    b->m_compoundDirty = true;
    b->m_modeDirty = true;
    b->m_interpValid = false;
    // Colliders at and below its object now move with it.
    Object* root = b->object();
    for (Collider* c : m_colliders) {
        Object* o = c->object();
        if (o != root && !o->isChildOf(root)) continue;
        RigidBody* owner = findOwner(c);
        if (owner == c->m_owner) continue;
        // The collider leaves while m_owner still names the old body, since unplace erases it from
        // that body's member list.
        unplace(c);
        c->m_owner = owner;
    }
}

void PhysicsWorld::remove(RigidBody* b) {
    if (!b->m_registered) return;
    // While interpolated poses are shown, the stepped pose has to come back here: endFrame walks
    // m_bodies, and this body is about to leave that list.
    if (m_drawn && b->m_drawnPos) b->transform().setLocalPosition(b->m_writtenPos);
    if (m_drawn && b->m_drawnRot) b->transform().setLocalRotation(b->m_writtenRot);
    b->m_drawnPos = b->m_drawnRot = false;
    takeOut(b);
    // The body as a whole is already out of Bullet, so the members need no unplace; they are
    // marked to be placed again under their next owner.
    for (Collider* c : b->m_members) {
        c->m_member = false;
        c->m_needsPlace = true;
    }
    b->m_members.clear();
    if (b->m_slot < m_bodies.size() && m_bodies[b->m_slot] == b) {
        m_bodies[b->m_slot] = m_bodies.back();
        m_bodies[b->m_slot]->m_slot = b->m_slot;
        m_bodies.pop_back();
    }
    m_bodiesSorted = false;
    b->m_registered = false;
    b->m_compoundDirty = true;
    b->m_interpValid = false;
    // The Bullet body is kept for a later return, and it is brought to rest so that it does not
    // carry on with its old speed.
    if (b->m_rb) {
        b->m_rb->setLinearVelocity(btVector3(0, 0, 0));
        b->m_rb->setAngularVelocity(btVector3(0, 0, 0));
        b->m_rb->clearForces();
    }
    // With m_registered now false, findOwner looks past this body and finds the next one above it,
    // or none.
    for (Collider* c : m_colliders) {
        if (c->m_owner != b) continue;
        unplace(c);
        c->m_owner = findOwner(c);
    }
}

void PhysicsWorld::bodyModeChanged(RigidBody* b) {
    if (!b->m_registered) return;
    b->m_modeDirty = true;
    // Non-convex meshes are built differently for moving bodies.
    std::vector<Collider*> meshes;
    // Collected first because unplace erases from m_members, which would upset this loop. place()
    // then sees that m_builtMoving no longer fits and rebuilds the shape.
    for (Collider* c : b->m_members)
        if (dynamic_cast<MeshCollider*>(c)) meshes.push_back(c);
    for (Collider* c : meshes) unplace(c);
}

void PhysicsWorld::add(Joint* j) {
    if (j->m_registered) return;
    j->m_registered = true;
    j->m_slot = m_joints.size();
    m_joints.push_back(j);
    // Takes the rest pose at once if both bodies are there. If not, link() tries again at later
    // flushes.
    captureFrames(j);
}

void PhysicsWorld::remove(Joint* j) {
    if (!j->m_registered) return;
    unlink(j);
    if (j->m_slot < m_joints.size() && m_joints[j->m_slot] == j) {
        m_joints[j->m_slot] = m_joints.back();
        m_joints[j->m_slot]->m_slot = j->m_slot;
        m_joints.pop_back();
    }
    j->m_registered = false;
}

void PhysicsWorld::jointChanged(Joint* j) {
    // Dropping the constraint is enough: flush links each joint that has none, with the settings
    // of that moment.
    if (j->m_registered) unlink(j);
}

// ---- placement in the Bullet world ----

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int child) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<RigidBody*>(o->getUserPointer());
    const auto& m = b->m_members;
    if (m.empty()) return nullptr;
    // Members stand in the same order as the children of the compound, so a child's index is also
    // the member's index. Code that alters m_members has to have the compound rebuilt.
    if (child >= 0 && static_cast<size_t>(child) < m.size()) return m[child];
    if (m.size() > 1) // a triangle of a mesh child: no child index is reported
        for (Collider* c : m)
            if (dynamic_cast<MeshCollider*>(c)) return c;
    // With a single member the index does not matter, as there is one possible answer.
    return m.front();
}

void PhysicsWorld::unplace(Collider* c) {
    if (c->m_inBullet) {
        m_world->removeCollisionObject(c->m_standalone.get());
        c->m_inBullet = false;
    }
    // A member has no Bullet object of its own in the world; it is part of its body's shape.
    // Taking it out therefore takes out the whole body until flush builds it again.
    if (c->m_member && c->m_owner) {
        RigidBody* b = c->m_owner;
        auto it = std::find(b->m_members.begin(), b->m_members.end(), c);
        if (it != b->m_members.end()) {
            // The compound still points at the shape: keep the body out until it is rebuilt.
            takeOut(b);
            b->m_members.erase(it);
            b->m_compoundDirty = true;
        }
    }
    c->m_member = false;
    // The shape itself is kept, and place() uses it again if neither scale nor settings have
    // changed.
    c->m_needsPlace = true;
}

void PhysicsWorld::rebuildShape(Collider* c) {
    // A mirrored object is built with the positive scale, so -2 counts as 2. place() and
    // detectChanges compare in the same way; otherwise they would rebuild it again and again.
    const glm::vec3 scale = glm::abs(c->transform().lossyScale());
    const bool moving = c->m_owner && !c->m_trigger && !c->m_owner->m_kinematic;
    // The standalone object still points at the old shape, which is freed next. The collider must
    // be out of the world by now, because the object is left without a shape.
    if (c->m_standalone) c->m_standalone->setCollisionShape(nullptr);
    c->m_shape.reset();
    c->m_shape = c->makeShape(scale, moving);
    c->m_builtScale = scale;
    c->m_builtMoving = moving;
    c->m_shapeDirty = false;
}

void PhysicsWorld::place(Collider* c) {
    // Cleared first, so a collider for which no shape can be made is not tried again at each
    // flush, but when something changes.
    c->m_needsPlace = false;
    const bool member = c->m_owner && !c->m_trigger;
    const bool moving = member && !c->m_owner->m_kinematic;
    const glm::vec3 scale = glm::abs(c->transform().lossyScale());
    // Meshes are the one kind built differently for a moving body, so other shapes survive a
    // change of mode.
    const bool motionMatters = dynamic_cast<MeshCollider*>(c) != nullptr;
    if (c->m_shapeDirty || !c->m_shape || scale != c->m_builtScale || (motionMatters && moving != c->m_builtMoving))
        rebuildShape(c);
    c->m_syncVersion = c->transform().version();
    if (!c->m_shape) return;
    if (member) {
        RigidBody* b = c->m_owner;
        // The body must be out while its members change. Being out, it is also picked up by the
        // second loop of flush, which builds the shape with the new member.
        takeOut(b);
        b->m_members.push_back(c);
        b->m_compoundDirty = true;
        c->m_member = true;
        return;
    }
    if (!c->m_standalone) c->m_standalone = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->m_standalone.get();
    o->setCollisionShape(c->m_shape.get());
    o->setUserPointer(c);
    o->setUserIndex(kColliderTag);
    // The object is used again from one placing to the next, so flags from an earlier role as
    // static, kinematic or trigger are cleared first.
    int flags = o->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c->m_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that moves with a body is kinematic; everything else is static.
    flags |= c->m_owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->setWorldTransform(colliderFrame(*c));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    // Stored before the object enters, because the pair filter reads m_layer as soon as overlaps
    // are looked for.
    c->m_layer = validLayer(c->object()->layer());
    m_world->addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // A collider that follows a body must stay active so that its bounds are refreshed in the
    // step. Static ones may sleep; their bounds are set once here and again in syncPoses.
    o->forceActivationState(c->m_owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_world->updateSingleAabb(o);
    c->m_inBullet = true;
    wakeAround(o);
}

void PhysicsWorld::wakeAround(btCollisionObject* o) {
    // Bullet does not wake sleeping bodies for static scenery that appears or moves.
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    WakeCallback wake;
    m_broadphase->aabbTest(lo, hi, wake);
}

void PhysicsWorld::takeOut(RigidBody* b) {
    // The refresh needs the proxy that a body has while it is in the world, so it has to come
    // before the removal below.
    refreshPushedBounds(); // none may be left out of the world
    if (!b->m_joints.empty()) {
        // A copy, because unlink erases the joint from b->m_joints. The constraints must go before
        // the body they refer to; flush links the joints again once the body is back.
        auto joints = b->m_joints;
        for (Joint* j : joints) unlink(j);
    }
    if (b->m_inBullet) {
        m_world->removeRigidBody(b->m_rb.get());
        b->m_inBullet = false;
    }
}

void PhysicsWorld::putIn(RigidBody* b) {
    btRigidBody* rb = b->m_rb.get();
    // The pointer, the tag and the layer are set before addRigidBody, because the pair filter
    // reads them when the body enters.
    rb->setUserPointer(b);
    rb->setUserIndex(kBodyTag);
    b->applyMotion();
    b->m_layer = validLayer(b->object()->layer());
    m_world->addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b->applyMotion(); // adding resets the gravity of bodies that use the world's
    // A kinematic body is moved from outside and must not fall asleep. With its interpolation pose
    // equal to its present one, the next step sees no move and derives no push velocity from
    // entering.
    if (b->m_kinematic) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
    } else {
        rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    b->m_inBullet = true;
    b->m_modeDirty = false;
}

void PhysicsWorld::buildBody(RigidBody* b) {
    takeOut(b);
    Transform& t = b->transform();
    // When just the mode or the layer changed, the shape and the centre of mass stay and the body
    // merely enters the world again.
    if (b->m_compoundDirty || !b->m_rb) {
        const glm::vec3 bodyPos = t.position();
        const glm::quat bodyInv = glm::inverse(t.rotation());
        std::vector<glm::vec3> rel;
        rel.reserve(b->m_members.size());
        glm::vec3 com(0.f);
        float total = 0.f;
        float minExtent = 1e9f;
        for (Collider* c : b->m_members) {
            const Transform& ct = c->transform();
            glm::vec3 scale = c->m_builtScale;
            // On the body's own object the offset is the scaled centre, without going through the
            // rotation and back: centre (0,1,0) at scale 2 gives (0,2,0).
            if (c->object() == b->object()) {
                c->m_relPos = c->center() * t.lossyScale();
                c->m_relRot = glm::quat(1.f, 0.f, 0.f, 0.f);
            } else {
                c->m_relPos = bodyInv * (ct.transformPoint(c->center()) - bodyPos);
                c->m_relRot = bodyInv * ct.rotation();
            }
            c->m_syncVersion = ct.version();
            // Volumes serve as weights for the centre of mass. Volume 1 at x = 0 and volume 3 at x
            // = 4 give 12 / 4 = 3. The small floor keeps the total above zero.
            float v = std::max(c->volume(scale), 1e-9f);
            com += c->m_relPos * v;
            total += v;
            minExtent = std::min(minExtent, c->minExtent(scale));
        }
        com = total > 0.f ? com / total : glm::vec3(0.f);
        btCollisionShape* shape = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        if (b->m_members.size() == 1 && b->m_members[0]->object() == b->object()) {
            // One collider on the body's own object: its centre is the centre of mass, so its
            // shape serves as it is.
            shape = b->m_members[0]->m_shape.get();
        } else {
            // Beyond 8 children the compound gets a bounding tree of its own; for fewer, plain
            // testing does.
            compound = std::make_unique<btCompoundShape>(b->m_members.size() > 8, static_cast<int>(b->m_members.size()));
            // Offsets are taken from the centre of mass because that is where Bullet has the
            // body's origin.
            for (Collider* c : b->m_members) compound->addChildShape(toBt(c->m_relPos - com, c->m_relRot), c->m_shape.get());
            shape = compound.get();
        }
        btVector3 inertia(0.1f, 0.1f, 0.1f); // a ball of radius 0.5 when there is no shape
        // Worked out for a mass of 1, so that it can be scaled by the mass, as the construction
        // below does.
        if (!b->m_members.empty()) shape->calculateLocalInertia(1.f, inertia);
        b->m_com = com;
        b->m_unitInertia = toGlm(inertia);
        b->m_minExtent = b->m_members.empty() ? 0.5f : minExtent;
        // The Bullet body outlives changes of shape and keeps its velocity. The stored velocities
        // are handed over just once, when it is made.
        if (!b->m_rb) {
            btRigidBody::btRigidBodyConstructionInfo info(b->m_mass, nullptr, shape, inertia * b->m_mass);
            b->m_rb = std::make_unique<btRigidBody>(info);
            b->m_rb->setSleepingThresholds(0.2f, 0.25f);
            b->m_rb->setLinearVelocity(toBt(b->m_velocity));
            b->m_rb->setAngularVelocity(toBt(b->m_angularVelocity));
        } else {
            b->m_rb->setCollisionShape(shape);
        }
        // The former compound is freed here, after the body has been given its new shape, so the
        // body does not point at freed memory in between.
        b->m_compound = std::move(compound);
        b->m_compoundDirty = false;
    }
    b->m_rb->setWorldTransform(bodyFrame(t, b->m_com));
    // Equal poses mean that the jump to the object's place is not read as motion.
    b->m_rb->setInterpolationWorldTransform(b->m_rb->getWorldTransform());
    putIn(b);
    m_world->updateSingleAabb(b->m_rb.get());
    // Records the present pose as known, so that syncPoses does not take it for a write by game
    // code. Interpolation has to wait until a step has given two poses.
    b->m_writtenPos = t.localPosition();
    b->m_writtenRot = t.localRotation();
    b->m_syncVersion = t.version();
    b->m_interpValid = false;
}

// Looks at the joint's own object alone; a body on a parent does not count.
RigidBody* PhysicsWorld::ownBody(const Joint* j) {
    Object* o = j->object();
    for (size_t i = 0; i < o->componentCount(); ++i)
        if (auto* rb = dynamic_cast<RigidBody*>(o->componentAt(i)); rb && rb->m_registered) return rb;
    return nullptr;
}

void PhysicsWorld::captureFrames(Joint* j) {
    // Frames once taken stay until a setter clears the flag, so unlinking and linking again, or a
    // change of limits, does not move the rest pose.
    if (j->m_framesValid) return;
    RigidBody* a = ownBody(j);
    RigidBody* other = j->m_connected.get();
    // Leaves the frames for later when a body is missing. A raw pointer without a live, registered
    // body means that one was named but is not there, which differs from having named none.
    if (!a || (j->m_connected.raw() && (!other || !other->m_registered))) return;
    const Transform& ta = a->transform();
    glm::vec3 anchor = ta.transformPoint(j->m_anchor);
    glm::vec3 axis = safeNormalize(ta.rotation() * j->m_axis);
    // An axis of zero length gives no direction, so the object's x axis stands in.
    if (axis == glm::vec3(0.f)) axis = ta.rotation() * glm::vec3(1, 0, 0);
    // Ball joints twist about x of their frame, hinges turn about z.
    glm::vec3 base = j->m_type == Joint::Type::Ball ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    glm::quat frame = turnBetween(base, axis);
    glm::quat invA = glm::inverse(ta.rotation());
    // The frame uses rotation and position but no scale, so offsets are world lengths. For an
    // unrotated body at (0,5,0) and an anchor at (0,6,0), the offset is (0,1,0).
    j->m_framePosA = invA * (anchor - ta.position());
    j->m_frameRotA = invA * frame;
    // Both frames come from the same anchor and axis, so they coincide in the world at this
    // moment. That makes the present pose the one from which angles are measured.
    if (other) {
        const Transform& tb = other->transform();
        glm::quat invB = glm::inverse(tb.rotation());
        j->m_framePosB = invB * (anchor - tb.position());
        j->m_frameRotB = invB * frame;
    } else {
        j->m_framePosB = anchor;
        j->m_frameRotB = frame;
    }
    j->m_framesValid = true;
}

void PhysicsWorld::link(Joint* j) {
    // flush comes here for each joint without a constraint, so the early returns are the normal
    // way of waiting for bodies that are not ready.
    if (j->m_constraint || !j->isActiveAndEnabled()) return;
    captureFrames(j);
    RigidBody* a = ownBody(j);
    if (!a || !a->m_inBullet || !j->m_framesValid) return;
    RigidBody* other = j->m_connected.get();
    if (j->m_connected.raw() && !other) return; // the connected body is gone
    // A joint cannot link a body to itself, and a body outside the Bullet world must not be given
    // a constraint.
    if (other && (!other->m_registered || !other->m_inBullet || other == a)) return;
    // Between bodies that do not move by themselves a link does nothing.
    if (a->m_kinematic && (!other || other->m_kinematic)) return;

    // The frames are stored from the object's origin, while Bullet counts from the centre of mass.
    // Subtracting it here lets the stored frames survive a change of the body's shape.
    btTransform fa = toBt(j->m_framePosA - a->m_com, j->m_frameRotA);
    btTransform fb = toBt(j->m_framePosB - (other ? other->m_com : glm::vec3(0.f)), j->m_frameRotB);
    btRigidBody& ra = *a->m_rb;
    std::unique_ptr<btTypedConstraint> c;
    if (j->m_type == Joint::Type::Hinge) {
        auto h = other ? std::make_unique<btHingeConstraint>(ra, *other->m_rb, fa, fb)
                       : std::make_unique<btHingeConstraint>(ra, fa);
        // A range that covers -180 to 180 sets no limit, so the hinge turns freely.
        if (j->m_lowLimit > -180.f || j->m_highLimit < 180.f)
            h->setLimit(glm::radians(std::max(j->m_lowLimit, -180.f)), glm::radians(std::min(j->m_highLimit, 180.f)));
        c = std::move(h);
    } else if (j->m_swingLimit >= 180.f && j->m_twistLimit >= 180.f) {
        // A ball without limits needs just its point held, so the frames' rotations are not used.
        c = other ? std::make_unique<btPoint2PointConstraint>(ra, *other->m_rb, fa.getOrigin(), fb.getOrigin())
                  : std::make_unique<btPoint2PointConstraint>(ra, fa.getOrigin());
    } else {
        auto ct = other ? std::make_unique<btConeTwistConstraint>(ra, *other->m_rb, fa, fb)
                        : std::make_unique<btConeTwistConstraint>(ra, fa);
        // One limit below 180 is enough to come here, so the other may still be 180 and is cut to
        // 179: swing 180 with twist 45 becomes 179 and 45. Swing is passed twice, once for each of
        // its two axes, for a round cone.
        float swing = glm::radians(std::clamp(j->m_swingLimit, 0.f, 179.f));
        float twist = glm::radians(std::clamp(j->m_twistLimit, 0.f, 179.f));
        ct->setLimit(swing, swing, twist);
        c = std::move(ct);
    }
    // Bullet's argument asks whether to switch collisions off, so the setting is turned round.
    m_world->addConstraint(c.get(), !j->m_enableCollision);
    j->m_constraint = std::move(c);
    // The linked bodies are remembered because m_connected may name another body by the time
    // unlink runs. Their joint lists let takeOut find this joint.
    j->m_linkedA = a;
    j->m_linkedB = other;
    a->m_joints.push_back(j);
    if (other) other->m_joints.push_back(j);
    ra.activate();
    if (other) other->m_rb->activate();
}

void PhysicsWorld::unlink(Joint* j) {
    if (!j->m_constraint) return;
    m_world->removeConstraint(j->m_constraint.get());
    // Uses the bodies stored by link: setConnectedBody changes m_connected before it asks for the
    // unlinking. The second one is null for a joint to the world.
    for (RigidBody* b : {j->m_linkedA, j->m_linkedB}) {
        if (!b) continue;
        auto& v = b->m_joints;
        v.erase(std::remove(v.begin(), v.end(), j), v.end());
        // A sleeping body that the joint held up would otherwise stay hanging in place.
        if (b->m_rb) b->m_rb->activate();
    }
    j->m_constraint.reset();
    j->m_linkedA = j->m_linkedB = nullptr;
}

void PhysicsWorld::sortBodies() {
    // Parents come before children, because a child's world pose, once set, would shift again if
    // its parent were moved afterwards. writeBack and render both depend on this order.
    for (RigidBody* b : m_bodies) b->m_depth = depthOf(b->object());
    std::stable_sort(m_bodies.begin(), m_bodies.end(), [](RigidBody* x, RigidBody* y) { return x->m_depth < y->m_depth; });
    // Sorting moves bodies about, and remove() finds a body by its slot, so the numbers are given
    // out anew.
    for (size_t i = 0; i < m_bodies.size(); ++i) m_bodies[i]->m_slot = i;
    m_bodiesSorted = true;
}

void PhysicsWorld::detectChanges() {
    // Parents, layers and scales are compared with the values last seen, as changes to them are
    // not announced to the world. What differs is taken out or flagged here, and flush, which has
    // to follow, puts it right.
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider* c = m_colliders[i];
        Object* o = c->object();
        if (o->parent() != c->m_parentSeen) {
            c->m_parentSeen = o->parent();
            RigidBody* owner = findOwner(c);
            if (owner != c->m_owner) {
                unplace(c);
                c->m_owner = owner;
            }
        }
        if (c->m_inBullet && validLayer(o->layer()) != c->m_layer) unplace(c);
        // The version check comes first, so the scale is worked out just for transforms that have
        // changed since the last look.
        if (c->m_shape && c->transform().version() != c->m_syncVersion &&
            glm::abs(c->transform().lossyScale()) != c->m_builtScale) {
            unplace(c);
            c->m_shapeDirty = true;
        }
    }
    for (RigidBody* b : m_bodies) {
        Object* o = b->object();
        if (o->parent() != b->m_parentSeen) {
            b->m_parentSeen = o->parent();
            m_bodiesSorted = false;
        }
        // The new layer is read by putIn when flush builds the body again, and the pairs are
        // filtered with it.
        if (b->m_inBullet && validLayer(o->layer()) != b->m_layer) b->m_modeDirty = true;
    }
}

void PhysicsWorld::flush() {
    // The order matters: placing colliders fills the member lists that buildBody reads, and link
    // needs its bodies to be in the Bullet world already.
    for (size_t i = 0; i < m_colliders.size(); ++i)
        if (m_colliders[i]->m_needsPlace) place(m_colliders[i]);
    for (RigidBody* b : m_bodies)
        if (b->m_compoundDirty || b->m_modeDirty || !b->m_inBullet) buildBody(b);
    for (size_t i = 0; i < m_joints.size(); ++i)
        if (!m_joints[i]->m_constraint) link(m_joints[i]);
}

// ---- the step ----

void PhysicsWorld::syncPoses(bool forStep) {
    // Carries transform changes into Bullet. forStep is false for queries, which need current
    // poses but must not apply drag or overwrite the velocities and poses recorded for the step.
    for (RigidBody* b : m_bodies) {
        if (!b->m_inBullet) continue;
        btRigidBody* rb = b->m_rb.get();
        Transform& t = b->transform();
        bool moved = false;
        const uint64_t v = t.version();
        // A newer version alone is not taken as a teleport of a dynamic body; its local pose must
        // also differ from the one last written. A kinematic body just follows its transform.
        if (v != b->m_syncVersion) {
            if (b->m_kinematic) {
                // Reached over the next step: Bullet derives the push velocity from the move.
                rb->setWorldTransform(bodyFrame(t, b->m_com));
                moved = true;
            } else if (t.localPosition() != b->m_writtenPos || t.localRotation() != b->m_writtenRot) {
                // Written by game code: a teleport.
                btTransform w = bodyFrame(t, b->m_com);
                rb->setWorldTransform(w);
                rb->setInterpolationWorldTransform(w);
                rb->activate(true);
                b->m_writtenPos = t.localPosition();
                b->m_writtenRot = t.localRotation();
                b->m_interpValid = false;
                moved = true;
            }
            b->m_syncVersion = v;
            // Colliders on the body's own object share its transform, so they are up to date
            // together with it.
            for (Collider* c : b->m_members)
                if (c->object() == b->object()) c->m_syncVersion = v;
        }
        // Colliders on objects below the body follow their own transforms.
        for (size_t i = 0; i < b->m_members.size(); ++i) {
            Collider* c = b->m_members[i];
            if (c->object() == b->object()) continue;
            const Transform& ct = c->transform();
            const uint64_t cv = ct.version();
            if (cv == c->m_syncVersion) continue;
            c->m_syncVersion = cv;
            glm::quat bodyInv = glm::inverse(t.rotation());
            glm::vec3 relPos = bodyInv * (ct.transformPoint(c->center()) - t.position());
            glm::quat relRot = bodyInv * ct.rotation();
            // A collider that was carried along with its body has the same relative pose as
            // before, and the compound needs no change.
            if (relPos == c->m_relPos && relRot == c->m_relRot) continue;
            c->m_relPos = relPos;
            c->m_relRot = relRot;
            if (b->m_compound) {
                // The member's index is the child's index. The false puts off the bounds, which
                // the next call renews. The centre of mass stays as buildBody set it.
                b->m_compound->updateChildTransform(static_cast<int>(i), toBt(relPos - b->m_com, relRot), false);
                b->m_compound->recalculateLocalAabb();
            }
            moved = true;
        }
        if (moved) m_world->updateSingleAabb(rb);
        if (forStep && !b->m_kinematic) {
            // Drag: the velocity is divided by (1 + drag * dt) each step. (Bullet's damping
            // cannot express strong drag in single precision.)
            const float dt = Time::fixedDeltaTime();
            // Velocity 10 with drag 2 and a step of 0.02 becomes 10 / 1.04, about 9.62. Since the
            // divisor is above 1, strong drag slows the body without turning it round.
            if (b->m_drag > 0.f && rb->isActive()) rb->setLinearVelocity(rb->getLinearVelocity() / (1.f + b->m_drag * dt));
            if (b->m_angularDrag > 0.f && rb->isActive())
                rb->setAngularVelocity(rb->getAngularVelocity() / (1.f + b->m_angularDrag * dt));
            // Kept from before the solver acts, so that contact calls can report the speed of the
            // impact and not what was left after it.
            b->m_stepVelocity = toGlm(rb->getLinearVelocity());
            const btTransform& w = rb->getWorldTransform();
            // The pose before the step is where interpolation starts, and writeBack compares with
            // it to see whether the body has moved.
            b->m_prevRot = toGlm(w.getRotation());
            b->m_prevPos = toGlm(w.getOrigin()) - b->m_prevRot * b->m_com;
        }
    }
    for (Collider* c : m_colliders) {
        if (!c->m_inBullet) continue;
        const uint64_t v = c->transform().version();
        if (v == c->m_syncVersion) continue;
        c->m_syncVersion = v;
        // Moving a static collider does not count as a teleport in Bullet: the object stays in the
        // world, its bounds are renewed at once, and sleepers near its new place are woken.
        c->m_standalone->setWorldTransform(colliderFrame(*c));
        m_world->updateSingleAabb(c->m_standalone.get());
        wakeAround(c->m_standalone.get());
    }
}

void PhysicsWorld::afterFixedStep() {
    const float dt = Time::fixedDeltaTime();
    // The first test also turns away a step that is not a number. The second keeps a contact call
    // from starting a step within the delivery of another.
    if (!(dt > 0.f) || m_delivering) return;
    // Structure comes first, then poses: syncPoses skips bodies that are not in the world, so
    // flush has to put them there beforehand.
    detectChanges();
    flush();
    syncPoses(true);
    // Pushed members are awake: the step updates their bounds.
    m_staleBounds.clear();
    // With 0 substeps Bullet makes one step of exactly dt and keeps no time of its own; the engine
    // already cuts time into fixed steps.
    m_world->stepSimulation(dt, 0, dt);
    // The crowd is parted before poses are written back, so that the transforms get the parted
    // places. Delivery comes last because contact calls may add and remove anything.
    separateCrowd();
    writeBack();
    collectPairs();
    deliver();
}

void PhysicsWorld::writeBack() {
    if (!m_bodiesSorted) sortBodies();
    for (RigidBody* b : m_bodies) {
        if (!b->m_inBullet || b->m_kinematic) {
            // Kinematic bodies are shown where their transforms are, with no interpolation.
            b->m_interpValid = false;
            continue;
        }
        btRigidBody* rb = b->m_rb.get();
        const btTransform& w = rb->getWorldTransform();
        glm::quat q = toGlm(w.getRotation());
        glm::vec3 p = toGlm(w.getOrigin()) - q * b->m_com;
        Transform& t = b->transform();
        // The earlier pose was computed by the same formula, so a body that did not move compares
        // equal. Its transform is then left alone and keeps its version.
        if (p != b->m_prevPos || q != b->m_prevRot) {
            t.setPosition(p);
            t.setRotation(q);
            b->m_writtenPos = t.localPosition();
            b->m_writtenRot = t.localRotation();
            // Recording the version and the local pose marks this write as the world's own;
            // without it the next syncPoses would treat the body as teleported.
            b->m_syncVersion = t.version();
            for (Collider* c : b->m_members)
                if (c->object() == b->object()) c->m_syncVersion = b->m_syncVersion;
        }
        b->m_currPos = p;
        b->m_currRot = q;
        b->m_interpValid = true;
    }
}

void PhysicsWorld::separateCrowd() {
    m_crowd.clear();
    float widest = 0.f;
    for (RigidBody* b : m_bodies) {
        if (!b->m_crowd || !b->m_inBullet) continue;
        btRigidBody* rb = b->m_rb.get();
        const btCollisionShape* shape = rb->getCollisionShape();
        // A body with several colliders has a compound shape and is passed over here, as
        // pairAllowed leaves such members to Bullet's own contacts.
        if (!shape || shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) continue;
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        btVector3 lo, hi;
        capsule->getAabb(rb->getWorldTransform(), lo, hi);
        const btVector3& at = rb->getWorldTransform().getOrigin();
        const float radius = capsule->getRadius();
        // An inverse mass of 0 makes a kinematic member push others without being pushed. The new
        // x and z are gathered here and written to the bodies by sweepPushes.
        m_crowd.push_back(
            {rb, at.x(), at.z(), radius, b->m_kinematic ? 0.f : rb->getInvMass(), toGlm(lo), toGlm(hi), false, b->m_layer});
        widest = std::max(widest, radius);
    }
    if (m_crowd.size() < 2) return;
    // Sweep along x: only members closer than two of the widest radii in x can touch.
    std::sort(m_crowd.begin(), m_crowd.end(), [](const CrowdMember& a, const CrowdMember& b) { return a.x < b.x; });
    // One pass over the pairs. Pushes may bring members into a new overlap, which is then left to
    // the next step.
    for (size_t i = 0; i < m_crowd.size(); ++i) {
        CrowdMember& a = m_crowd[i];
        for (size_t j = i + 1; j < m_crowd.size(); ++j) {
            CrowdMember& b = m_crowd[j];
            // Members are sorted by x, so the rest lie at least this far away as sorted. With
            // radii of at most 0.5, a gap of 1 ends the search for a member of radius 0.5.
            if (b.x - a.x >= a.radius + widest) break;
            const float reach = a.radius + b.radius;
            float dx = a.x - b.x, dz = a.z - b.z;
            const float d2 = dx * dx + dz * dz;
            // Members meet as circles seen from above, and their heights must overlap as well, so
            // one standing on another is not pushed aside.
            if (d2 >= reach * reach || a.lo.y >= b.hi.y || b.lo.y >= a.hi.y) continue;
            const float total = a.invMass + b.invMass;
            // Two members that cannot be pushed have no mass to share, and the division below
            // would be by zero.
            if (!(total > 0.f)) continue;
            float dist = std::sqrt(d2);
            if (dist < 1e-5f) {
                // On top of each other: part them along x, in their sweep order.
                dx = -1.f, dz = 0.f, dist = 1.f;
            }
            const float nx = dx / dist, nz = dz / dist;
            const float overlap = reach - dist;
            // The lighter member gives way more. Two of equal mass and radius 0.5 at x = 0 and x =
            // 0.6 overlap by 0.4 and move 0.2 each, to -0.2 and 0.8.
            const float shareA = a.invMass / total, shareB = b.invMass / total;
            const btVector3 n(nx, 0.f, nz);
            const btVector3 va = a.rb->getLinearVelocity(), vb = b.rb->getLinearVelocity();
            // Negative while they approach, since n points from b to a. With equal masses, a
            // moving at 2 toward a resting b gives -2, and both leave at 1. Members that already
            // part keep their speed.
            const float closing = (va - vb).dot(n);
            if (shareA > 0.f) {
                // The factor is 0 on a locked axis, so neither the push nor the change of velocity
                // acts along it.
                const btVector3 fa = a.rb->getLinearFactor();
                a.x += nx * overlap * shareA * fa.x();
                a.z += nz * overlap * shareA * fa.z();
                if (closing < 0.f) a.rb->setLinearVelocity(va - n * (closing * shareA) * fa);
                a.moved = true;
            }
            if (shareB > 0.f) {
                const btVector3 fb = b.rb->getLinearFactor();
                b.x -= nx * overlap * shareB * fb.x();
                b.z -= nz * overlap * shareB * fb.z();
                if (closing < 0.f) b.rb->setLinearVelocity(vb + n * (closing * shareB) * fb);
                b.moved = true;
            }
        }
    }
    sweepPushes();
}

void PhysicsWorld::sweepPushes() {
    // The still geometry within reach of a push this step, found once for the whole crowd:
    // what a sweep through the world would test, without walking the crowd itself.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (const CrowdMember& m : m_crowd) {
        if (!m.moved) continue;
        const btVector3& at = m.rb->getWorldTransform().getOrigin();
        // The sum of the moves in x and z is at least as large as either, so a single number
        // widens the bounds enough on both axes.
        const float reach = std::abs(m.x - at.x()) + std::abs(m.z - at.z()) + kSweepSlack;
        lo.setMin(toBt(m.lo) - btVector3(reach, kSweepSlack, reach));
        hi.setMax(toBt(m.hi) + btVector3(reach, kSweepSlack, reach));
        any = true;
    }
    if (!any) return;
    m_obstacles.clear();
    const btCollisionObjectArray& objects = m_world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        // An object without a broadphase handle is not in the world and has no bounds to compare.
        if (!o->isStaticOrKinematicObject() || !o->getBroadphaseHandle()) continue;
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi)) continue;
        int layer = 0;
        // Makes the same choice as stillSolid, except that the layer is stored, since each member
        // tests it against its own later. The two have to change together.
        if (o->getUserIndex() == kBodyTag) {
            auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
            if (rb->m_crowd) continue;
            layer = rb->m_layer;
        } else if (o->getUserIndex() == kColliderTag) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            if (c->m_trigger || (c->m_owner && (!c->m_owner->m_kinematic || c->m_owner->m_crowd))) continue;
            layer = c->m_layer;
        } else {
            continue;
        }
        m_obstacles.push_back({o, layer});
    }

    for (CrowdMember& m : m_crowd) {
        if (!m.moved) continue;
        btTransform& t = m.rb->getWorldTransform();
        const btVector3 from = t.getOrigin();
        btVector3 to(m.x, from.y(), m.z);
        // A member is never pushed into still geometry (walls): the push stops where its
        // capsule would meet it.
        const btVector3 push = to - from;
        const btScalar length = push.length();
        // Shorter pushes are applied without a sweep, which also keeps the division in keep() away
        // from zero.
        if (length > btScalar(1e-5)) {
            const auto* shape = static_cast<const btCapsuleShape*>(m.rb->getCollisionShape());
            btTransform end = t;
            end.setOrigin(to);
            // The capsule's bounds at the start and at the end of the push, and between.
            const btVector3 slack(kSweepSlack, kSweepSlack, kSweepSlack);
            btVector3 slo = toBt(m.lo), shi = toBt(m.hi);
            slo.setMin(slo + push);
            shi.setMax(shi + push);
            slo -= slack;
            shi += slack;
            btVector3 half(0, 0, 0);
            // The core is the segment between the centres of the capsule's two round ends. The up
            // axis says along which local axis it runs.
            half[shape->getUpAxis()] = shape->getHalfHeight();
            const btVector3 axis = t.getBasis() * half;
            const btVector3 core[4] = {from - axis, from + axis, to - axis, to + axis};
            // One sweep object serves for all obstacles of this member, so it ends up with the
            // nearest hit among them.
            WallSweep sweep(m.rb, this, push);
            for (const Obstacle& ob : m_obstacles) {
                const btBroadphaseProxy* proxy = ob.object->getBroadphaseHandle();
                if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, slo, shi)) continue;
                // Testing a single object does not go through needsCollision, so the layers are
                // compared here.
                if (!layersCollide(m.layer, ob.layer) || underTheSweep(*ob.object, core)) continue;
                btCollisionWorld::objectQuerySingle(shape, t, end, ob.object, ob.object->getCollisionShape(),
                                                    ob.object->getWorldTransform(), sweep, 0.f);
                // No later obstacle can be nearer than a hit at the very start.
                if (sweep.m_closestHitFraction == btScalar(0)) break;
            }
            to = from + push * sweep.keep(length);
        }
        t.setOrigin(to);
        // The bounds in the broadphase still belong to the place before the push. The next step
        // renews them, as the body is woken below; a query or a removal before that calls
        // refreshPushedBounds first.
        m_staleBounds.push_back(m.rb);
        m.rb->activate();
    }
}

void PhysicsWorld::refreshPushedBounds() {
    for (btRigidBody* rb : m_staleBounds) m_world->updateSingleAabb(rb);
    m_staleBounds.clear();
}

void PhysicsWorld::collectPairs() {
    // The step number tells new pairs from old: a pair whose enteredStep equals it has just begun,
    // and one whose seenStep does not has ended.
    ++m_step;
    m_seen.clear();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // A manifold exists while bounds overlap, even with no point of contact.
        if (n == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        Pair* pair = nullptr;
        bool swap = false;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() >= kContactOffset) continue;
            Collider* ca = colliderOf(oa, pt.m_index0);
            Collider* cb = colliderOf(ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            const bool trigger = ca->m_trigger || cb->m_trigger;
            if (ca != lastA || cb != lastB) { // points of one manifold mostly share their pair
                lastA = ca;
                lastB = cb;
                // The collider with the lower id is a, whichever way round Bullet lists the two;
                // otherwise one pair could appear under two keys.
                swap = ca->m_id > cb->m_id;
                // The trigger flag is part of the key, so a collider that becomes a trigger during
                // a contact ends one pair and begins another.
                PairKey key{swap ? cb->m_id : ca->m_id, swap ? ca->m_id : cb->m_id, trigger};
                // m_seen and the loop keep pointers to the map's elements, so the map has to be of
                // a kind whose elements stay in place when others are added.
                auto [it, inserted] = m_pairs.try_emplace(key);
                pair = &it->second;
                if (inserted) {
                    pair->a = swap ? cb : ca;
                    pair->b = swap ? ca : cb;
                    pair->trigger = trigger;
                    pair->enteredStep = m_step;
                }
                // Clears last step's points the first time the pair turns up. Later manifolds of
                // the same pair add to the list.
                if (pair->seenStep != m_step) {
                    pair->seenStep = m_step;
                    pair->points.clear();
                    m_seen.push_back(pair);
                }
            }
            if (!trigger && pair->points.size() < kMaxPointsPerPair) {
                // Bullet's normal points from body 1 toward body 0.
                glm::vec3 normal = toGlm(pt.m_normalWorldOnB);
                ContactPoint cp;
                cp.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
                // Normals are stored pointing toward a. If body 0 has id 7 and body 1 has id 3, a
                // is body 1, so Bullet's normal is turned round.
                cp.normal = swap ? -normal : normal;
                cp.separation = pt.getDistance();
                pair->points.push_back(cp);
            }
        }
    }
    // Ended pairs first, then the others in the order they were found.
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        Pair& p = it->second;
        if (p.seenStep != m_step) {
            // Each party gets its own event. An exit carries no points.
            m_events.push_back({p.a, p.b, Phase::Exit, p.trigger, false, 0, 0});
            m_events.push_back({p.b, p.a, Phase::Exit, p.trigger, true, 0, 0});
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (Pair* p : m_seen) {
        Phase phase = p->enteredStep == m_step ? Phase::Enter : Phase::Stay;
        // Both events share one range of points. The event for b has flip set, and dispatch turns
        // the normals for it.
        auto begin = static_cast<uint32_t>(m_eventPoints.size());
        m_eventPoints.insert(m_eventPoints.end(), p->points.begin(), p->points.end());
        auto count = static_cast<uint32_t>(p->points.size());
        m_events.push_back({p->a, p->b, phase, p->trigger, false, begin, count});
        m_events.push_back({p->b, p->a, phase, p->trigger, true, begin, count});
    }
}

void PhysicsWorld::dropPairs(Collider* c) {
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->first.a != c->m_id && it->first.b != c->m_id) {
            ++it;
            continue;
        }
        Pair& p = it->second;
        const bool cIsA = p.a == c;
        Collider* s = cIsA ? p.b : p.a;
        // The exit goes to the other party alone, and just while it is registered itself. It waits
        // in m_events for delivery.
        if (s->m_registered) {
            m_events.push_back({s, c, Phase::Exit, p.trigger, cIsA, 0, 0});
            // A body that rested on c has to wake, or it would stay in the air after c is gone.
            if (s->m_owner && s->m_owner->m_rb) s->m_owner->m_rb->activate();
        }
        it = m_pairs.erase(it);
    }
}

void PhysicsWorld::deliver() {
    if (m_delivering) return;
    m_delivering = true;
    // Goes by index and reads the size each time, because calls may append events. Exits caused by
    // a call are thus delivered in this same pass.
    for (size_t i = 0; i < m_events.size(); ++i) dispatch(i);
    m_events.clear();
    m_eventPoints.clear();
    m_delivering = false;
}

// The velocity the step began with for dynamic bodies, and the body's own velocity() for kinematic
// ones, which have no recorded value. No body, or one that has left the world, counts as still.
glm::vec3 PhysicsWorld::stepVelocity(const RigidBody* b) {
    if (!b || !b->m_registered) return glm::vec3(0.f);
    return b->m_kinematic ? b->velocity() : b->m_stepVelocity;
}

void PhysicsWorld::dispatch(size_t index) {
    // Calls may add events (the vector moves) and remove either party: look again each time.
    auto self = [&]() { return m_events[index].self; };
    if (!self()) return;
    // A copy for the fields that do not change. The two colliders are read from m_events again,
    // since remove() and forget() clear them there.
    const Event e = m_events[index];
    // One contact is used again for each event, so its point list can keep its memory. Its
    // contents are overwritten by the next event.
    Contact& c = m_contact;
    bool built = false; // the points are copied for the first listener only
    auto build = [&] {
        built = true;
        c.trigger = e.trigger;
        c.points.clear();
        c.normal = glm::vec3(0.f);
        for (uint32_t k = 0; k < e.pointsCount; ++k) {
            ContactPoint p = m_eventPoints[e.pointsBegin + k];
            if (e.flip) p.normal = -p.normal;
            c.points.push_back(p);
            c.normal += p.normal;
        }
        c.normal = safeNormalize(c.normal);
    };
    static constexpr Component::ContactKind kinds[2][3] = {
        {Component::CollisionEnter, Component::CollisionStay, Component::CollisionExit},
        {Component::TriggerEnter, Component::TriggerStay, Component::TriggerExit}};
    // The table is indexed by the trigger flag and then the phase, so the phases have to be
    // numbered Enter, Stay, Exit.
    const Component::ContactKind kind = kinds[e.trigger ? 1 : 0][static_cast<int>(e.phase)];
    // The collider's object, then its body's object when that is another one.
    for (int side = 0; side < 2; ++side) {
        if (!self()) return;
        Object* o = side == 0 ? self()->object() : (self()->m_owner ? self()->m_owner->object() : nullptr);
        if (!o || (side == 1 && o == self()->object())) continue;
        // The count is taken before the calls, so components added by one of them do not hear this
        // event. The second test guards against components that were removed.
        const size_t count = o->componentCount();
        for (size_t i = 0; i < count && i < o->componentCount(); ++i) {
            Component* comp = o->componentAt(i);
            // Components that do not listen are skipped before the points are copied, so an event
            // without listeners costs little.
            if (comp->deafTo(kind) || !comp->isActiveAndEnabled()) continue;
            if (!built) build();
            // Filled in anew for each listener: the one before may have destroyed the other
            // collider, and the pointers are then null.
            Collider* other = m_events[index].other;
            c.thisCollider = self();
            c.collider = other;
            c.object = other ? other->object() : nullptr;
            c.rigidBody = other ? other->m_owner : nullptr;
            c.relativeVelocity = stepVelocity(c.thisCollider->m_owner) - stepVelocity(c.rigidBody);
            switch (e.phase) {
            case Phase::Enter: e.trigger ? comp->onTriggerEnter(c) : comp->onCollisionEnter(c); break;
            case Phase::Stay: e.trigger ? comp->onTriggerStay(c) : comp->onCollisionStay(c); break;
            case Phase::Exit: e.trigger ? comp->onTriggerExit(c) : comp->onCollisionExit(c); break;
            }
            // The call may have removed this party's collider, and no further component may be
            // told about it.
            if (!self()) return;
        }
    }
}

bool PhysicsWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Info {
        int layer = 0;
        const RigidBody* body = nullptr;
        bool moving = false;
        bool trigger = false;
        bool crowd = false;
    };
    // Reads the tag, and gives false for an object that is neither a collider nor a body, which
    // then collides with nothing.
    auto info = [](const btCollisionObject* o, Info& out) {
        if (o->getUserIndex() == kBodyTag) {
            auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
            out = {rb->m_layer, rb, !rb->m_kinematic, false, rb->m_crowd};
            return true;
        }
        if (o->getUserIndex() == kColliderTag) {
            auto* c = static_cast<const Collider*>(o->getUserPointer());
            out = {c->m_layer, c->m_owner, c->m_owner && !c->m_owner->m_kinematic, c->m_trigger, false};
            return true;
        }
        return false;
    };
    Info ia, ib;
    if (!info(a, ia) || !info(b, ib)) return false;
    // A trigger carried by a body does not report that body's own colliders. Two objects without a
    // body are not caught here.
    if (ia.body && ia.body == ib.body) return false;
    // Crowd members part each other after the step (separateCrowd).
    if (ia.crowd && ib.crowd && ia.body->m_rb->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        ib.body->m_rb->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
        return false;
    if (!layersCollide(ia.layer, ib.layer)) return false;
    // Triggers report to anything that moves with a body; solid contacts need a moving body.
    if (ia.trigger || ib.trigger) return ia.body || ib.body;
    // A static or kinematic object therefore makes no solid contact with another of these; one
    // side has to be dynamic.
    return ia.moving || ib.moving;
}

bool PhysicsWorld::stillSolid(const btCollisionObject* mover, const btCollisionObject* o) const {
    // Still means static or kinematic, so dynamic bodies never block the sweep, and neither does
    // the mover itself.
    if (o == mover || !o->isStaticOrKinematicObject()) return false;
    int layer = 0;
    if (o->getUserIndex() == kBodyTag) {
        auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
        if (rb->m_crowd) return false; // members part each other instead
        layer = rb->m_layer;
    } else if (o->getUserIndex() == kColliderTag) {
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        if (c->m_trigger || (c->m_owner && (!c->m_owner->m_kinematic || c->m_owner->m_crowd))) return false;
        layer = c->m_layer;
    } else {
        return false;
    }
    // A mover that is not a body is taken to be on layer 0.
    const int own = mover->getUserIndex() == kBodyTag ? static_cast<const RigidBody*>(mover->getUserPointer())->m_layer : 0;
    return layersCollide(own, layer);
}

// ---- drawing between steps ----

void PhysicsWorld::render() {
    const float dt = Time::fixedDeltaTime();
    if (!(dt > 0.f)) return;
    // The share of the next step that has already passed: 0.005 of a step of 0.02 gives 0.25. The
    // clamp keeps the drawn pose between the two stepped ones.
    const float alpha = std::clamp(static_cast<float>(Time::state().stepAccumulator / dt), 0.f, 1.f);
    if (!m_bodiesSorted) sortBodies();
    for (RigidBody* b : m_bodies) {
        b->m_drawnPos = b->m_drawnRot = false;
        if (!b->m_interpValid || !b->m_inBullet || b->m_kinematic) continue;
        Transform& t = b->transform();
        // Parts that game code wrote since the step are shown as written.
        if (t.localPosition() == b->m_writtenPos) {
            // Blends from the pose before the last step to the one after it, so what is drawn runs
            // up to one step behind.
            glm::vec3 p = glm::mix(b->m_prevPos, b->m_currPos, alpha);
            if (p != b->m_currPos) {
                t.setPosition(p);
                // The local value is read back after the write, so that endFrame can tell an
                // untouched drawn pose from one that was changed meanwhile.
                b->m_drawPos = t.localPosition();
                b->m_drawnPos = true;
            }
        }
        if (t.localRotation() == b->m_writtenRot) {
            glm::quat q = glm::slerp(b->m_prevRot, b->m_currRot, alpha);
            if (q != b->m_currRot) {
                t.setRotation(q);
                b->m_drawRot = t.localRotation();
                b->m_drawnRot = true;
            }
        }
    }
    m_drawn = true;
}

void PhysicsWorld::endFrame() {
    // Without a render() since the last call there is nothing to put back.
    if (!m_drawn) return;
    m_drawn = false;
    for (RigidBody* b : m_bodies) {
        if (!b->m_drawnPos && !b->m_drawnRot) continue;
        Transform& t = b->transform();
        // The stepped pose returns just where the drawn one still stands; a value written by game
        // code in between is kept, and the next syncPoses takes it as a teleport.
        if (b->m_drawnPos && t.localPosition() == b->m_drawPos) t.setLocalPosition(b->m_writtenPos);
        if (b->m_drawnRot && t.localRotation() == b->m_drawRot) t.setLocalRotation(b->m_writtenRot);
        b->m_drawnPos = b->m_drawnRot = false;
    }
}

// ---- queries ----

glm::vec3 PhysicsWorld::travelUntilStill(RigidBody& body, const glm::vec3& motion) {
    const float length = glm::length(motion);
    // A motion that is too short to sweep is returned whole. The negated test catches a length
    // that is not a number.
    if (!(length > 1e-5f) || !usable(motion)) return motion;
    detectChanges();
    flush();
    syncPoses(false);
    refreshPushedBounds();
    btRigidBody* rb = body.m_rb.get();
    const btCollisionShape* shape = rb && body.m_inBullet ? rb->getCollisionShape() : nullptr;
    // Without a body in the world, or with a compound shape, no sweep is possible and the motion
    // comes back in full.
    if (!shape || !shape->isConvex()) return motion;
    const btTransform& from = rb->getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + toBt(motion));
    WallSweep sweep(rb, this, toBt(motion));
    // Sweeps from the pose held by Bullet, which syncPoses has just brought up to date. The body
    // itself is not moved; the caller gets the allowed part.
    m_world->convexSweepTest(static_cast<const btConvexShape*>(shape), from, to, sweep);
    return motion * static_cast<float>(sweep.keep(length));
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RayHit& hit,
                           uint32_t layerMask, bool hitTriggers) {
    const glm::vec3 dir = safeNormalize(direction);
    // A ray without direction, length or a usable origin hits nothing. hit is left untouched, as
    // it is for a ray that misses.
    if (dir == glm::vec3(0.f) || !(maxDistance > 0.f) || !usable(origin)) return false;
    const float length = std::min(maxDistance, kMaxRayLength);
    // Brings in changes made since the last step, so that a collider moved or added a moment ago
    // is found where it is now.
    detectChanges();
    flush();
    syncPoses(false);
    refreshPushedBounds();
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    RayCallback cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    m_world->rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.point = toGlm(from.lerp(to, cb.m_closestHitFraction));
    hit.normal = safeNormalize(toGlm(cb.normal));
    // The fraction runs along the shortened ray, so it is multiplied by length and not by
    // maxDistance: 0.25 of a ray of 40 is 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = cb.collider;
    hit.rigidBody = cb.collider->m_owner;
    hit.object = cb.collider->object();
    return true;
}

} // namespace eng
