/*
 * Gives the collider base its box geometry. The Bullet shape, nearest point, volume and smallest
 * extent are all derived from the same half extents, so they describe one box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/object/Template.h"
#include "engine/physics/BulletMath.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace eng {
namespace {
// A size of (2, 4, 0) at scale 1 gives (1, 2, 0.001): the floor keeps a zero edge from making a
// box without thickness or volume. Only size is made positive here, so scale must arrive
// non-negative.
glm::vec3 halfSize(const glm::vec3& size, const glm::vec3& scale) {
    return glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(1e-3f));
}
} // namespace

ENG_REGISTER_COMPONENT(BoxCollider, "BoxCollider");

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale, bool) {
    glm::vec3 half = halfSize(m_size, scale);
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // The margin lies inside the box; keep it small next to thin sides.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

glm::vec3 BoxCollider::closestLocal(const glm::vec3& q, const glm::vec3& scale) const {
    glm::vec3 half = halfSize(m_size, scale);
    return glm::clamp(q, -half, half);
}

float BoxCollider::volume(const glm::vec3& scale) const {
    glm::vec3 h = halfSize(m_size, scale);
    return 8.f * h.x * h.y * h.z;
}

float BoxCollider::minExtent(const glm::vec3& scale) const {
    glm::vec3 h = halfSize(m_size, scale);
    return std::min({h.x, h.y, h.z});
}

void BoxCollider::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::load(fields, ctx);
    // Starts from the current size, so when the read changes nothing setSize sees an equal value
    // and the shape is not remade.
    glm::vec3 size = m_size;
    readSize(Fields(fields, ctx.name), "size", size);
    setSize(size);
}

} // namespace eng
