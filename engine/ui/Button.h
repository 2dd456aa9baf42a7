#pragma once
#include "engine/object/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

// A control that runs onClick when a pointer goes down and up over it.
// Template fields: "interactable", "onClick" (bound calls, see UiEvent).
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    UiEvent onClick;

    bool handles(Kind k) const override { return k == Kind::Click; }
    void onPointerClick(PointerEvent& e) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;
};

} // namespace eng::ui
