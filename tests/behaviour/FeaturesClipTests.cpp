/*
 * Runs a FeaturesBehaviorClip inside one-window behaviours on avatars of a stepped battle and
 * checks its effect on the performer: state bits, facing, drive velocity and, through a direct
 * call, armour and magic resistance. Each test builds a clip, wraps it with window and behaviour,
 * starts it with run, then reads the avatar, its agent or its property. The first window frame has
 * already been played when run returns, so values are read straight after it and steps(n) moves n
 * frames further on.
 */
#include "BehaviourFixture.h"
#include "behaviour/clip/FeaturesBehaviorClip.h"
#include "support/StateBit.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
using testing_support::bit;

class FeaturesClipTest : public BehaviourFixture {
protected:
    // Only the states are set; a test that needs more, such as the drive curve, sets it on the
    // returned clip before running it.
    static std::shared_ptr<FeaturesBehaviorClip> features(std::vector<BattleBehaviorState> states) {
        auto c = std::make_shared<FeaturesBehaviorClip>();
        c->stateRange = std::move(states);
        return c;
    }
    // The facing the agent turns to late in the frame, and the velocity it asks of its body.
    static glm::vec3 facingOf(const Avatar& a) { return a.agent()->m_orientations; }
    static glm::vec3 velocityOf(const Avatar& a) { return a.agent()->velocity; }
};
} // namespace

TEST_F(FeaturesClipTest, FrameStatesHoldWhileTheWindowIsOpenAndLapseWithItOrWithTheBehaviour) {
    auto monster = avatar(Camp::Enemy, {}, "monster");
    // The bits these three clip states are expected to raise; masking with them keeps other state
    // bits of the monster out of the comparison.
    const uint32_t all = bit(avatarState::invincible) | bit(avatarState::baTi) | bit(avatarState::derateDamage);
    auto clip = features({BattleBehaviorState::noDamage, BattleBehaviorState::bati, BattleBehaviorState::derateMostDamage});
    // Frames 1 to 5.
    auto b = behaviour(1.f, {window(0.f, 0.1f, {clip})});
    run(*monster, b);
    for (int f = 1; f <= 6; ++f) {
        // At 0.02 s a frame the 0.1 s window covers five frames. The behaviour itself lasts 1 s,
        // so the zero on frame 6 comes from the window closing.
        EXPECT_EQ(monster->m_stateMask() & all, f <= 5 ? all : 0u) << f;
        steps(1);
    }
    // Interrupted inside the window: gone at the next rebuild.
    auto again = behaviour(1.f, {window(0.f, 0.5f, {clip})});
    run(*monster, again);
    // Frame 3 of a 25-frame window, so only the interrupt can clear the bits.
    steps(2);
    EXPECT_EQ(monster->m_stateMask() & all, all);
    monster->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.f);
    steps(1);
    EXPECT_EQ(monster->m_stateMask() & all, 0u);
}

// The player, facing +z at the origin, snaps to the nearest enemy ahead: within 45 degrees and
// adsorptionDistance (5), or in front within a fifth of it; never one behind, nor an avatar its
// blows pass through (the fairy, a turret of no side).
TEST_F(FeaturesClipTest, AimAssistTakesTheNearestEnemyAhead) {
    auto player = avatar(Camp::player, {}, "player");
    struct Case {
        const char* name;
        glm::vec3 enemy;
        bool taken;
        Camp camp = Camp::Enemy;
    };
    // At distance d, (d sin 60, d cos 60) lies 60 degrees off +z; swapping the two factors gives
    // 30 degrees. The near limit is 5 / 5 = 1, hence 0.9 inside it and 2 outside.
    const float s60 = std::sin(glm::radians(60.f)), c60 = std::cos(glm::radians(60.f));
    const std::vector<Case> cases{
        {"straight ahead, in reach", {0, 0, 4.5f}, true},
        {"straight ahead, beyond reach", {0, 0, 5.5f}, false},
        {"60 degrees off, near", {0.9f * s60, 0, 0.9f * c60}, true},
        {"60 degrees off, not near", {2.f * s60, 0, 2.f * c60}, false},
        {"behind, close", {0, 0, -0.5f}, false},
        {"30 degrees off, in reach", {2.f * c60, 0, 2.f * s60}, true},
        {"an ally 30 degrees off, in reach", {2.f * c60, 0, 2.f * s60}, false, Camp::APC},
        {"a thing of no side 30 degrees off, in reach", {2.f * c60, 0, 2.f * s60}, false, Camp::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto enemy = avatar(c.camp, c.enemy, "enemy");
        // The player is shared by all cases, so both the agent's wanted facing and its transform
        // go back to +z after an earlier snap.
        player->agent()->SetOrientations({0, 0, 1});
        player->agent()->transform().lookAlong({0, 0, 1});
        run(*player, behaviour(0.3f, {window(0.f, 0.3f, {features({BattleBehaviorState::rotationable})})}));
        const glm::vec3 toward = glm::normalize(glm::vec3(c.enemy.x, 0, c.enemy.z));
        const glm::vec3 facing = facingOf(*player);
        if (c.taken) {
            EXPECT_NEAR(glm::dot(facing, toward), 1.f, 1e-4f);
        } else {
            EXPECT_NEAR(facing.z, 1.f, 1e-4f);
        }
        // Removes this candidate before the next case; 20 frames (0.4 s) also outlast the 0.3 s
        // behaviour.
        enemy->curState = SceneObjectState::needRemove;
        steps(20);
    }
}

TEST_F(FeaturesClipTest, TheDriveFollowsTheCurveAndAMonsterAtItsTargetStands) {
    auto monster = avatar(Camp::Enemy, {}, "monster");
    auto target = avatar(Camp::player, {0, 0, 5}, "target");
    monster->m_property->MoveSpeed = 2.f;
    monster->m_ai->SetAvatarHostileValue(target.get(), 0.f);
    auto clip = features({BattleBehaviorState::moveable});
    // A flat curve at 1 keeps the expected speed constant: 2 x 0.3 = 0.6 while the window is open.
    clip->m_ac = AnimationCurve({{0.f, 1.f}, {1.f, 1.f}});
    std::vector<std::string> events;
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorMoveBegin,
                                   EventCallBack::Bind(this, "begin", [&](EventInfos&) { events.push_back("begin"); }));
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorMoveEnd,
                                   EventCallBack::Bind(this, "end", [&](EventInfos&) { events.push_back("end"); }));
    run(*monster, behaviour(1.f, {window(0.f, 0.1f, {clip})}));
    EXPECT_NEAR(glm::length(velocityOf(*monster)), 2.f * 0.3f, 1e-4f);
    // Frame 6, one past the window: the drive has stopped and each event has come once.
    steps(5);
    EXPECT_FLOAT_EQ(glm::length(velocityOf(*monster)), 0.f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));

    target->setPosition({0, 0, 1.05f}); // closer than the two body radii + 0.1
    // 1.2 s lets the first 1 s behaviour run out before the next starts.
    steps(60);
    run(*monster, behaviour(1.f, {window(0.f, 0.5f, {clip})}));
    // The window is open here, so the zero velocity is due to the target's closeness.
    EXPECT_FLOAT_EQ(glm::length(velocityOf(*monster)), 0.f);
}

// Nothing in the game calls it; once while the flag is clear it takes armour and magic resistance
// from the owner by the window's damage state, and sets the flag.
TEST_F(FeaturesClipTest, GivingBackThePropertyTakesArmourOnceWhileTheFlagIsClear) {
    auto monster = avatar(Camp::Enemy, {}, "monster");
    struct Case {
        const char* name;
        std::vector<BattleBehaviorState> states;
        int32_t change;
    };
    // In the "both" case the stronger state is listed first, yet the smaller loss is expected.
    const std::vector<Case> cases{
        {"reduced damage", {BattleBehaviorState::derateDamage}, -50},
        {"most reduced damage", {BattleBehaviorState::derateMostDamage}, -100},
        {"both: the reduced damage's", {BattleBehaviorState::derateMostDamage, BattleBehaviorState::derateDamage}, -50},
        {"neither", {BattleBehaviorState::bati}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monster->m_property->armor = 200;
        monster->m_property->magicResistance = 300;
        auto clip = features(c.states);
        auto b = behaviour(1.f, {window(0.f, 1.f, {clip})});
        run(*monster, b);
        // The flag lives in the running behaviour's state for window 0, clip 0, not in the clip;
        // the cast holds because that clip is the features clip.
        auto& state = static_cast<FeaturesBehaviorClip::State&>(*b->ClipStatesOf(0)[0]);
        EXPECT_TRUE(state.ifGiveBackProperty); // the window's start sets it
        clip->GiveBackProperty(*b, state);
        EXPECT_EQ(monster->m_property->armor, 200);

        // Cleared by hand, since with the flag set the call above changed nothing.
        state.ifGiveBackProperty = false;
        clip->GiveBackProperty(*b, state);
        EXPECT_TRUE(state.ifGiveBackProperty);
        EXPECT_EQ(monster->m_property->armor, 200 + c.change);
        EXPECT_EQ(monster->m_property->magicResistance, 300 + c.change);
        // The call before set the flag again, so a repeat must not take the amount twice.
        clip->GiveBackProperty(*b, state);
        EXPECT_EQ(monster->m_property->armor, 200 + c.change);
        steps(60);
    }
}
