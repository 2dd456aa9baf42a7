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
#include <utility>

namespace eng {
namespace {

inline btVector3 clampToBox(const btVector3& p, const btVector3& e) {
    return btVector3(btClamped(p.x(), -e.x(), e.x()), btClamped(p.y(), -e.y(), e.y()), btClamped(p.z(), -e.z(), e.z()));
}

// The capsule's core segment a..b against the box of half extents e, in the box's frame: the
// parameter of the segment's point nearest the box (the first such point when several are).
// The squared distance to the box is a sum over the axes of a quadratic outside the slab
// |x| <= e and zero inside it, so between the points where the segment crosses a slab's faces
// it is one quadratic, whose least value is found in closed form.
float nearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& e) {
    const btVector3 d = b - a;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.f) continue;
        for (float face : {e[i], -e[i]}) {
            const float t = (face - a[i]) / d[i];
            if (t > 0.f && t < 1.f) cuts[n++] = t;
        }
    }
    // At most six crossings, in order.
    for (int i = 2; i < n; ++i)
        for (int j = i; j > 1 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    cuts[n++] = 1.f;
    auto dist2 = [&](float t) {
        const btVector3 p = a + d * t;
        return (p - clampToBox(p, e)).length2();
    };
    float best = dist2(0.f), bestT = 0.f;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        if (!(t1 > t0)) continue;
        // The quadratic A t^2 + B t (+ C) of this piece, from the slabs the piece lies outside.
        const float mid = 0.5f * (t0 + t1);
        float qa = 0.f, qb = 0.f;
        for (int i = 0; i < 3; ++i) {
            const float p = a[i] + mid * d[i];
            if (p > e[i] || p < -e[i]) {
                const float off = a[i] - (p > e[i] ? e[i] : -e[i]);
                qa += d[i] * d[i];
                qb += 2.f * off * d[i];
            }
        }
        const float t = qa > 0.f ? btClamped(-qb / (2.f * qa), t0, t1) : t0;
        if (const float f = dist2(t); f < best) best = f, bestT = t;
    }
    return bestT;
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
