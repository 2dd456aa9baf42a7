#pragma once
#include "core/singleton/InstalledService.h"

class BattleManager;
class SceneObject;

// The fairy companion as the battle asks for it at every player spawn. Progression implements
// it and installs it; while nothing is installed no fairy comes.
class FairyCompanion : public InstalledService<FairyCompanion> {
public:
    virtual ~FairyCompanion() = default;

    // Once the fairy has been freed: a new fairy under the manager, made the manager's
    // PlayerFairy and handed to its battle; none before that, or when it cannot be made.
    virtual SceneObject* AddFairy(BattleManager& manager) = 0;
};
