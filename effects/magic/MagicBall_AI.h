#pragma once
#include "core/singleton/SingleClass.h"

#include <array>
#include <glm/glm.hpp>

class Avatar;

// Where an enemy's ball should go: the target's position a reaction time ahead (shorter on
// harder difficulties), and the point where a straight ball meets a moving target.
class MagicBall_AI : public Utility::SingleClass<MagicBall_AI> {
public:
    static MagicBall_AI& Instance() { return instance(); }

    // Seconds, by GameDifficulty.
    std::array<float, 4> reactionTime{0.5f, 0.3f, 0.17f, 0.1f};

    // The entry of the current battle's difficulty (Easy without a battle).
    float magicBallReactionTime() const;

    // The target's motion over attackDelay - reaction - one frame is longer than attackRange.
    bool CheckIfMoveOutRange(const Avatar& target, float attackRange, float attackDelay) const;
    // The target's position a reaction time and one frame ahead, attackRange further along its
    // motion when it would leave the attack's reach; at height 0.
    glm::vec3 GetForecastPosition(const Avatar& target, float attackRange, float attackDelay) const;
    // Where a ball leaving magicBallPos at magicBallMoveSpeed meets the target's body front moving
    // on at its velocity; the body front itself when the ball cannot catch it.
    glm::vec3 GetForecastPositionForMoveHit(const Avatar& target, glm::vec3 magicBallPos, float magicBallMoveSpeed) const;

    // The target's stored physics velocity (zero without an agent).
    static glm::vec3 Velocity(const Avatar& target);
    // The target's body-front point, its position without one.
    static glm::vec3 BodyFront(const Avatar& target);
};
