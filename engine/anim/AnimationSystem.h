#pragma once
#include "engine/app/Engine.h"

#include <vector>

namespace eng {

class Animator;

// Evaluates every enabled animator once per rendered frame, after the frame calls and tasks
// and before the late calls (so late calls see this frame's pose). Installs itself with the
// first animator.
class AnimationSystem : public EngineSystem {
public:
    static void install();
    static void add(Animator* a);
    static void remove(Animator* a);
    static const std::vector<Animator*>& animators();

    void afterUpdate() override;
};

} // namespace eng
