#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule along one of the object's axes (Y by default). The height is the total height,
// end caps included; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    enum Axis : int { X = 0, Y = 1, Z = 2 };

    float radius() const { return m_radius; }
    void setRadius(float r) { setShapeValue(m_radius, r); }
    float height() const { return m_height; }
    void setHeight(float h) { setShapeValue(m_height, h); }
    int direction() const { return m_direction; }
    void setDirection(int axis);
    // Fields of Collider and "radius", "height", "direction" (0 x, 1 y, 2 z).
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

    // Capsule maths shared with the character controller.
    static std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis, const glm::vec3& scale);
    static glm::vec3 closestOnCapsule(const glm::vec3& q, float radius, float height, int axis, const glm::vec3& scale);
    static float capsuleVolume(float radius, float height, int axis, const glm::vec3& scale);
    static float capsuleMinExtent(float radius, float height, int axis, const glm::vec3& scale);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale, bool movingBody) override;
    glm::vec3 closestLocal(const glm::vec3& q, const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;
    float minExtent(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = Y;
};

} // namespace eng
