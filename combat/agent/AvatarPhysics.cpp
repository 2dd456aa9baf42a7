#include "combat/agent/AvatarPhysics.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace KernoAgentSpace {

namespace {
glm::vec3 flat(glm::vec3 v) { return glm::vec3(v.x, 0.f, v.z); }
} // namespace

void AvatarPhysics::Initialize(KernoAvatarAgent* agent) {
    eng::Object* node = agent ? agent->object() : nullptr;
    if (!node) return;
    // A character controller would fight the body: the avatar moves by its body alone.
    if (auto* controller = node->getComponent<eng::CharacterController>()) {
        controller->setEnabled(false);
        eng::Object::destroy(controller);
    }

    auto* body = node->getComponent<eng::RigidBody>();
    if (!body) body = node->addComponent<eng::RigidBody>();
    body->setKinematic(false);
    // Turns only about the vertical.
    body->setConstraints(eng::RigidBody::FreezeRotationX | eng::RigidBody::FreezeRotationZ);
    body->setMass(movingMass);
    body->setDrag(0.f);
    body->setAngularDrag(0.f);
    body->setCollisionDetection(eng::CollisionDetection::ContinuousSpeculative);
    // Avatars part each other on the ground plane rather than through the solver.
    body->setInCrowd(true);

    auto* capsule = node->getComponent<eng::CapsuleCollider>();
    if (!capsule) {
        const float r = agent->unscaleAvatarBodyRange;
        capsule = node->addComponent<eng::CapsuleCollider>();
        capsule->setCenter({0.f, std::max(r, 1.f) + 0.02f, 0.f});
        capsule->setRadius(r);
        capsule->setHeight(2.f);
    }
    // The body is unlocked from here on, so its capsule collides (a lock that an earlier
    // deactivation interrupted would otherwise leave it off).
    capsule->setEnabled(true);

    m_rigid = body;
    m_collider = capsule;
    m_trans = node;
    m_orientations = eng::safeNormalize(node->transform().forward());
    m_KernoAvatarAgent = agent;
    physicState = true;
}

void AvatarPhysics::SetOrientations(glm::vec3 direction) {
    // On the ground plane: the body turns only about the vertical.
    glm::vec3 d = eng::safeNormalize(flat(direction));
    if (d != glm::vec3(0.f)) m_orientations = d;
}

void AvatarPhysics::SetPhysicsLockState(bool lock) {
    physicState = !lock;
    eng::RigidBody* body = m_rigid.get();
    if (!body) return;
    body->setKinematic(lock);
    if (eng::CapsuleCollider* capsule = m_collider.get()) capsule->setEnabled(!lock);
    body->setVelocity(glm::vec3(0.f));
    velocity = glm::vec3(0.f);
}

void AvatarPhysics::SetVelocity(glm::vec3 v, bool applyVelocityY) {
    if (applyVelocityY) {
        velocity = v;
        return;
    }
    velocity = flat(v);
    ApplyAvatarVelocity();
}

void AvatarPhysics::OnLateUpdate() {
    if (eng::Object* node = m_trans.get()) {
        eng::Transform& t = node->transform();
        // An immediate turn; the node is written only when the facing changes, so a standing
        // body is not teleported every frame.
        if (m_orientations != glm::vec3(0.f) && glm::dot(eng::safeNormalize(flat(t.forward())), m_orientations) < 0.99999f)
            t.lookAlong(m_orientations);
        glm::vec3 f = eng::safeNormalize(t.forward());
        if (f != glm::vec3(0.f)) m_orientations = f;
    }
    ApplyAvatarVelocity();
}

void AvatarPhysics::ApplyAvatarVelocity() {
    eng::RigidBody* body = m_rigid.get();
    if (!body) return;
    const float vy = body->velocity().y;
    body->setVelocity({velocity.x, vy <= 0.f ? vy : 0.1f, velocity.z});
    const float mass = glm::length(velocity) <= 0.1f ? standingMass : movingMass;
    if (body->mass() != mass) body->setMass(mass);
}

} // namespace KernoAgentSpace
