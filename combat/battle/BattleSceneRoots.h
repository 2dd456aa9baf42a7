#pragma once
#include "core/singleton/InstalledService.h"

#include <functional>

namespace eng {
class Object;
}

// The roots of the run's scenes (the current map and rooms), which the battle manager destroys
// when it clears all scenes. The run implements it and installs it.
class BattleSceneRoots : public InstalledService<BattleSceneRoots> {
public:
    virtual ~BattleSceneRoots() = default;

    // Each current root, once.
    virtual void ForeachSceneRoot(const std::function<void(eng::Object*)>& callBack) = 0;
};
