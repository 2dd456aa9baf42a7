#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) { setShapeValue(m_radius, r); }
    // Fields of Collider and "radius".
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale, bool movingBody) override;
    glm::vec3 closestLocal(const glm::vec3& q, const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;
    float minExtent(const glm::vec3& scale) const override;

private:
    float scaledRadius(const glm::vec3& scale) const;
    float m_radius = 0.5f;
};

} // namespace eng
