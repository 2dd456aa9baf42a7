#pragma once
#include "core/event/EventCallBack.h"
#include "core/event/GameEventType.h"
#include "core/event/IEventGroup.h"
#include "core/singleton/InstalledService.h"

#include <cstdint>

// What the core services need of the global battle context: the global battle frame, the
// interaction mode and the game bus. The context (BattleTool) implements it and installs it.
class BattleContext : public InstalledService<BattleContext> {
public:
    virtual ~BattleContext() = default;

    virtual int32_t GlobalBattleFrame() const = 0;
    virtual bool IfKeyBoard() const = 0;
    virtual IEventGroup<GameEventType>& GameEventGroup() = 0;

    // The forms core calls. Without a context the mode is the keyboard and a game event
    // reaches no one.
    static bool KeyBoardMode();
    static void DispatchGameEvent(GameEventType type, EventInfos infos = {});
};
