#pragma once
#include "core/singleton/InstalledService.h"

class Avatar;

// The point-light obstructer on an avatar's engine agent as the graphics settings reach it. The
// render side implements it; without one nothing changes.
class PointLightObstruction : public InstalledService<PointLightObstruction> {
public:
    virtual ~PointLightObstruction() = default;
    // Switches the avatar's obstructer off, when its agent has one.
    virtual void DisableFor(Avatar& avatar) = 0;
};
