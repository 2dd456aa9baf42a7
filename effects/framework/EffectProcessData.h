#pragma once

// Keys of the facts a hit hands along a chain of effects (ProcessData), each with one type of
// value: toughness damage (int), toughness of self effects (int), the avatar that applied the
// effect (an avatar, or a scene node for fairy placement), stagger level (StiffLevel),
// beat-back velocity (3D vector), a flag without value, the level of the causing effect (int),
// SP per magic-ball hit (int) and the target of a homing ball (an avatar).
enum class EffectProcessData : int {
    EnemybehaviorToughnessDispel = 0,
    behaviorRigidity = 1,
    EffectCaster = 2,
    rootBehaviorStiffLevel = 3,
    beatbackVelocity = 4,
    ifShake = 5,
    processLevel = 6,
    oneHitSpValue = 7,
    magicBallTarget = 8,
};
