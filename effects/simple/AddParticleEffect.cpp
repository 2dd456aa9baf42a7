#include "effects/simple/AddParticleEffect.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "engine/object/Object.h"

#include <glm/gtc/quaternion.hpp>

namespace {
float angleBetween(float a, float b) { return glm::radians(BattleTool::rng.range(std::min(a, b), std::max(a, b))); }

// The object and every part below it that is active in its own right (the parts the pool sizes).
void setScaleOfParts(eng::Object* go, const glm::vec3& scale) {
    go->transform().setLocalScale(scale);
    for (size_t i = 0; i < go->childCount(); ++i)
        go->child(i)->visit(
            [&scale](eng::Object& o) {
                if (!o.activeSelf()) return false;
                o.transform().setLocalScale(scale);
                return true;
            },
            true);
}
} // namespace

void AddParticleEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    // A permanent effect has no length for its copy: it would never go back to the pool.
    if (!effectsPath.empty() && duration > 0.f) requestVisual(duration);
}

void AddParticleEffect::EffectParticleObjEnable(eng::Object* visual) {
    if (!visual) return;
    eng::Transform& t = visual->transform();
    Avatar* carrier = caster.get();
    if (eng::Object* node = carrier && carrier->agent() ? carrier->agent()->object() : nullptr) {
        eng::Object* previous = visual->parent();
        visual->setParent(node, true);
        t.setLocalPosition(effectsPosOffset);
        t.setLocalEulerAngles(effectsRotationOffset);
        visual->setParent(previous, true);
    }
    t.setRotation(t.rotation() * glm::angleAxis(angleBetween(minRotationRange.z, maxRotationRange.z), glm::vec3(0, 0, 1)));
    t.setRotation(t.rotation() * glm::angleAxis(angleBetween(minRotationRange.y, maxRotationRange.y), glm::vec3(0, 1, 0)));
    t.setRotation(t.rotation() * glm::angleAxis(angleBetween(minRotationRange.x, maxRotationRange.x), glm::vec3(1, 0, 0)));
    setScaleOfParts(visual, effectsTemplateScale);
}
