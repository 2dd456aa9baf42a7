#pragma once
#include "progression/fairy/FairyBehavior.h"

// Follows the steering force. Ends for a due shot (fire) or a force below the threshold (idle).
class FairyBehavior_Move : public FairyBehavior {
public:
    using FairyBehavior::FairyBehavior;
    void OnBehaviorStart() override;
    bool OnBehaviorUpdate() override;
    void OnBehaviorEnd() override;

private:
    Callback OnBehaviorOver;
};
