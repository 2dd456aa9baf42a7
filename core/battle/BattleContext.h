#pragma once
#include "core/event/EventCallBack.h"
#include "core/event/GameEventType.h"
#include "core/event/IEventGroup.h"
#include "core/singleton/InstalledService.h"

#include <cstdint>

namespace eng {
class Object;
}

// What the core services need of the global battle context: the global battle frame, the
// interaction mode, the game bus and the battle manager's destruction of engine objects. The context (BattleTool) implements it and installs it.
class BattleContext : public InstalledService<BattleContext> {
public:
    virtual ~BattleContext() = default;

    virtual int32_t GlobalBattleFrame() const = 0;
    virtual bool IfKeyBoard() const = 0;
    virtual IEventGroup<GameEventType>& GameEventGroup() = 0;
    // Destroys an engine object of the battle through the battle manager.
    virtual void DestroyBattleObject(eng::Object* go) = 0;

    // The forms core calls. Without a context the mode is the keyboard and a game event
    // reaches no one.
    static bool KeyBoardMode();
    static void DispatchGameEvent(GameEventType type, EventInfos infos = {});
    // Through the battle manager; destroyed by the engine when there is no context.
    static void DestroyEngineObject(eng::Object* go);
};
