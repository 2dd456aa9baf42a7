#pragma once
#include "behaviour/runtime/BattleBehavior.h"

// A configured behaviour that wakes on any input but its own instruct: it answers yes when the
// frame holds input and none of it equals the bound instruct. No asset makes one.
class DurativeBehavior : public BattleBehavior {
public:
    bool OnBehaviorUpdate() override { return BattleBehavior::OnBehaviorUpdate(); }
    // The cost first (with the stamina warning); then each instruct that differs says yes, and
    // the first equal one says no and ends the walk.
    bool CheckIfAwake(const ForeachFunc& foreachInput) override;
};
