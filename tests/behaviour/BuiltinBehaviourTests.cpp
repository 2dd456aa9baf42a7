#include "behaviour/builtin/IdleBehavior.h"
#include "behaviour/builtin/InteractBehavior.h"
#include "behaviour/builtin/MoveBehavior.h"
#include "BehaviourFixture.h"
#include "behaviour/builtin/DurativeBehavior.h"
#include "behaviour/builtin/DurativeBehaviorConfig.h"
#include "combat/area/ReachableFloor.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "support/VecNear.h"

#include <string>

using testing_support::expectNear;

namespace {
using Names = std::map<AnimationType, std::string>;
const Names kAll{{AnimationType::idle, "Idle"},          {AnimationType::move, "Walk"},
                 {AnimationType::run, "Run"},            {AnimationType::walkRight, "WalkRight"},
                 {AnimationType::walkLeft, "WalkLeft"},  {AnimationType::walkBack, "WalkBack"},
                 {AnimationType::interact, "Interact"}};

Names without(Names names, std::initializer_list<AnimationType> types) {
    for (AnimationType t : types) names.erase(t);
    return names;
}

class BuiltinBehaviourTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        monster = avatar(Camp::Enemy, {}, "monster");
        monster->m_property->MoveSpeed = 2.f;
        useGroup(kAll);
    }
    void useGroup(const Names& names) { monster->m_AvatarAnimationGroup = group(names); }
    MoveBehavior& move() { return static_cast<MoveBehavior&>(*monster->moveBehavior); }
    KernoAgentSpace::KernoAvatarAgent& agent() { return *monster->agent(); }
    // One battle frame with these instructs in the monster's queue.
    void stepWith(std::initializer_list<InputInstruct> list) {
        for (InputInstruct i : list) monster->m_ai->AddExternalInput(i);
        steps(1);
    }
    // A hostile target standing at pos.
    eng::Ref<Avatar> target(glm::vec3 pos) {
        auto t = avatar(Camp::player, pos, "target");
        monster->m_ai->SetAvatarHostileValue(t.get(), 0.f);
        return t;
    }
    eng::Ref<Avatar> monster;
};
} // namespace

TEST_F(BuiltinBehaviourTest, StandingMovingAndInteractingRecoverStaminaAConfiguredBehaviourDoesNot) {
    auto& p = *monster->m_property;
    p.PhysicalStrength = 100.f;
    p.PhysicalStrengthRecoverSpeed = 10.f; // 0.2 a frame
    auto configured = behaviour(1.f);
    EventInfos owner{monster.get()};
    configured->OnBehaviorInitialize(owner);
    struct Case {
        BattleBehavior* b;
        float gained;
    };
    for (const Case& c : {Case{monster->idleBehavior, 1.f}, Case{monster->moveBehavior, 1.f},
                          Case{monster->interactBehavior, 1.f}, Case{configured, 0.f}}) {
        p.curPhysicalStrength = 0.f;
        c.b->DoBehavior(0.f);
        for (int i = 0; i < 5; ++i) c.b->OnBehaviorUpdate();
        EXPECT_NEAR(p.curPhysicalStrength, c.gained, 1e-4f) << c.b->configName;
        c.b->OnBehaviorEnd();
    }
}

TEST_F(BuiltinBehaviourTest, DirectionInputWalksAndTurnsIntoARunAfterTheChangeTime) {
    monster->m_property->MoveSpeedChangeTime = 0.1f; // past it at the 6th counted frame
    stepWith({InputInstruct::move_right}); // idle asks for the move
    int updates = 0;
    while (move().currentType != AnimationType::run && updates < 20) {
        stepWith({InputInstruct::move_right});
        ++updates;
    }
    EXPECT_EQ(updates, 6);
    expectNear(agent().velocity, {2.f, 0.f, 0.f});
    expectNear(agent().m_orientations, {1.f, 0.f, 0.f});
    EXPECT_EQ(move().moveFrameCount, 0);

    // A direction that sums to zero leaves the velocity, and the move goes on.
    stepWith({InputInstruct::move_up, InputInstruct::move_down});
    expectNear(agent().velocity, {2.f, 0.f, 0.f});
    EXPECT_TRUE(monster->CheckIfMoveBehaviorState());

    // Ended before its run, a move leaves its count to the next one.
    steps(2); // no input: back to idle
    ASSERT_TRUE(monster->CheckIfIdleBehaviorState());
    stepWith({InputInstruct::move_left});
    for (int i = 0; i < 3; ++i) stepWith({InputInstruct::move_left});
    EXPECT_EQ(move().currentType, AnimationType::move);
    EXPECT_EQ(move().moveFrameCount, 3);
    steps(2);
    stepWith({InputInstruct::move_left});
    for (int i = 0; i < 3; ++i) stepWith({InputInstruct::move_left});
    EXPECT_EQ(move().currentType, AnimationType::run);
}

TEST_F(BuiltinBehaviourTest, WithoutARunAnimationTheMoveKeepsWalkingAndStopsCounting) {
    useGroup(without(kAll, {AnimationType::run}));
    monster->m_property->MoveSpeedChangeTime = 0.1f;
    for (int i = 0; i < 12; ++i) stepWith({InputInstruct::move_up});
    EXPECT_EQ(move().currentType, AnimationType::run);
    EXPECT_EQ(move().currentMoveName, "Walk");
    EXPECT_EQ(move().moveFrameCount, 0);
}

TEST_F(BuiltinBehaviourTest, TheChaseHeadsStraightForTheTarget) {
    target({3.f, 0.f, 4.f});
    stepWith({InputInstruct::move_ai});
    stepWith({InputInstruct::move_ai});
    ASSERT_TRUE(monster->CheckIfMoveBehaviorState());
    expectNear(agent().velocity, {1.2f, 0.f, 1.6f});
    expectNear(agent().m_orientations, {0.6f, 0.f, 0.8f});
    EXPECT_EQ(move().currentMoveName, "Walk");
}

// Whole battle seconds modulo 10: stand on 0, 1, 5, 6, 9; circle to the left of the target on
// 2 to 4, to its right on 7 and 8, at a fifth of the speed, facing it.
TEST_F(BuiltinBehaviourTest, CirclingFollowsATenSecondCycleOfTheBattleClock) {
    useGroup(without(kAll, {AnimationType::walkBack}));
    target({0.f, 0.f, 5.f});
    stepWith({InputInstruct::move_Circuitous});
    stepWith({InputInstruct::move_Circuitous});
    ASSERT_TRUE(monster->CheckIfMoveBehaviorState());
    BattleBase& battle = *manager->m_battle;
    for (int second = 0; second < 20; ++second) {
        // The next frame is second + 0.5 s after the battle's start.
        battle.startFrame = frame() + 1 - 25 - 50 * second;
        stepWith({InputInstruct::move_Circuitous});
        const int s = second % 10;
        const std::string at = "second " + std::to_string(second);
        if (s == 2 || s == 3 || s == 4) {
            expectNear(agent().velocity, {-0.4f, 0.f, 0.f}, at);
            EXPECT_EQ(move().currentMoveName, "WalkLeft") << at;
        } else if (s == 7 || s == 8) {
            expectNear(agent().velocity, {0.4f, 0.f, 0.f}, at);
            EXPECT_EQ(move().currentMoveName, "WalkRight") << at;
        } else {
            expectNear(agent().velocity, {0.f, 0.f, 0.f}, at);
            EXPECT_EQ(move().currentMoveName, "Idle") << at;
        }
        expectNear(agent().m_orientations, {0.f, 0.f, 1.f}, at);
    }

    // Without strafe animations a circling avatar keeps the animation it had.
    useGroup(without(kAll, {AnimationType::walkBack, AnimationType::walkLeft}));
    steps(2);
    stepWith({InputInstruct::move_Circuitous});
    battle.startFrame = frame() + 1 - 25 - 50 * 3;
    stepWith({InputInstruct::move_Circuitous});
    expectNear(agent().velocity, {-0.4f, 0.f, 0.f});
    EXPECT_EQ(move().currentMoveName, "Walk");
}

TEST_F(BuiltinBehaviourTest, ACirclingAvatarApproachesFromAfarAndBacksOffWhenClose) {
    monster->m_property->avatarhostileBalanceDistance = 4.f;
    auto t = target({0.f, 0.f, 10.f});
    stepWith({InputInstruct::move_Circuitous});
    stepWith({InputInstruct::move_Circuitous});
    expectNear(agent().velocity, {0.f, 0.f, 2.f}); // beyond the balance distance: full speed at it
    EXPECT_EQ(move().currentMoveName, "Walk");

    t->setPosition({0.f, 0.f, 1.f}); // inside the drawn distance, between 2 and 4
    stepWith({InputInstruct::move_Circuitous});
    expectNear(agent().velocity, {0.f, 0.f, -0.8f});
    expectNear(agent().m_orientations, {0.f, 0.f, 1.f});
    EXPECT_EQ(move().currentMoveName, "WalkBack");
    EXPECT_GE(move().lastRandomDis, 2.f);
    EXPECT_LE(move().lastRandomDis, 4.f);

    // With no walk-back animation it never backs off: it circles at once.
    useGroup(without(kAll, {AnimationType::walkBack}));
    steps(2);
    stepWith({InputInstruct::move_Circuitous});
    stepWith({InputInstruct::move_Circuitous});
    EXPECT_NE(move().currentMoveName, "WalkBack");
    EXPECT_LT(move().lastRandomDis, 0.f);
}

namespace {
// The floor the player reaches: the half-plane in front of a line.
struct HalfFloor : ReachableFloor {
    glm::vec3 normal{0.f};
    float offset = 0.f;
    bool IfReachable(glm::vec3 p) override { return glm::dot(p, normal) > offset; }
};
HalfFloor s_halfFloor;
} // namespace

// A keep-away step that would take the avatar off the floor the player can reach is not taken:
// with that floor's rim behind it, it circles rather than back off, and with the rim to its side
// it stands rather than circle over it.
TEST_F(BuiltinBehaviourTest, KeepingAwayNeverLeavesTheFloorThePlayerCanReach) {
    const auto before = ReachableFloor::Installed();
    ReachableFloor::Install([] { return static_cast<ReachableFloor*>(&s_halfFloor); });
    monster->m_property->avatarhostileBalanceDistance = 4.f;
    target({0.f, 0.f, 1.f});
    BattleBase& battle = *manager->m_battle;
    s_halfFloor.normal = {0.f, 0.f, 1.f}; // the rim half a metre behind it
    s_halfFloor.offset = -0.5f;
    battle.startFrame = frame() + 1 - 25 - 50 * 2; // a circling-left second
    stepWith({InputInstruct::move_Circuitous});
    stepWith({InputInstruct::move_Circuitous});
    EXPECT_NE(move().currentMoveName, "WalkBack");
    expectNear(agent().velocity, {-0.4f, 0.f, 0.f}, "circles");

    s_halfFloor.normal = glm::normalize(glm::vec3(1.f, 0.f, 1.f)); // behind it and to its left
    stepWith({InputInstruct::move_Circuitous});
    expectNear(agent().velocity, {0.f, 0.f, 0.f}, "stands");
    EXPECT_EQ(move().currentMoveName, "Idle");

    s_halfFloor.offset = -5.f; // room on every side: it backs off again
    s_halfFloor.normal = {0.f, 0.f, 1.f};
    stepWith({InputInstruct::move_Circuitous});
    EXPECT_EQ(move().currentMoveName, "WalkBack");
    ReachableFloor::Install(before);
}

TEST_F(BuiltinBehaviourTest, AnInteractionLastsItsOwnTimeOfBattleFrames) {
    monster->DoInterruptInlineBehavior(behaviorType::interactBehavior, {}, 0.2f);
    int frames = 0;
    do {
        steps(1);
        if (monster->m_CurrentBehavior == monster->interactBehavior) ++frames;
        if (frames == 10) {
            manager->m_battle->ifLocked = true; // a locked battle holds it
            steps(50);
            manager->m_battle->ifLocked = false;
        }
    } while (monster->m_CurrentBehavior != monster->idleBehavior && frames < 100);
    // 30 x 0.02f falls just below 0.6, so the 31st frame is the first past it.
    EXPECT_EQ(frames, 31);
    EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.01f);
}

TEST_F(BuiltinBehaviourTest, ThePlayersFootstepsLoopAtTheMusicVolumeWhileItMoves) {
    ASSERT_TRUE(startSound());
    auto player = avatar(Camp::player, {}, "player");
    auto& info = PlayerInfoManager::Instance().m_PlayerInfo;
    info.bgmVolum = 0.3f;
    info.effectVolum = 0.9f;
    auto footsteps = [] {
        std::vector<eng::AudioSource*> out;
        if (AudioManager* audio = AudioManager::Instance())
            for (GameAudioSource* s : audio->SoundSourcePlayingQueue)
                if (s->source()->clip() && s->source()->clip()->path().ends_with("footsteps")) out.push_back(s->source());
        return out;
    };
    ExternalInput::Instance().enable = true;
    auto walk = [&] {
        ExternalInput::Instance().AddExternalInput(InputInstruct::move_up);
        steps(1);
    };
    walk(); // idle asks for the move
    walk();
    ASSERT_TRUE(player->CheckIfMoveBehaviorState());
    auto playing = footsteps();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0]->loop());
    EXPECT_FLOAT_EQ(playing[0]->volume(), 0.3f);
    info.bgmVolum = 0.6f;
    walk();
    frames(1);
    EXPECT_FLOAT_EQ(playing[0]->volume(), 0.6f);

    steps(1); // no move input: back to idle
    EXPECT_TRUE(footsteps().empty());
}

TEST_F(BuiltinBehaviourTest, ADurativeBehaviourWakesOnAnyInputButItsOwnInstruct) {
    auto player = avatar(Camp::player, {}, "durative");
    auto durative = std::make_shared<DurativeBehavior>();
    EventInfos owner{player.get()};
    durative->OnBehaviorInitialize(owner);
    durative->inlineBehaviorInstruct = InputInstruct::attack_a;
    durative->physicalStrengthConsume = 10;
    player->m_property->PhysicalStrength = 100.f;
    player->m_property->curPhysicalStrength = 100.f;
    auto walk = [](std::vector<InputInstruct> input) {
        return [input](const std::function<bool(InputInstruct)>& test) {
            for (InputInstruct i : input)
                if (!test(i)) return;
        };
    };
    struct Case {
        const char* name;
        std::vector<InputInstruct> input;
        bool awake;
    };
    for (const Case& c : std::vector<Case>{{"no input", {}, false},
                                           {"other input", {InputInstruct::attack_b, InputInstruct::dodge}, true},
                                           {"its own instruct first", {InputInstruct::attack_a, InputInstruct::attack_b}, false},
                                           {"its own instruct later", {InputInstruct::attack_b, InputInstruct::attack_a}, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(durative->CheckIfAwake(walk(c.input)), c.awake);
    }
    // Stamina first: without it the answer is no, with the warning shown.
    player->m_property->curPhysicalStrength = 5.f;
    EXPECT_FALSE(durative->CheckIfAwake(walk({InputInstruct::attack_b})));
    // Its asset kind makes a plain configured behaviour.
    DurativeBehaviorConfig config;
    auto made = config.GetTargetInstance(0);
    EXPECT_TRUE(dynamic_cast<BattleBehavior*>(made.get()));
    EXPECT_FALSE(dynamic_cast<DurativeBehavior*>(made.get()));
}
