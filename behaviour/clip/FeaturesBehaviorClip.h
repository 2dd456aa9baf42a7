#pragma once
#include "behaviour/clip/BattleBehaviorState.h"
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/curve/AnimationCurve.h"

#include <cstdint>
#include <vector>

class Avatar;

// Frame states, turning, forward drive and aim assist while its window is open ("FeaturesBehaviorClip").
// Every frame of the window the avatar holds the window's super armour, reduced damage and
// invincibility (they lapse with the window, as the effects rebuild the mask every frame); with
// rotationable the player turns to its input and snaps to the nearest enemy in front, other
// avatars face their target; with moveable the avatar is driven forward at MoveSpeed x 0.3 x the
// curve over the window's normalised time (a monster that has reached its target stands).
class FeaturesBehaviorClip : public BehaviorClipConfig {
public:
    AnimationCurve m_ac;
    bool ifAttackAdsorption = true;
    std::vector<BattleBehaviorState> stateRange;
    float adsorptionDistance = 5.f;

    struct State : BehaviorClipState {
        uint32_t frameStateMask = 0;
        bool ifGiveBackProperty = true;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    static uint32_t BuildStateMask(const std::vector<BattleBehaviorState>& states);
    void UpdateRotationLogic(BattleBehavior& behavior, State& state);
    void UpdateMoveableLogic(BattleBehavior& behavior, State& state);
    // The player faces the nearest avatar it is hostile to (never the fairy, whom its blows pass
    // through) ahead: within 45 degrees and adsorptionDistance, or in front within a fifth of it.
    void AttackAdsorption(Avatar& player);
    // Nothing calls it. Once, while the flag is clear: the owner loses 50 armour and magic
    // resistance for derateDamage (else 100 for derateMostDamage), and the flag is set again.
    void GiveBackProperty(BattleBehavior& behavior, BehaviorClipState& state);

private:
    static bool has(const State& s, BattleBehaviorState bit) { return (s.frameStateMask & static_cast<uint32_t>(bit)) != 0; }
};
