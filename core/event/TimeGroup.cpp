/*
 * Turns the stamped start frame into elapsed battle seconds through BattleClock.
 */
#include "core/event/TimeGroup.h"

#include "core/battle/BattleClock.h"

float TimeGroup::currentDuration() const { return BattleClock::SecondsSince(startFrame); }
