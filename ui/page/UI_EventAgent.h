#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <string>

class UI_EventReceiver;

// Sits on one control and forwards its pointer events to the page with a tag that tells the
// controls apart (template fields "m_receiver": {"$ref": page object}, "information").
class UI_EventAgent : public eng::Component, public eng::ui::PointerHandler {
public:
    eng::Ref<UI_EventReceiver> m_receiver;
    std::string information;

    bool handles(Kind k) const override;
    void onPointerDown(eng::ui::PointerEvent& e) override;
    void onPointerUp(eng::ui::PointerEvent& e) override;
    void onPointerEnter(eng::ui::PointerEvent& e) override;
    void onPointerExit(eng::ui::PointerEvent& e) override;
    void onDrag(eng::ui::PointerEvent& e) override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
