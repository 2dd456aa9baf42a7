/*
 * Hands a control's pointer events to the receiver its template names. Each event travels together
 * with this agent, so the receiver can read the agent's tag; while the receiver reference is
 * empty, events are dropped.
 */
#include "ui/page/UI_EventAgent.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "ui/page/UI_EventReceiver.h"

ENG_REGISTER_COMPONENT(UI_EventAgent, "UI_EventAgent");

// These five kinds match the five handlers below; keep both in step when adding one.
bool UI_EventAgent::handles(Kind k) const {
    return k == Kind::Down || k == Kind::Up || k == Kind::Enter || k == Kind::Exit || k == Kind::Drag;
}

void UI_EventAgent::onPointerDown(eng::ui::PointerEvent& e) {
    if (UI_EventReceiver* r = m_receiver.get()) r->OnPointerDown({e, this});
}
void UI_EventAgent::onPointerUp(eng::ui::PointerEvent& e) {
    if (UI_EventReceiver* r = m_receiver.get()) r->OnPointerUp({e, this});
}
void UI_EventAgent::onPointerEnter(eng::ui::PointerEvent& e) {
    if (UI_EventReceiver* r = m_receiver.get()) r->OnPointerEnter({e, this});
}
void UI_EventAgent::onPointerExit(eng::ui::PointerEvent& e) {
    if (UI_EventReceiver* r = m_receiver.get()) r->OnPointerExit({e, this});
}
void UI_EventAgent::onDrag(eng::ui::PointerEvent& e) {
    if (UI_EventReceiver* r = m_receiver.get()) r->OnDrag({e, this});
}

// A missing field, or a tag that is not a string, leaves the member as it was.
void UI_EventAgent::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("m_receiver"); it != f.end()) m_receiver = ctx.component<UI_EventReceiver>(*it);
    if (auto it = f.find("information"); it != f.end() && it->is_string()) information = it->get<std::string>();
}
