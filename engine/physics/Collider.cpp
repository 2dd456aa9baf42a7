#include "engine/physics/Collider.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/ConfigAsset.h"

#include <btBulletCollisionCommon.h>

namespace eng {

Collider::Collider() = default;
Collider::~Collider() { leaveWorld(); }

void Collider::leaveWorld() {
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
    const glm::vec3 origin = t.transformPoint(m_center);
    const glm::vec3 local = glm::inverse(q) * (p - origin);
    return origin + q * closestLocal(local, glm::abs(t.lossyScale()));
}

void Collider::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Fields f(fields, ctx.name);
    glm::vec3 center = m_center;
    bool trigger = m_trigger;
    f.get("center", center);
    f.get("isTrigger", trigger);
    setCenter(center);
    setTrigger(trigger);
}

} // namespace eng
