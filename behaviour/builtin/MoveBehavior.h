#pragma once
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/config/AnimationType.h"

#include <string>

// Built into every avatar: walking and running. Each update it follows this frame's input:
// move_ai chases the AI target, move_Circuitous circles it (or backs off), and the direction
// instructs (with the player's stick) walk camera-relative and turn into a run after the
// avatar's MoveSpeedChangeTime. Made bound to its avatar.
class MoveBehavior : public BattleBehavior {
public:
    explicit MoveBehavior(Avatar* avatar);

    // The group's names, looked up at every start; empty when the group has none.
    std::string moveName, walkRightName, walkLeftName, walkBackName, idleName;
    std::string currentMoveName;
    AnimationType currentType = AnimationType::move;
    // Frames counted toward the run; kept from one move to the next until the run.
    int moveFrameCount = 0;
    // Distance inside which the avatar backs off; drawn anew when negative.
    float lastRandomDis = -1.f;

    // The avatar's MoveSpeed.
    float Speed() const;

    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override;
    void OnBehaviorEnd() override;

    // Walk to run once the move has lasted MoveSpeedChangeTime.
    void PlayerRunStateUpdate();
    // A 10 s cycle on the battle clock: stand, circle left, stand, circle right, stand.
    void CircuitousMoveLogic();
    // Approaches from beyond the balance distance, backs off inside a drawn one; whether it moved.
    bool WalkBackLogic();
    // The strafe animation of the side (+1 left, else right) when the group has both.
    void AIMoveAnimatorUpdate(float leftOrRight);

private:
    // Plays the name (when it has one) and makes it the current move animation.
    void playMove(const std::string& name, float fadeTime);
    void chase(const glm::vec3& toTarget);
};
