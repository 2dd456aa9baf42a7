#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "progression/inventory/BagSlot.h"

class StorehouseItemBase;
class UI_EventAgent;
namespace eng::ui {
class Image;
class Text;
} // namespace eng::ui

// One entry of the item bar, on its entry object: the item it holds, its pointer forwarder,
// its cool-down mask (child "Mask") and label (child "Label"), and its slot index. The item
// updates it once per rendered frame.
class UI_BagItem : public eng::Component, public BagSlot {
public:
    StorehouseItemBase* m_item = nullptr;
    eng::Ref<eng::Object> m_go;
    eng::Ref<UI_EventAgent> m_agent;
    eng::Ref<eng::ui::Image> mask;
    eng::Ref<eng::ui::Text> text_label;
    int m_index = 0;

    // Shows or hides the label.
    void SetTextLabelActive(bool active) override;
    // The fill amount (0 to 1) of the mask.
    void SetMaskFillAmount(float amount) override;
};
