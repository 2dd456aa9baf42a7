/*
 * Queues one input instruction each time a pointer is released on the button; load takes its
 * number, and a missing or non-integer field leaves m_Instruct unchanged.
 */
#include "ui/control/InteractiveUIButton.h"

#include "core/input/ExternalInput.h"
#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(InteractiveUIButton, "InteractiveUIButton");

void InteractiveUIButton::onPointerUp(eng::ui::PointerEvent&) { ExternalInput::Instance().AddExternalInput(m_Instruct); }

void InteractiveUIButton::load(const nlohmann::json& f, eng::TemplateContext&) {
    if (auto it = f.find("m_Instruct"); it != f.end() && it->is_number_integer())
        m_Instruct = static_cast<InputInstruct>(it->get<int>());
}
