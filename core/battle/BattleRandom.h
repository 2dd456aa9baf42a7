#pragma once
#include "engine/base/Random.h"

// The battle's shared random source: every shuffle and random pick of the game draws from it,
// so that a seeded battle replays. Seeded from the clock at start.
class BattleRandom {
public:
    static eng::Random rng;
};
