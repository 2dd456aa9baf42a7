#pragma once
#include "progression/fairy/FairyBehavior.h"

// Rest: no force applied, the body coasts. Ends for a due shot (fire) or a force above the
// threshold (move).
class FairyBehavior_Idle : public FairyBehavior {
public:
    using FairyBehavior::FairyBehavior;
    void OnBehaviorStart() override;
    bool OnBehaviorUpdate() override;
    void OnBehaviorEnd() override;

private:
    Callback OnIdleOver;
};
