/*
 * Reads a map id from the released button's agent, sends it as a request on the game event bus and
 * hides itself.
 */
#include "ui/page/Rougelike_UI_BattleMap.h"

#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "ui/page/UI_EventAgent.h"

#include <charconv>

ENG_REGISTER_COMPONENT(Rougelike_UI_BattleMap, "Rougelike_UI_BattleMap");

void Rougelike_UI_BattleMap::OnPointerUp(EventInfos objs) {
    // The agent is expected at index 1 of the event's values.
    UI_EventAgent* const* agent = GetInfo<UI_EventAgent*>(objs, 1);
    if (!agent || !*agent) return;
    const std::string& text = (*agent)->information;
    int id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text has to be a number: "12" passes, while "12a" and an empty text are refused
    // and the picker stays open.
    if (ec != std::errc() || end != text.data() + text.size()) {
        eng::logWarning("Rougelike_UI_BattleMap: the button's information \"{}\" is not a map id", text);
        return;
    }
    if (id != 0) BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, {id});
    object()->setActive(false);
}
