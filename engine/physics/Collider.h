#pragma once
#include "engine/object/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace eng {

class Fields;
class RigidBody;

// Base of the collision shapes. A collider on an object with a rigid body, or below one, is part
// of that body; any other collider is static and follows its transform. A trigger reports
// overlaps and pushes nothing. Sizes follow the object's scale; the centre is in the object's
// own (scaled) space. The collider takes part while it is enabled on an active object.
// Sizes and the centre read from templates follow the shape-size rule (base/ShapeExtent.h): a
// value beyond it is logged and the collider keeps what it had (the class default).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& c) { setShapeValue(m_center, c); }
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool on) { setShapeValue(m_trigger, on); }

    // The body this collider moves with (also for triggers), or null.
    RigidBody* attachedRigidBody() const { return m_owner; }
    // The point of this collider nearest to p; p itself when it lies inside.
    glm::vec3 closestPoint(const glm::vec3& p) const;

    // Fields "center" [x, y, z] and "isTrigger", then the shape's own.
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

    // The shape with its origin at the collider's centre, sized for the given scale; null when
    // there is nothing to collide with. movingBody: part of a non-kinematic body.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale, bool movingBody) = 0;
    // Nearest point to q, both in the collider's frame (origin at the centre, object axes,
    // sizes scaled).
    virtual glm::vec3 closestLocal(const glm::vec3& q, const glm::vec3& scale) const = 0;
    // Volume and smallest half-size at that scale (centre of mass, continuous detection).
    virtual float volume(const glm::vec3& scale) const = 0;
    virtual float minExtent(const glm::vec3& scale) const = 0;
    // Subclasses call this when a size changes.
    void shapeChanged();
    // Sets a value the shape is made from; the shape is remade only when it changes.
    template <typename T>
    void setShapeValue(T& member, const T& value) {
        if (value == member) return;
        member = value;
        shapeChanged();
    }
    // Leaves the world and drops the shape (subclasses whose shape uses their own data call it
    // in their destructor).
    void leaveWorld();

    // A size of a template (a number, or each number of a vector) from 0 to kMaxShapeExtent,
    // and a point or offset within kMaxShapeExtent of zero; false, logged with out untouched,
    // for anything else.
    static bool readSize(const Fields& f, const char* key, float& out);
    static bool readSize(const Fields& f, const char* key, glm::vec3& out);
    static bool readPoint(const Fields& f, const char* key, glm::vec3& out);

private:
    friend class PhysicsWorld;
    glm::vec3 m_center{0.f};
    bool m_trigger = false;

    // Kept by the physics world.
    bool m_registered = false;
    size_t m_slot = 0;
    uint64_t m_id = 0;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_standalone; // static colliders and triggers
    bool m_inBullet = false;                         // m_standalone is in the world
    bool m_needsPlace = true;                        // shape or placement out of date
    bool m_shapeDirty = true;
    bool m_builtMoving = false;
    glm::vec3 m_builtScale{0.f};
    RigidBody* m_owner = nullptr; // nearest body on this object or above
    bool m_member = false;        // part of m_owner's compound shape
    Object* m_parentSeen = nullptr;
    int m_layer = 0;
    uint64_t m_syncVersion = ~0ull;
    glm::vec3 m_relPos{0.f}; // members: pose relative to the body's object, without scale
    glm::quat m_relRot{1.f, 0.f, 0.f, 0.f};
};

} // namespace eng
