#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "combat/avatar/StiffLevel.h"

#include <glm/glm.hpp>
#include <memory>

class MagicBallBase;

// Shoots a magic ball: one cast at the window start and another each time shotIntervel has
// passed while the window is open. Each token gets the attack's hit values in its process data.
class CastMagicBallBehaviorClip : public BehaviorClipConfig {
public:
    // One window's use: the global battle frame of its last cast.
    struct State : BehaviorClipState {
        int lastShotFrame = 0;
    };

    std::shared_ptr<MagicBallBase> targetMagicBall;
    StiffLevel stiffLevel = StiffLevel::L1;
    int toughnessDispel = 10;
    // Along the owner's facing.
    float beatBackSpeed = 1.f;
    // Writes posOffset into the (shared) ball asset at the window start.
    bool ifOverrideMagicBallConfig = false;
    glm::vec3 posOffset{0.f};
    // Seconds between casts inside the window.
    float shotIntervel = 99999.f;
    // SP the player gains per token hit.
    int oneHitSpValue = 10;

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;

    // One cast by the behaviour's owner.
    void AddMagicBall(BattleBehavior& behavior, BehaviorClipState& state);
};
