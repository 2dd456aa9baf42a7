/*
 * Passes a bag slot's label visibility and mask fill on to its widgets, skipping one whose
 * reference is empty.
 */
#include "ui/page/UI_BagItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_BagItem::SetTextLabelActive(bool active) {
    if (eng::ui::Text* label = text_label.get()) label->object()->setActive(active);
}

void UI_BagItem::SetMaskFillAmount(float amount) {
    if (eng::ui::Image* m = mask.get()) m->setFillAmount(amount);
}
