#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

class btTypedConstraint;

namespace eng {

class RigidBody;

// Joins the rigid body on this object to a connected body (or to the world when there is none)
// at an anchor point. A ball joint swings within a cone around the axis and twists about it; a
// hinge turns about the axis between two angles. The pose when the joint first finds both bodies
// is its rest pose (a new anchor, axis, type or connected body takes the pose of that moment).
// The link holds while either body moves by physics; between kinematic bodies it rests.
class Joint : public Component {
public:
    enum class Type { Ball, Hinge };

    Joint();
    ~Joint() override;

    Type type() const { return m_type; }
    void setType(Type t);
    RigidBody* connectedBody() const { return m_connected.get(); }
    void setConnectedBody(RigidBody* b);
    // In this object's space.
    const glm::vec3& anchor() const { return m_anchor; }
    void setAnchor(const glm::vec3& a);
    const glm::vec3& axis() const { return m_axis; }
    void setAxis(const glm::vec3& a);
    // Degrees. Ball: swing cone half-angle and twist either way; hinge: lowest and highest angle.
    float swingLimit() const { return m_swingLimit; }
    float twistLimit() const { return m_twistLimit; }
    void setBallLimits(float swingDegrees, float twistDegrees);
    float lowLimit() const { return m_lowLimit; }
    float highLimit() const { return m_highLimit; }
    void setHingeLimits(float lowDegrees, float highDegrees);
    // Whether the two joined bodies collide with each other (off by default).
    bool enableCollision() const { return m_enableCollision; }
    void setEnableCollision(bool on);
    // Linked in the world now (both bodies present, one of them not kinematic).
    bool linked() const { return m_constraint != nullptr; }

    // Fields "jointType" ("Ball" or "Hinge"), "connectedBody" (a reference to an object with a
    // body), "anchor", "axis", "swingLimit", "twistLimit", "lowLimit", "highLimit",
    // "enableCollision".
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void changed();

    Type m_type = Type::Ball;
    Ref<RigidBody> m_connected;
    glm::vec3 m_anchor{0.f};
    glm::vec3 m_axis{1.f, 0.f, 0.f};
    float m_swingLimit = 180.f;
    float m_twistLimit = 180.f;
    float m_lowLimit = -180.f;
    float m_highLimit = 180.f;
    bool m_enableCollision = false;

    // Kept by the physics world.
    bool m_registered = false;
    size_t m_slot = 0;
    std::unique_ptr<btTypedConstraint> m_constraint;
    RigidBody* m_linkedA = nullptr;
    RigidBody* m_linkedB = nullptr;
    bool m_framesValid = false; // rest frames in each object's space (unscaled)
    glm::vec3 m_framePosA{0.f}, m_framePosB{0.f};
    glm::quat m_frameRotA{1.f, 0.f, 0.f, 0.f}, m_frameRotB{1.f, 0.f, 0.f, 0.f};
    bool m_dirty = true;
};

} // namespace eng
