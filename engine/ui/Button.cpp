#include "engine/ui/Button.h"

#include "engine/object/Template.h"
#include "engine/ui/UiFields.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(Button, "Button");

void Button::onPointerClick(PointerEvent&) {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::load(const nlohmann::json& f, TemplateContext& ctx) {
    UiFields::read(f, "interactable", interactable);
    if (auto it = f.find("onClick"); it != f.end()) onClick.load(*it, ctx);
}

} // namespace eng::ui
