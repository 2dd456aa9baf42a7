#pragma once
#include "core/input/InputInstruct.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandler.h"

// A button that queues its instruction when released ("InteractiveUIButton", field
// "m_Instruct": the instruction's number).
class InteractiveUIButton : public eng::Component, public eng::ui::PointerHandler {
public:
    InputInstruct m_Instruct = InputInstruct::none;
    bool handles(Kind k) const override { return k == Kind::Down || k == Kind::Up || k == Kind::Drag; }
    void onPointerUp(eng::ui::PointerEvent& e) override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
