/*
 * Sphere geometry for the collider base class: shape, closest point, volume and extent all start
 * from scaledRadius, so they agree on the size under any scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/constants.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(SphereCollider, "SphereCollider");

float SphereCollider::scaledRadius(const glm::vec3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5. The floor of 1e-3 keeps the shape from vanishing at
    // radius 0.
    return std::max(std::abs(m_radius) * std::max({scale.x, scale.y, scale.z}), 1e-3f);
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale, bool) {
    return std::make_unique<btSphereShape>(scaledRadius(scale));
}

glm::vec3 SphereCollider::closestLocal(const glm::vec3& q, const glm::vec3& scale) const {
    float r = scaledRadius(scale);
    float d = glm::length(q);
    // q is measured from the centre. Points inside are returned as they are; with r = 1.5, (3, 0,
    // 0) is pulled back to (1.5, 0, 0). d cannot be 0 in the division, as it exceeds r.
    return d <= r ? q : q * (r / d);
}

float SphereCollider::volume(const glm::vec3& scale) const {
    float r = scaledRadius(scale);
    return 4.f / 3.f * glm::pi<float>() * r * r * r;
}

float SphereCollider::minExtent(const glm::vec3& scale) const { return scaledRadius(scale); }

void SphereCollider::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::load(fields, ctx);
    float r = m_radius;
    readSize(Fields(fields, ctx.name), "radius", r);
    setRadius(r);
}

} // namespace eng
