#pragma once
#include "combat/avatar/StiffLevel.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class EffectBaseConfig;

// What a hit-to-trigger asset hands to each prop it makes (lists shared, not copied). The prop's
// own defaults differ from the asset's, so each side sets its own.
struct GameElement_HitToTriggerSettings {
    // Number of the last hit.
    int triggerTimes = 0;
    // After the last hit: removed (true) or only disabled (false).
    bool ifTriggerOverDistroy = false;
    std::vector<std::shared_ptr<EffectBaseConfig>> everyTriggerDoEffect;
    std::vector<std::shared_ptr<EffectBaseConfig>> lastTriggerDoEffect;
    int toughnessDispel = 0;
    StiffLevel stiffLevel = StiffLevel::L0;
    // Length of the push written into each effect.
    float beatBackSpeed = 0.f;
    // Hit radius the attack clips use.
    float itemRange = 0.f;
    // Pooled hit effect; empty for none.
    std::string hittedEffectPath;
    glm::vec3 hiteffectOffset{0.f};
    float hitEffectScale = 0.f;

    template <typename F>
    void fields(F&& f) {
        f("triggerTimes", triggerTimes);
        f("ifTriggerOverDistroy", ifTriggerOverDistroy);
        f("everyTriggerDoEffect", everyTriggerDoEffect);
        f("lastTriggerDoEffect", lastTriggerDoEffect);
        f("toughnessDispel", toughnessDispel);
        f("stiffLevel", stiffLevel);
        f("beatBackSpeed", beatBackSpeed);
        f("itemRange", itemRange);
        f("hittedEffectPath", hittedEffectPath);
        f("hiteffectOffset", hiteffectOffset);
        f("hitEffectScale", hitEffectScale);
    }
};
