/*
 * Forwards static calls to the installed context, looked up anew on each call, so callers need not
 * hold one or check for it.
 */
#include "core/battle/BattleContext.h"

#include "engine/object/Object.h"

#include <utility>

bool BattleContext::KeyBoardMode() {
    const BattleContext* context = Instance();
    return !context || context->IfKeyBoard();
}

void BattleContext::DispatchGameEvent(GameEventType type, EventInfos infos) {
    if (BattleContext* context = Instance()) context->GameEventGroup().Dispatch(type, std::move(infos));
}

void BattleContext::DestroyEngineObject(eng::Object* go) {
    if (!go) return;
    if (BattleContext* context = Instance()) context->DestroyBattleObject(go);
    else eng::Object::destroy(go);
}
