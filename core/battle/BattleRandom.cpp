/*
 * Seeds the shared generator from the steady clock's tick count during static initialization.
 */
#include "core/battle/BattleRandom.h"

#include <chrono>

namespace {
uint64_t timeSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

eng::Random BattleRandom::rng{timeSeed()};
