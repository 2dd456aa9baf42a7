/*
 * Registers the component for templates and refreshes m_Dropdown from its own object on each
 * enable.
 */
#include "ui/page/UI_Dropdown.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Dropdown.h"

ENG_REGISTER_COMPONENT(UI_Dropdown, "UI_Dropdown");

void UI_Dropdown::onEnable() { m_Dropdown = object()->getComponent<eng::ui::Dropdown>(); }
