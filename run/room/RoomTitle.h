#pragma once
#include "combat/battle/BattleEventType.h"
#include "combat/battle/BattleManager.h"
#include "core/event/EventCallBack.h"

#include <string>

// Shows a title in the battle display's room line (through the current battle manager).
inline void SendRoomTitle(std::string title) {
    if (BattleManager* manager = BattleManager::instance.get())
        manager->m_battleEventGroup.Dispatch(BattleEventType::OnRoomTitleChange, EventInfos{std::move(title)});
}
