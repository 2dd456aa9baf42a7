#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <new>

namespace eng {
namespace {

btVector3 clampToBox(const btVector3& p, const btVector3& e) {
    return btVector3(btClamped(p.x(), -e.x(), e.x()), btClamped(p.y(), -e.y(), e.y()), btClamped(p.z(), -e.z(), e.z()));
}

// The capsule's core segment against the box, in the box's frame. The squared distance from a
// point of the segment to the box is convex along the segment, so a golden-section search finds
// its nearest point.
float nearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& e) {
    auto dist2 = [&](float t) {
        btVector3 p = a.lerp(b, t);
        return (p - clampToBox(p, e)).length2();
    };
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.f, hi = 1.f;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    for (int i = 0; i < 28; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = dist2(x2);
        }
    }
    float t = 0.5f * (lo + hi);
    // The ends themselves, where the search cannot quite reach.
    float best = dist2(t);
    if (float d0 = dist2(0.f); d0 <= best) t = 0.f, best = d0;
    if (float d1 = dist2(1.f); d1 < best) t = 1.f;
    return t;
}

// The core crosses the box: the least push along one of the box's axes that takes the capsule
// out, as the face's normal, the point on that face under the core's leading end and the push.
float leastPush(const btVector3& a, const btVector3& b, const btVector3& e, float radius, btVector3& normal,
                btVector3& onFace) {
    float least = BT_LARGE_FLOAT;
    btVector3 lead;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        const float up = e[i] + radius - btMin(a[i], b[i]);
        const float down = btMax(a[i], b[i]) + e[i] + radius;
        if (up < least) least = up, axis = i, normal = btVector3(0, 0, 0), normal[i] = 1.f, lead = a[i] <= b[i] ? a : b;
        if (down < least) least = down, axis = i, normal = btVector3(0, 0, 0), normal[i] = -1.f, lead = a[i] >= b[i] ? a : b;
    }
    onFace = clampToBox(lead, e);
    onFace[axis] = normal[axis] * e[axis];
    return least;
}

class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1), m_swapped(swapped) {
        const btCollisionObjectWrapper* cap = swapped ? body1 : body0;
        const btCollisionObjectWrapper* box = swapped ? body0 : body1;
        if (m_dispatcher->needsCollision(cap->getCollisionObject(), box->getCollisionObject()))
            m_manifold = m_dispatcher->getNewManifold(cap->getCollisionObject(), box->getCollisionObject());
    }
    ~CapsuleBoxAlgorithm() override {
        if (m_manifold) m_dispatcher->releaseManifold(m_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!m_manifold) return;
        const btCollisionObjectWrapper* capW = m_swapped ? body1 : body0;
        const btCollisionObjectWrapper* boxW = m_swapped ? body0 : body1;
        const auto* cap = static_cast<const btCapsuleShape*>(capW->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxW->getCollisionShape());
        result->setPersistentManifold(m_manifold);

        const btTransform& tc = capW->getWorldTransform();
        const btTransform& tb = boxW->getWorldTransform();
        const btTransform toBox = tb.inverse() * tc;
        btVector3 half(0, 0, 0);
        half[cap->getUpAxis()] = cap->getHalfHeight();
        const btVector3 a = toBox(-half), b = toBox(half);
        // Bullet's box is its core rounded by its margin, as its own convex test sees it.
        const float margin = box->getMargin();
        const btVector3 e = box->getHalfExtentsWithoutMargin();
        const float radius = cap->getRadius() + margin;

        const btVector3 p = a.lerp(b, nearestOnSegment(a, b, e));
        const btVector3 q = clampToBox(p, e);
        const btVector3 diff = p - q;
        const float dist2 = diff.length2();
        btVector3 normal, onBox;
        float depth;
        if (dist2 > 1e-12f) {
            const float dist = btSqrt(dist2);
            depth = dist - radius;
            if (depth > m_manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold) {
                result->refreshContactPoints();
                return;
            }
            normal = diff / dist;
            onBox = q;
        } else {
            depth = -leastPush(a, b, e, radius, normal, onBox);
        }
        onBox += normal * margin;
        // Bullet's normal is on the second body, toward the first: the box's, toward the capsule.
        result->addContactPoint(tb.getBasis() * normal, tb(onBox), depth);
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.f;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        if (m_manifold) out.push_back(m_manifold);
    }

private:
    btPersistentManifold* m_manifold = nullptr;
    bool m_swapped;
};

struct CreateCapsuleBox : btCollisionAlgorithmCreateFunc {
    explicit CreateCapsuleBox(bool swapped) { m_swapped = swapped; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
        return new (mem) CapsuleBoxAlgorithm(ci, body0, body1, m_swapped);
    }
};

} // namespace

void useCapsuleBoxContacts(btCollisionDispatcher& dispatcher) {
    // Stateless: shared by every dispatcher for the life of the process.
    static CreateCapsuleBox capsuleFirst(false), boxFirst(true);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst);
}

} // namespace eng
