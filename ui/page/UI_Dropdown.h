#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class Dropdown;
}

// Keeps the dropdown control of its object at hand (template type "UI_Dropdown"); looked up
// again each time the component is enabled. No behaviour of its own.
class UI_Dropdown : public eng::Component {
public:
    eng::Ref<eng::ui::Dropdown> m_Dropdown;

protected:
    void onEnable() override;
};
