#pragma once
#include "engine/object/Object.h"

// What the input needs of the touch-control page.
class UI_TouchControl : public eng::Component {
public:
    // Drinks a healing potion unless its cooldown runs.
    virtual void UseHpAgentia() = 0;
};
