#pragma once
#include "engine/object/Object.h"
#include "progression/inventory/BagSlot.h"

// One bag slot. Until the bag page exists there are no slots.
class UI_BagItem : public eng::Component, public BagSlot {
public:
    void SetTextLabelActive(bool active) override { (void)active; }
    void SetMaskFillAmount(float amount) override { (void)amount; }
};
