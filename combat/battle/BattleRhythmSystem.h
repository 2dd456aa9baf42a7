#pragma once
#include <cstdint>

// The attack-rhythm gate of the battle: when an enemy last decided to attack.
class BattleRhythmSystem {
public:
    static BattleRhythmSystem& Instance();
    // Tests: forget the gate so that the next use makes a fresh one.
    static void ResetInstance();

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
    BattleRhythmSystem();
};
