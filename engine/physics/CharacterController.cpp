/*
 * An upright capsule collider that borrows its shape and queries from CapsuleCollider, with the
 * axis fixed to Y. Sharing those functions means a controller and a Y capsule of equal radius,
 * height and scale have the same geometry.
 */
#include "engine/physics/CharacterController.h"

#include "engine/object/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resource/ConfigAsset.h"

#include <btBulletCollisionCommon.h>

namespace eng {

ENG_REGISTER_COMPONENT(CharacterController, "CharacterController");

std::unique_ptr<btCollisionShape> CharacterController::makeShape(const glm::vec3& scale, bool) {
    return CapsuleCollider::makeCapsule(m_radius, m_height, CapsuleCollider::Y, scale);
}

glm::vec3 CharacterController::closestLocal(const glm::vec3& q, const glm::vec3& scale) const {
    return CapsuleCollider::closestOnCapsule(q, m_radius, m_height, CapsuleCollider::Y, scale);
}

float CharacterController::volume(const glm::vec3& scale) const {
    return CapsuleCollider::capsuleVolume(m_radius, m_height, CapsuleCollider::Y, scale);
}

float CharacterController::minExtent(const glm::vec3& scale) const {
    return CapsuleCollider::capsuleMinExtent(m_radius, m_height, CapsuleCollider::Y, scale);
}

void CharacterController::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::load(fields, ctx);
    Fields f(fields, ctx.name);
    // The locals start at the current values, so a field that is not accepted leaves its member
    // alone, and the setters then skip the shape change.
    float r = m_radius, h = m_height;
    readSize(f, "radius", r);
    readSize(f, "height", h);
    setRadius(r);
    setHeight(h);
}

} // namespace eng
