#pragma once
#include "engine/object/Ref.h"

#include <glm/glm.hpp>

namespace eng {
class CapsuleCollider;
class Object;
class RigidBody;
} // namespace eng

namespace KernoAgentSpace {

class KernoAvatarAgent;

// The physics driver of an avatar: sets up the body and capsule on the agent's node, holds the
// velocity the avatar's logic asks for and the facing it should turn to, and writes both late
// in every rendered frame. Locking makes the body kinematic and switches the capsule off.
class AvatarPhysics {
public:
    // The desired facing, normalised.
    glm::vec3 m_orientations{0.f, 0.f, 1.f};
    // The stored velocity.
    glm::vec3 velocity{0.f};
    eng::Ref<eng::Object> m_trans;
    eng::Ref<eng::RigidBody> m_rigid;
    eng::Ref<eng::CapsuleCollider> m_collider;
    eng::Ref<KernoAvatarAgent> m_KernoAvatarAgent;
    // True while the body is unlocked.
    bool physicState = true;

    // Mass of a body that stands (stored speed 0.1 or less) and of one that moves.
    static constexpr float standingMass = 6000.f;
    static constexpr float movingMass = 60.f;

    bool PhysicState() const { return physicState; }
    const glm::vec3& m_velocity() const { return velocity; }
    void m_velocity(const glm::vec3& v) { velocity = v; }

    // Run at every enable of the agent: takes or adds the body and the capsule.
    void Initialize(KernoAvatarAgent* agent);
    void SetOrientations(glm::vec3 direction);
    void SetPhysicsLockState(bool lock);
    // Without applyVelocityY the vertical part is dropped and the velocity applied at once;
    // with it the whole vector waits for the next late update.
    void SetVelocity(glm::vec3 v, bool applyVelocityY = false);
    // Late in every rendered frame: turn to the desired facing, apply the stored velocity.
    void OnLateUpdate();
    void ApplyAvatarVelocity();
};

} // namespace KernoAgentSpace
