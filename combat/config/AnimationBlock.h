#pragma once
#include "combat/config/AnimationType.h"

#include <string>

// One entry of an animation group: a kind and the animation state that plays it.
struct AnimationBlock {
    AnimationType m_AnimationType = AnimationType::none;
    std::string animationName;
};
