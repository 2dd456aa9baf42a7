#pragma once

// One slot of the bag page as its run item updates it once per rendered frame. The bag page
// (ui) implements it.
class BagSlot {
public:
    virtual ~BagSlot() = default;

    // Shows or hides the slot's text label.
    virtual void SetTextLabelActive(bool active) = 0;
    // The fill amount (0 to 1) of the slot's cooldown mask.
    virtual void SetMaskFillAmount(float amount) = 0;
};
