#pragma once
#include "core/singleton/SingleClass.h"

#include <cstdint>

// The attack-rhythm gate of the battle: when an enemy last decided to attack.
class BattleRhythmSystem : public Utility::SingleClass<BattleRhythmSystem> {
public:
    static BattleRhythmSystem& Instance() { return instance(); }

    // Global battle frame of the last stamp.
    int32_t lastAttackInstructFrame = 0;
    // Seconds; the global values' minAttackInterval when the gate is made.
    float minInterval = 2.f;

    // Stamps the current global battle frame: at battle initialisation and at every attack
    // decision of an enemy's behaviour tree.
    void SuccessAttackInstruct();
    // Strictly more than minInterval has passed since the last stamp.
    bool IfAttackRhythmEnable() const;

private:
    friend class Utility::SingleClass<BattleRhythmSystem>;
    BattleRhythmSystem();
};
