#pragma once
#include "core/singleton/InstalledService.h"

// Tells the player that their progress is not being stored. The page manager (ui) implements
// it and installs it; Instance() answers none while there is no page manager.
class SaveNotice : public InstalledService<SaveNotice> {
public:
    virtual ~SaveNotice() = default;

    // Shows, on top of whatever page is open, that saves keep failing.
    virtual void ShowSaveFailure() = 0;
};
