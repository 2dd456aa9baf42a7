/*
 * Turns a radius, a total height and an axis into a capsule, both as a Bullet shape and as
 * closed-form queries. The static functions first reduce their input to a scaled radius and half
 * segment, so shape, nearest point, volume and extent agree. The overrides only pass in this
 * collider's members, which lets other colliders use the same maths.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {
// Scaled radius and half the length of the straight part.
void scaled(float radius, float height, int axis, const glm::vec3& scale, float& r, float& halfSegment) {
    // Example: radius 0.5, height 2, axis Y and scale (1, 2, 3) give across 3, so r is 1.5 and
    // halfSegment is 2 * 2 * 0.5 - 1.5 = 0.5. The larger cross scale wins because a capsule's
    // section must stay round.
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = std::max(std::abs(radius) * across, 1e-3f);
    // The caps take their length out of the total height; when they use it all up, the clamp
    // leaves 0 and the capsule is a sphere.
    halfSegment = std::max(0.f, std::abs(height) * along * 0.5f - r);
}
} // namespace

ENG_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider");

std::unique_ptr<btCollisionShape> CapsuleCollider::makeCapsule(float radius, float height, int axis,
                                                               const glm::vec3& scale) {
    float r, half;
    scaled(radius, height, axis, scale, r, half);
    if (half <= 0.f) return std::make_unique<btSphereShape>(r);
    // Bullet's capsule height is the straight part only.
    switch (axis) {
    case X: return std::make_unique<btCapsuleShapeX>(r, 2.f * half);
    case Z: return std::make_unique<btCapsuleShapeZ>(r, 2.f * half);
    default: return std::make_unique<btCapsuleShape>(r, 2.f * half);
    }
}

glm::vec3 CapsuleCollider::closestOnCapsule(const glm::vec3& q, float radius, float height, int axis,
                                            const glm::vec3& scale) {
    float r, half;
    scaled(radius, height, axis, scale, r, half);
    glm::vec3 onAxis(0.f);
    // The nearest point of the core segment; with half at 0 it is the centre, so the same code
    // serves the sphere.
    onAxis[axis] = std::clamp(q[axis], -half, half);
    glm::vec3 away = q - onAxis;
    float d = glm::length(away);
    // A point inside is returned as it is. This also protects the division: r is at least 0.001,
    // so d is above zero whenever it is used.
    return d <= r ? q : onAxis + away * (r / d);
}

float CapsuleCollider::capsuleVolume(float radius, float height, int axis, const glm::vec3& scale) {
    float r, half;
    scaled(radius, height, axis, scale, r, half);
    // A cylinder of length 2 * half plus the two caps, which together make one full sphere.
    return glm::pi<float>() * r * r * (2.f * half + 4.f / 3.f * r);
}

float CapsuleCollider::capsuleMinExtent(float radius, float height, int axis, const glm::vec3& scale) {
    float r, half;
    scaled(radius, height, axis, scale, r, half);
    return r;
}

void CapsuleCollider::setDirection(int axis) {
    ENG_ASSERT(axis >= X && axis <= Z, "a capsule direction other than X, Y or Z");
    setShapeValue(m_direction, axis);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale, bool) {
    return makeCapsule(m_radius, m_height, m_direction, scale);
}

glm::vec3 CapsuleCollider::closestLocal(const glm::vec3& q, const glm::vec3& scale) const {
    return closestOnCapsule(q, m_radius, m_height, m_direction, scale);
}

float CapsuleCollider::volume(const glm::vec3& scale) const {
    return capsuleVolume(m_radius, m_height, m_direction, scale);
}

float CapsuleCollider::minExtent(const glm::vec3& scale) const {
    return capsuleMinExtent(m_radius, m_height, m_direction, scale);
}

void CapsuleCollider::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::load(fields, ctx);
    Fields f(fields, ctx.name);
    float r = m_radius, h = m_height;
    int dir = m_direction;
    readSize(f, "radius", r);
    readSize(f, "height", h);
    // The read may already have put a bad number into dir, so it is set back to the member before
    // setDirection, which asserts the range.
    if (f.get("direction", dir) && (dir < X || dir > Z)) {
        logWarning("{}: capsule collider direction {} is not 0, 1 or 2; kept", ctx.name, dir);
        dir = m_direction;
    }
    setRadius(r);
    setHeight(h);
    setDirection(dir);
}

} // namespace eng
