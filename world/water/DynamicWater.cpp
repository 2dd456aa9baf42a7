#include "world/water/DynamicWater.h"

#include "combat/battle/PlayerFollowers.h"

namespace {
// The rebuilt player becomes the water's target.
[[maybe_unused]] const bool kFollows =
    (PlayerFollowers::Add([](eng::Object* target) { DynamicWater::targetTrans = target; }), true);
} // namespace
