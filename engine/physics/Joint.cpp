/*
 * Holds the settings of a link between two rigid bodies and reports edits to the physics world,
 * which builds the Bullet constraint. A setter stores its value and calls changed(), which makes
 * the world drop the constraint; the world's next flush links it again from the new values.
 * Setters that alter the geometry also clear m_framesValid, so the rest pose is taken afresh,
 * while the limits and the collision flag leave it alone.
 */
#include "engine/physics/Joint.h"

#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/ConfigAsset.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace eng {

ENG_REGISTER_COMPONENT(Joint, "Joint");

Joint::Joint() = default;

Joint::~Joint() {
    // The world's joint list holds plain pointers, so a joint that is still registered has to
    // leave before its memory goes.
    if (m_registered) PhysicsWorld::get().remove(this);
}

void Joint::onEnable() { PhysicsWorld::get().add(this); }
void Joint::onDisable() { PhysicsWorld::get().remove(this); }

void Joint::changed() {
    if (m_registered) PhysicsWorld::get().jointChanged(this);
}

void Joint::setType(Type t) {
    if (t == m_type) return;
    m_type = t;
    m_framesValid = false;
    changed();
}

void Joint::setConnectedBody(RigidBody* b) {
    // An equal address counts as unchanged only while its target is alive; a dead reference can
    // still hold the old address.
    if (m_connected.raw() == b && (b == nullptr || m_connected.alive())) return;
    m_connected = b;
    m_framesValid = false;
    changed();
}

void Joint::setAnchor(const glm::vec3& a) {
    m_anchor = a;
    m_framesValid = false;
    changed();
}

void Joint::setAxis(const glm::vec3& a) {
    m_axis = a;
    m_framesValid = false;
    changed();
}

void Joint::setBallLimits(float swingDegrees, float twistDegrees) {
    m_swingLimit = swingDegrees;
    m_twistLimit = twistDegrees;
    changed();
}

void Joint::setHingeLimits(float lowDegrees, float highDegrees) {
    // Limits given the wrong way round are put in order: (30, -10) is stored as low -10 and high
    // 30.
    if (lowDegrees > highDegrees) std::swap(lowDegrees, highDegrees);
    m_lowLimit = lowDegrees;
    m_highLimit = highDegrees;
    changed();
}

void Joint::setEnableCollision(bool on) {
    m_enableCollision = on;
    changed();
}

void Joint::load(const nlohmann::json& fields, TemplateContext& ctx) {
    Fields f(fields, ctx.name);
    std::string type;
    f.get("jointType", type);
    if (type == "Hinge") setType(Type::Hinge);
    else if (type == "Ball" || type.empty()) setType(Type::Ball);
    else logWarning("{}: jointType {} is unknown; Ball is used", ctx.name, type);
    if (f.has("connectedBody")) {
        RigidBody* b = ctx.component<RigidBody>(fields["connectedBody"]);
        if (!b) logError("{}: the joint's connected object has no rigid body", ctx.name);
        setConnectedBody(b);
    }
    // Seeded with the current values, so a field that is left out keeps its setting when the
    // setters run below.
    glm::vec3 anchor = m_anchor, axis = m_axis;
    float swing = m_swingLimit, twist = m_twistLimit, low = m_lowLimit, high = m_highLimit;
    bool collide = m_enableCollision;
    f.get("anchor", anchor);
    f.get("axis", axis);
    f.get("swingLimit", swing);
    f.get("twistLimit", twist);
    f.get("lowLimit", low);
    f.get("highLimit", high);
    f.get("enableCollision", collide);
    setAnchor(anchor);
    setAxis(axis);
    setBallLimits(swing, twist);
    setHingeLimits(low, high);
    setEnableCollision(collide);
}

} // namespace eng
