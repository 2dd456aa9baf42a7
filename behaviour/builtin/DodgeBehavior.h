#pragma once
#include "behaviour/builtin/DodgeBehaviorConfig.h"
#include "behaviour/curve/AnimationCurve.h"
#include "behaviour/runtime/BattleBehavior.h"

// The dodge, woken by its instruct like an attack when the avatar has 20 stamina and a move
// direction. It runs along the avatar's facing at MoveSpeed times its speed curve over the
// behaviour's normalised time, and its windows carry its invincibility and perfect-dodge frames.
// Made by DodgeBehaviorConfig.
class DodgeBehavior : public BattleBehavior, public DodgeBehaviorSettings {
public:
    static constexpr float staminaCost = 20.f;

    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override;
    // Bit 1: turns the avatar at once toward the frame's input direction.
    void ProcessBehaviorState(uint32_t stateMask) override;
    void OnBehaviorEnd() override;
    // Stamina (with the warning), then a direction, then the bound instruct.
    bool CheckIfAwake(const ForeachFunc& foreachInput) override;
};
