#pragma once
#include "core/singleton/InstalledService.h"

#include <glm/glm.hpp>

// The floor the player can reach in the room in play, as the run surveys it: a monster's
// keep-away step that would take it off that floor is not taken. The run implements it and
// installs it; with no room in play every point counts as reachable.
class ReachableFloor : public InstalledService<ReachableFloor> {
public:
    virtual ~ReachableFloor() = default;

    virtual bool IfReachable(glm::vec3 position) = 0;

    static bool Reachable(glm::vec3 position) {
        ReachableFloor* floor = Instance();
        return !floor || floor->IfReachable(position);
    }
};
