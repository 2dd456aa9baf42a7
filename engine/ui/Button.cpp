#include "engine/ui/Button.h"

#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(Button, "Button");

void Button::onPointerClick(PointerEvent&) {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.get("interactable", interactable);
    if (auto it = f.find("onClick"); it != f.end()) onClick.load(*it, ctx);
}

} // namespace eng::ui
