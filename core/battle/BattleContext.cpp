#include "core/battle/BattleContext.h"

#include <utility>

bool BattleContext::KeyBoardMode() {
    const BattleContext* context = Instance();
    return !context || context->IfKeyBoard();
}

void BattleContext::DispatchGameEvent(GameEventType type, EventInfos infos) {
    if (BattleContext* context = Instance()) context->GameEventGroup().Dispatch(type, std::move(infos));
}
