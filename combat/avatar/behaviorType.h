#pragma once

// Selects a built-in behaviour of an avatar.
enum class behaviorType {
    idleBehavior = 0,
    moveBehavior = 1,
    stiffBehavior = 2,
    deathBehavior = 3,
    interactBehavior = 4,
    battleBehavior = 5,
};
