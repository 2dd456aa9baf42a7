#pragma once

// Kinds of animation an avatar's animation group names.
enum class AnimationType {
    none = 0,
    idle = 1,
    move = 2,
    run = 3,
    stiff = 4,
    bigStiff = 5,
    knokeDown = 6,
    knokeFly = 7,
    dead = 8,
    walkRight = 9,
    walkLeft = 10,
    walkBack = 11,
    interact = 12,
};
