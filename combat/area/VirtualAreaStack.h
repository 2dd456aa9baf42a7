#pragma once
#include "core/singleton/InstalledService.h"


namespace eng {
class Object;
}
class VirtualArea;

// The stack of enabled battle areas (VirtualArea_PostProcessManager) as the battle and the run
// use it. The drawing side implements it and installs it; until then Instance() answers none
// and callers do without areas.
class VirtualAreaStack : public InstalledService<VirtualAreaStack> {
public:
    virtual ~VirtualAreaStack() = default;

    // A new area component on go, disabled (enabling it pushes it on the stack).
    virtual VirtualArea* CreateArea(eng::Object* go) = 0;
    // True while the stack is not empty.
    virtual bool IfProcessRunning() = 0;
    // The top area; none when the stack is empty or its top was destroyed.
    virtual VirtualArea* Peek() = 0;
    // Publishes the top area to the post effect and to BattleManager::virtualAreaInfo.
    virtual void RefreshFeatureState() = 0;
    // Forgets every area without disabling any and without switching the effect off.
    virtual void Clear() = 0;
};
