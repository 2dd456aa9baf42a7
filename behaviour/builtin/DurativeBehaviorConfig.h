#pragma once
#include "behaviour/runtime/BattleBehaviorConfig.h"

// The asset kind of the durative behaviour ("DurativeBehaviorConfig"). It overrides nothing, so
// it makes a plain configured behaviour.
class DurativeBehaviorConfig : public BattleBehaviorConfig {};
