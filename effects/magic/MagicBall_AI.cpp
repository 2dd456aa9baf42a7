/*
 * Works out aim points for balls from the velocity a target has at the moment of the call. One
 * kind of forecast leads the target by the difficulty's reaction time plus one battle frame. The
 * other solves for the moment a ball of constant speed reaches the moving target and does not
 * depend on difficulty. Nothing is remembered between calls, so a caller that wants to follow a
 * change of course has to ask again.
 */
#include "effects/magic/MagicBall_AI.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "engine/object/Transform.h"

#include <cmath>

float MagicBall_AI::magicBallReactionTime() const {
    const BattleBase* battle = BattleTool::Instance().m_battle.get();
    const int i = battle ? static_cast<int>(battle->m_gameDifficulty) : 0;
    // A difficulty outside 0 to 3 falls back to entry 0, so the array is not read out of bounds.
    return reactionTime[static_cast<size_t>(i >= 0 && i < 4 ? i : 0)];
}

glm::vec3 MagicBall_AI::Velocity(const Avatar& target) {
    const auto* agent = target.agent();
    return agent ? agent->velocity : glm::vec3(0.f);
}

glm::vec3 MagicBall_AI::BodyFront(const Avatar& target) {
    const auto* agent = target.agent();
    if (eng::Object* front = agent ? agent->m_bodyFront.get() : nullptr) return front->transform().position();
    return target.position();
}

bool MagicBall_AI::CheckIfMoveOutRange(const Avatar& target, float attackRange, float attackDelay) const {
    // With a reaction time of 0.5 and an attackDelay of 1.5, the lead is one second less one
    // frame; a target at 4 units per second covers almost 4 units, which is beyond an attackRange
    // of 2.
    const float lead = attackDelay - magicBallReactionTime() - BattleBase::battleSyetemFrameRate;
    return glm::length(Velocity(target) * lead) > attackRange;
}

glm::vec3 MagicBall_AI::GetForecastPosition(const Avatar& target, float attackRange, float attackDelay) const {
    const glm::vec3 v = Velocity(target);
    glm::vec3 p = target.position() + v * (magicBallReactionTime() + BattleBase::battleSyetemFrameRate);
    // With an attackRange of zero or more the check passes only for a moving target, so there is a
    // direction to step along.
    if (CheckIfMoveOutRange(target, attackRange, attackDelay)) p += eng::safeNormalize(v) * attackRange;
    return {p.x, 0.f, p.z};
}

glm::vec3 MagicBall_AI::GetForecastPositionForMoveHit(const Avatar& target, glm::vec3 magicBallPos,
                                                      float magicBallMoveSpeed) const {
    // The earliest t >= 0 with |P + v t - B| = s t: (v.v - s^2) t^2 + 2 (D.v) t + D.D = 0, D = P - B.
    const glm::vec3 P = BodyFront(target);
    const glm::vec3 v = Velocity(target);
    const glm::vec3 D = P - magicBallPos;
    const float s = magicBallMoveSpeed;
    // Without a positive speed there is no meeting point; the negated test also catches NaN.
    if (!(s > 0.f)) return P;
    // Example: a target 10 units ahead fleeing at 3, ball speed 5. Then a = -16, b = 60, c = 100,
    // the roots are 5 and -1.25, and t = 5 puts both at 25 units.
    const float a = glm::dot(v, v) - s * s;
    const float b = 2.f * glm::dot(D, v);
    const float c = glm::dot(D, D);
    float t = -1.f;
    // At equal speeds the square term vanishes and dividing by a would blow up. The linear rest, b
    // t + c = 0, has a positive solution only while the target is closing in, which is b < 0.
    if (std::abs(a) < 1e-6f) {
        if (b < 0.f) t = -c / b;
    } else {
        const float disc = b * b - 4.f * a * c;
        if (disc >= 0.f) {
            const float r = std::sqrt(disc);
            const float t1 = (-b - r) / (2.f * a);
            const float t2 = (-b + r) / (2.f * a);
            const float lo = std::min(t1, t2), hi = std::max(t1, t2);
            // A target faster than the ball can give two future meetings, and the earlier one
            // wins. If both roots are negative, hi is negative too and is rejected below.
            t = lo >= 0.f ? lo : hi;
        }
    }
    // Catches the initial -1, meetings in the past, and NaN or infinity from the divisions.
    if (!(t >= 0.f) || !std::isfinite(t)) return P;
    return P + v * t;
}

