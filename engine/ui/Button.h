#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace eng::ui {

class Graphic;

// A control that runs onClick when a pointer goes down and up over it. It shows what the
// pointer does to it by tinting its target graphic: normal, hovered, pressed (held down with
// the pointer over it) or disabled (not interactable). The tint multiplies the graphic's own
// colour, which stays free for the page to set.
// Template fields: "interactable", "onClick" (bound calls, see UiEvent), "targetGraphic"
// ({"$ref": ...}; default: the graphic on the button's own object), "normalColor",
// "hoverColor", "pressedColor", "disabledColor".
class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    bool interactable = true;
    UiEvent onClick;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.f};
    glm::vec4 hoverColor{1.3f, 1.3f, 1.3f, 1.f};
    glm::vec4 pressedColor{0.7f, 0.7f, 0.7f, 1.f};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    State state() const;
    const glm::vec4& tintOf(State s) const;

    bool handles(Kind k) const override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerClick(PointerEvent& e) override;
    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    // Follows interactable, which callers set directly.
    void lateUpdate() override;

private:
    void applyTint();
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace eng::ui
