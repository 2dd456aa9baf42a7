#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class Joint;

enum class CollisionDetection : int { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// A body moved by the physics world (or, when kinematic, by its transform). Its shape is made of
// the enabled colliders on its object and on descendants that have no body of their own.
// Writing the transform of a moving body teleports it (its velocity is kept); writing the
// transform of a kinematic body moves it there over the next step, pushing what is in the way.
class RigidBody : public Component {
public:
    // Constraint mask bits (world axes).
    enum Constraint : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };

    RigidBody();
    ~RigidBody() override;

    float mass() const { return m_mass; }
    void setMass(float kg);
    // Linear and angular drag: the velocity is divided by (1 + drag * dt) every step.
    float drag() const { return m_drag; }
    void setDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float d);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool on);
    bool isKinematic() const { return m_kinematic; }
    void setKinematic(bool on);
    int constraints() const { return m_constraints; }
    void setConstraints(int mask);
    CollisionDetection collisionDetection() const { return m_detection; }
    void setCollisionDetection(CollisionDetection d);

    // World velocity of the centre of mass; radians per second about world axes.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // A force (newtons) acting through the next fixed step.
    void addForce(const glm::vec3& f);

    bool isSleeping() const;
    void wakeUp();

    // Upright characters of one crowd meet each other without the solver: after each step the
    // world pushes overlapping ones apart on the ground plane, the lighter one further (a
    // kinematic one does not give way), and takes out the speed at which they close. They meet
    // everything else as any body does. Only a single capsule on the body's own object counts;
    // no contact events pass between crowd members.
    bool inCrowd() const { return m_crowd; }
    void setInCrowd(bool on);

    // Fields "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints" (mask),
    // "collisionDetection" (0-3 or "Discrete", "Continuous", "ContinuousDynamic",
    // "ContinuousSpeculative").
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applyMotion(); // mass, drag, gravity, factors, continuous detection

    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_kinematic = false;
    bool m_crowd = false;
    int m_constraints = None;
    CollisionDetection m_detection = CollisionDetection::Discrete;
    glm::vec3 m_velocity{0.f};        // until the body exists
    glm::vec3 m_angularVelocity{0.f};

    // Kept by the physics world.
    bool m_registered = false;
    size_t m_slot = 0;
    std::unique_ptr<btRigidBody> m_rb;
    std::unique_ptr<btCompoundShape> m_compound; // none when a single collider's shape is used
    std::vector<Collider*> m_members; // in compound child order
    bool m_inBullet = false;
    bool m_compoundDirty = true;
    bool m_modeDirty = true; // kinematic or layer changed: re-enter the world
    glm::vec3 m_com{0.f};    // centre of mass in the object's space (scaled, unrotated)
    glm::vec3 m_unitInertia{1.f};
    float m_minExtent = 0.5f;
    int m_layer = 0;
    int m_depth = 0;
    Object* m_parentSeen = nullptr;
    uint64_t m_syncVersion = ~0ull;
    glm::vec3 m_stepVelocity{0.f}; // as the last step began (contacts)
    glm::vec3 m_writtenPos{0.f};   // local pose last written by the world
    glm::quat m_writtenRot{1.f, 0.f, 0.f, 0.f};
    // Drawing: world poses before and after the last step, and what was drawn.
    glm::vec3 m_prevPos{0.f}, m_currPos{0.f};
    glm::quat m_prevRot{1.f, 0.f, 0.f, 0.f}, m_currRot{1.f, 0.f, 0.f, 0.f};
    bool m_interpValid = false;
    bool m_drawnPos = false, m_drawnRot = false;
    glm::vec3 m_drawPos{0.f};
    glm::quat m_drawRot{1.f, 0.f, 0.f, 0.f};
    std::vector<Joint*> m_joints; // joints that use this body
};

} // namespace eng
