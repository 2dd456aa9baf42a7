/*
 * Keeps the settings of a physics body and passes them on to its Bullet body. Each setter stores
 * its value in a member first, so it also works before a Bullet body exists; applyMotion writes
 * most of the stored values to Bullet together. Velocities are read from the Bullet body once
 * there is one. Changes of kinematic mode or crowd membership go to PhysicsWorld, which the body
 * joins on enable and leaves on disable. Changes that can set a resting body moving also wake it,
 * since Bullet does not move sleeping bodies.
 */
#include "engine/physics/RigidBody.h"

#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resource/ConfigAsset.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace eng {
namespace {
// Zeroes the frozen axes. Applied to a velocity it stops it there; applied to (1, 1, 1) it makes
// Bullet's factor: mask 10 (2 + 8) gives (0, 1, 0).
glm::vec3 maskLinear(glm::vec3 v, int c) {
    if (c & RigidBody::FreezePositionX) v.x = 0.f;
    if (c & RigidBody::FreezePositionY) v.y = 0.f;
    if (c & RigidBody::FreezePositionZ) v.z = 0.f;
    return v;
}
glm::vec3 maskAngular(glm::vec3 v, int c) {
    if (c & RigidBody::FreezeRotationX) v.x = 0.f;
    if (c & RigidBody::FreezeRotationY) v.y = 0.f;
    if (c & RigidBody::FreezeRotationZ) v.z = 0.f;
    return v;
}
} // namespace

ENG_REGISTER_COMPONENT(RigidBody, "RigidBody");

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // The world holds plain pointers to its bodies, so one destroyed while still registered has to
    // leave first.
    if (m_registered) PhysicsWorld::get().remove(this);
}

void RigidBody::onEnable() { PhysicsWorld::get().add(this); }
void RigidBody::onDisable() { PhysicsWorld::get().remove(this); }

// Can be repeated after any setting changes, as it rewrites the values from the members. Does
// nothing before the Bullet body exists.
void RigidBody::applyMotion() {
    btRigidBody* rb = m_rb.get();
    if (!rb) return;
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m_kinematic) {
        rb->setMassProps(0.f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // The unit inertia is per kilogram: 0.1 on an axis becomes 0.5 at 5 kg.
        rb->setMassProps(m_mass, toBt(m_unitInertia * m_mass));
    }
    rb->setCollisionFlags(flags); // setMassProps marks a massless body static
    // setMassProps changes the inertia in the body's own axes; the world-space tensor has to be
    // derived again from it.
    rb->updateInertiaTensor();
    rb->setDamping(0.f, 0.f); // drag is applied by the world, see PhysicsWorld::syncPoses
    rb->setLinearFactor(toBt(maskLinear(glm::vec3(1.f), m_constraints)));
    rb->setAngularFactor(toBt(maskAngular(glm::vec3(1.f), m_constraints)));
    // Comes after the mass, because Bullet turns this acceleration into a force using the mass.
    // The flag keeps the Bullet world from putting its own gravity on a body that has it switched
    // off.
    if (m_useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(toBt(PhysicsWorld::get().gravity()));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    // Every mode but Discrete is treated alike. With a smallest extent of 0.5, a step longer than
    // 0.25 is swept with a sphere of radius 0.2; a threshold of 0 turns the sweep off.
    if (m_detection != CollisionDetection::Discrete) {
        rb->setCcdMotionThreshold(m_minExtent * 0.5f);
        rb->setCcdSweptSphereRadius(m_minExtent * 0.4f);
    } else {
        rb->setCcdMotionThreshold(0.f);
        rb->setCcdSweptSphereRadius(0.f);
    }
}

void RigidBody::setMass(float kg) {
    // Written as a negated range test so that NaN fails it too. NaN becomes 1, -5 becomes 1e-4 and
    // infinity becomes 1e9.
    if (!(kg >= 1e-4f && kg <= 1e9f)) {
        float fixed = std::isnan(kg) ? 1.f : std::clamp(kg, 1e-4f, 1e9f);
        logWarning("rigid body on {}: mass {} is out of range; {} is used", object() ? object()->name() : "?", kg, fixed);
        kg = fixed;
    }
    m_mass = kg;
    // A kinematic body keeps zero mass in Bullet; the new value is just stored until applyMotion
    // runs in dynamic mode.
    if (m_rb && !m_kinematic) {
        m_rb->setMassProps(m_mass, toBt(m_unitInertia * m_mass));
        m_rb->updateInertiaTensor();
    }
}

void RigidBody::setDrag(float d) {
    // Negative values, NaN and anything from 1e9 up fall back to no drag.
    m_drag = d > 0.f && d < 1e9f ? d : 0.f;
}

void RigidBody::setAngularDrag(float d) {
    m_angularDrag = d > 0.f && d < 1e9f ? d : 0.f;
}

void RigidBody::setUseGravity(bool on) {
    if (m_useGravity == on) return;
    m_useGravity = on;
    if (m_rb) {
        applyMotion();
        // A sleeping body would otherwise stay where it rests, whatever its gravity now is.
        if (!m_kinematic) m_rb->activate();
    }
}

void RigidBody::setKinematic(bool on) {
    if (m_kinematic == on) return;
    m_kinematic = on;
    if (m_registered) PhysicsWorld::get().bodyModeChanged(this);
}

void RigidBody::setInCrowd(bool on) {
    if (m_crowd == on) return;
    m_crowd = on;
    // Pairs were filtered when they were found.
    if (m_registered) PhysicsWorld::get().bodyModeChanged(this);
}

void RigidBody::setConstraints(int mask) {
    // Drops bits that are no constraint: 127 is stored as 126.
    m_constraints = mask & FreezeAll;
    m_velocity = maskLinear(m_velocity, m_constraints);
    m_angularVelocity = maskAngular(m_angularVelocity, m_constraints);
    if (!m_rb) return;
    applyMotion();
    // The factors set by applyMotion scale forces and impulses but not speed the body already has,
    // so that is removed from the frozen axes here.
    m_rb->setLinearVelocity(toBt(maskLinear(toGlm(m_rb->getLinearVelocity()), m_constraints)));
    m_rb->setAngularVelocity(toBt(maskAngular(toGlm(m_rb->getAngularVelocity()), m_constraints)));
    if (!m_kinematic) m_rb->activate();
}

void RigidBody::setCollisionDetection(CollisionDetection d) {
    m_detection = d;
    if (m_rb) applyMotion();
}

glm::vec3 RigidBody::velocity() const { return m_rb ? toGlm(m_rb->getLinearVelocity()) : m_velocity; }

void RigidBody::setVelocity(const glm::vec3& v) {
    if (!usable(v)) {
        logWarning("rigid body on {}: velocity is not a usable vector; kept", object() ? object()->name() : "?");
        return;
    }
    m_velocity = maskLinear(v, m_constraints);
    if (!m_rb) return;
    m_rb->setLinearVelocity(toBt(m_velocity));
    // Setting a zero velocity lets a sleeping body sleep on.
    if (m_velocity != glm::vec3(0.f) && !m_kinematic) m_rb->activate();
}

glm::vec3 RigidBody::angularVelocity() const { return m_rb ? toGlm(m_rb->getAngularVelocity()) : m_angularVelocity; }

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (!usable(w)) {
        logWarning("rigid body on {}: angular velocity is not a usable vector; kept", object() ? object()->name() : "?");
        return;
    }
    m_angularVelocity = maskAngular(w, m_constraints);
    if (!m_rb) return;
    m_rb->setAngularVelocity(toBt(m_angularVelocity));
    if (m_angularVelocity != glm::vec3(0.f) && !m_kinematic) m_rb->activate();
}

void RigidBody::addForce(const glm::vec3& f) {
    if (!usable(f)) {
        logWarning("rigid body on {}: force is not a usable vector; ignored", object() ? object()->name() : "?");
        return;
    }
    // A force is not stored for later: without a Bullet body in the world, or on a kinematic one,
    // it is dropped.
    if (!m_rb || !m_inBullet || m_kinematic) return;
    m_rb->applyCentralForce(toBt(f));
    if (f != glm::vec3(0.f)) m_rb->activate();
}

bool RigidBody::isSleeping() const {
    return m_rb && m_inBullet && m_rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (m_rb && !m_kinematic) m_rb->activate(true);
}

void RigidBody::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Fields f(fields, ctx.name);
    float mass = m_mass, drag = m_drag, angularDrag = m_angularDrag;
    bool gravity = m_useGravity, kinematic = m_kinematic;
    int mask = m_constraints;
    f.get("mass", mass);
    f.get("drag", drag);
    f.get("angularDrag", angularDrag);
    f.get("useGravity", gravity);
    f.get("isKinematic", kinematic);
    f.get("constraints", mask);
    // Going through the setters gives loaded values the same range checks as values set from code.
    setMass(mass);
    setDrag(drag);
    setAngularDrag(angularDrag);
    setUseGravity(gravity);
    setKinematic(kinematic);
    setConstraints(mask);
    if (f.has("collisionDetection")) {
        const auto& v = fields["collisionDetection"];
        // The order must match CollisionDetection, as the index found is cast to it: "Continuous"
        // gives 1. Anything else leaves -1, and the range test below also turns away integers such
        // as 7.
        static const char* names[] = {"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"};
        int mode = -1;
        if (v.is_number_integer()) mode = v.get<int>();
        else if (v.is_string())
            for (int i = 0; i < 4; ++i)
                if (v.get<std::string>() == names[i]) mode = i;
        if (mode >= 0 && mode < 4) setCollisionDetection(static_cast<CollisionDetection>(mode));
        else logWarning("{}: collisionDetection {} is unknown; Discrete is used", ctx.name, jsonExcerpt(v));
    }
}

} // namespace eng
