/*
 * Turns dragging a stick into movement input for the battle. The drag handlers only record a
 * direction and move the knob; BeforeBattleUpdate passes the direction on before a battle update,
 * so a finger held still keeps moving the player without new pointer events.
 */
#include "ui/control/InteractiveUIJoyStick.h"

#include "combat/battle/BattleTool.h"
#include "core/input/ExternalInput.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(InteractiveUIJoyStick, "InteractiveUIJoyStick");

void InteractiveUIJoyStick::onEnable() {
    m_rectTrans = eng::ui::RectTransform::of(object());
    // Never removed: the stick keeps feeding wherever it lives.
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::BeforeBattleUpdate,
                                                  EventCallBack(this, &InteractiveUIJoyStick::BeforeBattleUpdate));
}

void InteractiveUIJoyStick::onDrag(eng::ui::PointerEvent& e) {
    dragState = true;
    eng::ui::RectTransform* knob = m_stick.get();
    eng::ui::RectTransform* own = m_rectTrans.get();
    if (!knob || !own) return;
    const glm::vec2 v = e.position - own->position();
    // A pointer exactly on the centre has no direction, and normalizing a zero vector would give
    // NaN.
    const glm::vec2 dir = glm::length(v) > 0.f ? glm::normalize(v) : glm::vec2(0.f);
    // Only the angle counts: an offset of (3, 4) gives (0.6, 0.8), and with a stickRange of 100
    // the knob goes to (60, 80).
    knob->anchoredPosition = dir * stickRange;
    m_dragDir = dir;
}

void InteractiveUIJoyStick::onEndDrag(eng::ui::PointerEvent&) {
    dragState = false;
    if (eng::ui::RectTransform* knob = m_stick.get()) knob->anchoredPosition = glm::vec2(0.f);
    m_dragDir = glm::vec2(0.f);
}

void InteractiveUIJoyStick::BeforeBattleUpdate(EventInfos&) {
    // An idle stick leaves InputDir as it is.
    if (!dragState) return;
    ExternalInput& input = ExternalInput::Instance();
    input.InputDir = m_dragDir;
    input.AddExternalInput(InputInstruct::any_move);
}

void InteractiveUIJoyStick::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("m_stick"); it != f.end()) m_stick = ctx.component<eng::ui::RectTransform>(*it);
    eng::Fields(f, ctx.name).get("stickRange", stickRange);
}
