#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A box of the given size (full edge lengths), centred on the centre.
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& s) { setShapeValue(m_size, s); }
    // Fields of Collider and "size" [x, y, z].
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale, bool movingBody) override;
    glm::vec3 closestLocal(const glm::vec3& q, const glm::vec3& scale) const override;
    float volume(const glm::vec3& scale) const override;
    float minExtent(const glm::vec3& scale) const override;

private:
    glm::vec3 m_size{1.f};
};

} // namespace eng
