/*
 * Two flags, pressed and hovered, follow the pointer callbacks, and the shown state is worked out
 * from them and interactable whenever a tint is applied. The enter, exit, down and up handlers
 * change one flag and then call applyTint. lateUpdate applies the tint again, so direct writes to
 * interactable or to a colour show too. A click only runs onClick and leaves the flags alone.
 */
#include "engine/ui/Button.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(Button, "Button");

Button::State Button::state() const {
    // Tested first because the flags keep following the pointer while the button is disabled; once
    // interactable is set again, the look fits the pointer at once.
    if (!interactable) return State::Disabled;
    // A press whose pointer has slid off shows Normal; m_pressed stays set until the up, so
    // sliding back shows Pressed again.
    if (m_pressed && m_hovered) return State::Pressed;
    if (m_hovered) return State::Hover;
    return State::Normal;
}

const glm::vec4& Button::tintOf(State s) const {
    switch (s) {
    case State::Hover: return hoverColor;
    case State::Pressed: return pressedColor;
    case State::Disabled: return disabledColor;
    case State::Normal: break;
    }
    return normalColor;
}

bool Button::handles(Kind k) const {
    return k == Kind::Click || k == Kind::Down || k == Kind::Up || k == Kind::Enter || k == Kind::Exit;
}

void Button::onPointerDown(PointerEvent&) {
    m_pressed = true;
    applyTint();
}

void Button::onPointerUp(PointerEvent&) {
    m_pressed = false;
    applyTint();
}

void Button::onPointerClick(PointerEvent&) {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::onPointerEnter(PointerEvent&) {
    m_hovered = true;
    applyTint();
}

void Button::onPointerExit(PointerEvent&) {
    m_hovered = false;
    applyTint();
}

void Button::onEnable() { applyTint(); }

void Button::onDisable() {
    // A page closed under the pointer opens again untouched.
    m_hovered = m_pressed = false;
    applyTint();
}

void Button::lateUpdate() { applyTint(); }

void Button::applyTint() {
    // The lookup repeats on later calls as long as no target is found.
    if (!targetGraphic) targetGraphic = object()->getComponent<Graphic>();
    if (Graphic* g = targetGraphic.get()) g->tint = tintOf(state());
}

void Button::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.get("interactable", interactable);
    if (auto it = f.find("onClick"); it != f.end()) onClick.load(*it, ctx);
    if (auto it = f.find("targetGraphic"); it != f.end()) targetGraphic = ctx.component<Graphic>(*it);
    fields.getColor("normalColor", normalColor);
    fields.getColor("hoverColor", hoverColor);
    fields.getColor("pressedColor", pressedColor);
    fields.getColor("disabledColor", disabledColor);
}

} // namespace eng::ui
