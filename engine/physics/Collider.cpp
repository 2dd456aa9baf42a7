/*
 * Connects a collider to the physics world and holds what the concrete shapes share: closest-point
 * conversion, common template fields and range-checked reads. Enabling adds it to the world and
 * disabling removes it, while a changed value marks the shape dirty and notifies the world only if
 * the collider is registered.
 */
#include "engine/physics/Collider.h"

#include "engine/base/ShapeExtent.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/ConfigAsset.h"

#include <btBulletCollisionCommon.h>

namespace eng {

Collider::Collider() = default;
Collider::~Collider() { leaveWorld(); }

void Collider::leaveWorld() {
    // The order matters: the world is told while the shape still exists, then the standalone
    // object lets go of its pointer, and only then is the shape freed.
    PhysicsWorld::get().destroyed(this);
    if (m_standalone) m_standalone->setCollisionShape(nullptr);
    m_shape.reset();
}

void Collider::onEnable() { PhysicsWorld::get().add(this); }
void Collider::onDisable() { PhysicsWorld::get().remove(this); }

void Collider::shapeChanged() {
    m_shapeDirty = true;
    if (m_registered) PhysicsWorld::get().colliderChanged(this);
}

glm::vec3 Collider::closestPoint(const glm::vec3& p) const {
    const Transform& t = transform();
    const glm::quat q = t.rotation();
    // The centre goes through the full transform, scale included, but the offset from it is only
    // unrotated and stays in world units. The scale is therefore passed on for the sizes, made
    // positive so that mirrored objects work.
    const glm::vec3 origin = t.transformPoint(m_center);
    const glm::vec3 local = glm::inverse(q) * (p - origin);
    return origin + q * closestLocal(local, glm::abs(t.lossyScale()));
}

void Collider::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Fields f(fields, ctx.name);
    glm::vec3 center = m_center;
    bool trigger = m_trigger;
    readPoint(f, "center", center);
    f.get("isTrigger", trigger);
    setCenter(center);
    setTrigger(trigger);
}

bool Collider::readSize(const Fields& f, const char* key, float& out) {
    return f.getInRange(key, out, 0.f, kMaxShapeExtent);
}

namespace {
// The vector form of Fields::getInRange: each number held to lo..hi.
bool readWithin(const Fields& f, const char* key, glm::vec3& out, float lo, float hi) {
    // Works on a copy because one number out of range rejects the whole vector: a size of [1, -2,
    // 1] changes nothing in out.
    glm::vec3 v = out;
    if (!f.get(key, v)) return false;
    if (glm::any(glm::lessThan(v, glm::vec3(lo))) || glm::any(glm::greaterThan(v, glm::vec3(hi)))) {
        f.reject(key, fmt::format("outside {} to {}; [{}, {}, {}] is used", lo, hi, out.x, out.y, out.z));
        return false;
    }
    out = v;
    return true;
}
} // namespace

bool Collider::readSize(const Fields& f, const char* key, glm::vec3& out) {
    return readWithin(f, key, out, 0.f, kMaxShapeExtent);
}
bool Collider::readPoint(const Fields& f, const char* key, glm::vec3& out) {
    return readWithin(f, key, out, -kMaxShapeExtent, kMaxShapeExtent);
}

} // namespace eng
