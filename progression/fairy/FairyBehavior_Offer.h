#pragma once
#include "progression/fairy/FairyBehavior.h"

// The sacrifice: hovers 2 units above the player until the sacrifice removes the fairy.
class FairyBehavior_Offer : public FairyBehavior {
public:
    static constexpr float effectDuration = 2.f;

    using FairyBehavior::FairyBehavior;
    void OnBehaviorStart() override;
    bool OnBehaviorUpdate() override;
};
