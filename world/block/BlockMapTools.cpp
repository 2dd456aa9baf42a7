/*
 * Turns a group of objects by a quarter when something hits a landing pad, and reads the template
 * fields for this and for block units. A collision asks for a turn, the checks may refuse it, and
 * a task then moves the root in small steps. A flag on the shared manager bars other turns
 * meanwhile, while m_turning marks the pad that holds it, so that only this pad gives it back.
 */
#include "world/block/BlockMapTools.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/resource/Fields.h"
#include "engine/task/Task.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(BlockMapFramework::BlockUnit, "BlockUnit");
ENG_REGISTER_COMPONENT(BlockMapFramework::BlockMap, "BlockMap");
ENG_REGISTER_COMPONENT(BlockRotationGroup, "BlockRotationGroup");

namespace BlockMapFramework {

void BlockUnit::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("prefabPath", prefabPath);
}

} // namespace BlockMapFramework

namespace {
bool& rotating() { return BlockMapFramework::BlockMapManager::Instance().ifRotaioning; }
} // namespace

void BlockRotationGroup::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("force", force);
    if (const nlohmann::json* r = f.find("portalNext")) portalNext = ctx.object(*r);
    if (const nlohmann::json* r = f.find("root")) root = ctx.object(*r);
}

bool BlockRotationGroup::ifEnable() const { return transform().up().y == 1.f; }

// The throw does not depend on the checks for a turn: a tilted pad, or one hit while a group is
// turning, still launches the body.
void BlockRotationGroup::onCollisionEnter(const eng::Contact& c) {
    if (c.rigidBody) c.rigidBody->setVelocity(glm::vec3(0.f, 1.f, 0.f) * force);
    PortalRotation();
}

void BlockRotationGroup::PortalRotation() {
    if (!root || !portalNext || !ifEnable() || rotating()) return;
    tasks().start(SmoothRotation());
}

eng::Task BlockRotationGroup::SmoothRotation() {
    rotating() = true;
    m_turning = true;
    // The sign is chosen so that the next pad's up axis swings towards world up. With right
    // (1,0,0) and the next up (0,0,-1), the cross product is (1,0,0) and the turn is +90 degrees.
    // Parallel up axes give 0 and so -90.
    const float direction =
        glm::dot(glm::cross(portalNext ? portalNext->transform().up() : glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f)),
                 transform().right()) > 0.f
            ? 1.f
            : -1.f;
    float turned = 0.f; // the share of the quarter turn made so far
    for (eng::Elapsed t(eng::Elapsed::Scaled);;) {
        const float f = t.fraction(kTurnSeconds);
        // The pivot and axis are read anew each step: they turn with the group.
        if (root && portalNext && f > turned) {
            const glm::vec3 pivot = (transform().position() + portalNext->transform().position()) * 0.5f;
            // Only the share gained since the last step is applied, so uneven steps still add up:
            // going from 0.50 to 0.52 turns 1.8 degrees.
            const glm::quat q = glm::angleAxis(glm::radians(direction * 90.f * (f - turned)), glm::normalize(transform().right()));
            eng::Transform& group = root->transform();
            group.setPosition(pivot + q * (group.position() - pivot));
            // Normalizing keeps rounding from building up in the rotation over the many small
            // steps.
            group.setRotation(glm::normalize(q * group.rotation()));
        }
        turned = f;
        if (f >= 1.f) break;
        auto w = eng::seconds(kStepSeconds);
        co_await w;
    }
    rotating() = false;
    m_turning = false;
}

void BlockRotationGroup::onDisable() {
    // A turn stopped with its object must not keep every other group from turning.
    if (m_turning && !object()->activeInHierarchy()) {
        m_turning = false;
        rotating() = false;
    }
}

void BlockRotationGroup::onDestroy() {
    // A pad that is not turning must leave the flag alone, since another pad may hold it.
    if (!m_turning) return;
    m_turning = false;
    rotating() = false;
}
