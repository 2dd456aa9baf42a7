#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// The upright capsule of a character moved by code rather than by a body (total height along
// Y, like a capsule collider). Avatars remove it and use a rigid body with a capsule instead.
class CharacterController : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) { setShapeValue(m_radius, r); }
    float height() const { return m_height; }
    void setHeight(float h) { setShapeValue(m_height, h); }
    // Fields of Collider and "radius", "height".
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale, bool movingBody) override;
    glm::vec3 closestLocal(const glm::vec3& q, const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;
    float minExtent(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.f;
};

} // namespace eng
