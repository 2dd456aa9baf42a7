#pragma once
#include "engine/object/Object.h"

// What the run items need of one bag slot. Until the bag page exists there are no slots.
class UI_BagItem : public eng::Component {
public:
    // Shows or hides the slot's text label.
    virtual void SetTextLabelActive(bool active) { (void)active; }
    // The fill amount (0 to 1) of the slot's cooldown mask.
    virtual void SetMaskFillAmount(float amount) { (void)amount; }
};
