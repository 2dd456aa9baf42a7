/*
 * Converts a difference of battle frames into seconds; a start later than the current frame, or a
 * positive one while there is no context, gives negative seconds.
 */
#include "core/battle/BattleClock.h"

#include "core/battle/BattleContext.h"
#include "engine/base/Time.h"

float BattleClock::battleSyetemFrameRate = eng::Time::fixedDeltaTime();

int32_t BattleClock::CurrentFrame() {
    const BattleContext* context = BattleContext::Instance();
    return context ? context->GlobalBattleFrame() : 0;
}

float BattleClock::SecondsSince(int32_t startFrame) {
    return battleSyetemFrameRate * static_cast<float>(CurrentFrame() - startFrame);
}
