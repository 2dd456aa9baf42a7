#pragma once
#include "core/singleton/InstalledService.h"

namespace eng {
class Object;
class Transform;
} // namespace eng

// The slash light across an avatar struck by the player's swing, as the particle clip asks for
// it. The render side implements it and installs it; without it there is no mark.
class SlashLight : public InstalledService<SlashLight> {
public:
    virtual ~SlashLight() = default;

    // Shows the mark on the struck avatar's model, turned like slashTrans.
    virtual void AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans) = 0;
};
