/*
 * Picks a direction from the caster's heading or from the line between the two positions, and
 * scales it by speed.
 */
#include "effects/stiff/BeatBackProcesser.h"

#include "engine/object/Transform.h"

#include <cmath>

glm::vec3 BeatBackProcesser::ProcessBeatBack(BeatBackType type, float speed, const eng::Transform* caster, glm::vec3 target) {
    if (!caster) return glm::vec3(0.f);
    const glm::vec3 F = caster->forward();
    const glm::vec3 C = caster->position();
    switch (type) {
    case BeatBackType::casterForward: return eng::safeNormalize(glm::vec3(-F.x, 0.f, -F.z)) * speed;
    case BeatBackType::casterToTarget: return eng::safeNormalize(C - target) * speed;
    case BeatBackType::casterForwardFade:
        // Strength halves with each unit of distance: speed 8 at distance 2 gives 8 * 0.25 = 2.
        return eng::safeNormalize(-F) * speed * std::pow(0.5f, glm::length(C - target));
    case BeatBackType::TargetToCaster: return eng::safeNormalize(target - C) * speed;
    }
    return glm::vec3(0.f);
}
