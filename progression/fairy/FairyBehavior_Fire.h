#pragma once
#include "engine/object/Ref.h"
#include "progression/fairy/FairyBehavior.h"

#include <cstdint>

class Avatar;

// One shot at the nearest enemy: faces it, releases one ball at fireTimePoint and ends; ends at
// once without a target and after fireDuration in any case.
class FairyBehavior_Fire : public FairyBehavior {
public:
    // Farthest target the fairy aims at.
    static constexpr float maxTargetDistance = 999.f;

    using FairyBehavior::FairyBehavior;
    void OnBehaviorStart() override;
    bool OnBehaviorUpdate() override;

    int32_t beginFrame = 0;
    bool fireOver = false;
    bool getTarget = false;
    eng::Ref<Avatar> target;
};
