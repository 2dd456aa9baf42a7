#pragma once
#include "combat/scene/SceneObject.h"

// A prop that attacks strike: a breakable crate, a healing shrine, a trap. Hit clips find it
// among the battle's scene objects by its class (or a class derived from it), test it as a
// circle of itemRange around its position and call its BeHitted with the attacker.
class GameElement_HitToTrigger : public SceneObject {
public:
    // Hit radius around the prop's position.
    float itemRange = 1.f;
};
