#pragma once
#include "core/singleton/InstalledService.h"

// The anti-aliasing render feature as the graphics settings reach it. The render side
// implements it; without a feature (none made yet) Instance() is none and nothing changes.
class AntialiasingSetting : public InstalledService<AntialiasingSetting> {
public:
    virtual ~AntialiasingSetting() = default;
    // The preset of the pass, 0 (lowest) to 4 (highest).
    virtual void SetQuality(int quality) = 0;
};
