/*
 * Drives avatars through staggers, dodges and deaths one battle frame at a time and looks at them
 * between frames. Effects and hit point changes made between steps are acted on in the next step,
 * which leaves the wanted behaviour in m_nextBehavior with its fade time; the step after that
 * makes it the current one. This is why many checks come in pairs, one step apart.
 * DoInterruptBehavior skips that wait and starts a behaviour directly. Every test gets a fresh
 * monster from the fixture and adds a player where it needs one.
 */
#include "BehaviourFixture.h"
#include "behaviour/builtin/DeadBehavior.h"
#include "behaviour/builtin/DodgeBehavior.h"
#include "behaviour/builtin/DodgeBehaviorConfig.h"
#include "behaviour/builtin/StiffBehavior.h"
#include "combat/agent/RagdollComponent.h"
#include "effects/damage/DamageEffectConfig.h"
#include "effects/framework/EffectBase.h"
#include "engine/resource/Resources.h"
#include "support/ShakeCounter.h"
#include "support/StateBit.h"

#include <string>
#include <vector>

namespace {
using testing_support::bit;

using testing_support::ShakeCounter;

class ReactionTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        monster = avatar(Camp::Enemy, {}, "monster");
        // Only two stagger animations are given, so levels 3 and 4 have none; the fallback test
        // depends on that gap.
        monster->m_AvatarAnimationGroup = group({{AnimationType::idle, "Idle"}, {AnimationType::stiff, "Stiff"},
                                                 {AnimationType::bigStiff, "BigStiff"}, {AnimationType::dead, "Dead"}});
        ExternalInput::Instance().enable = true;
    }
    // An effect that holds the states for the given seconds.
    static std::unique_ptr<EffectBase> holding(std::vector<avatarState> states, float seconds) {
        // A bare EffectBase carries just its states and its duration, so a test can hold a state
        // without dealing damage. Ownership passes to the avatar through AddEffect.
        auto e = std::make_unique<EffectBase>();
        e->effectStateList = std::move(states);
        e->duration = seconds;
        return e;
    }
    // The velocity the avatar asks of its body.
    static glm::vec3 velocityOf(const Avatar& a) { return a.agent()->velocity; }

    // A Ref does not keep the avatar from being destroyed: tests hold a second one and ask it
    // alive() after the removal.
    eng::Ref<Avatar> monster;
};
} // namespace

TEST_F(ReactionTest, TheStaggerLastsWhileUnActionHoldsThenFadesToIdle) {
    monster->AddEffect(holding({avatarState::unAction}, 0.31f));
    steps(1);
    ASSERT_EQ(monster->m_nextBehavior, monster->stiffBehavior);
    EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.f);
    steps(5);
    // A second hit lengthens it.
    monster->AddEffect(holding({avatarState::unAction}, 0.4f));
    int frames = 0;
    // The limit of 100 frames only ends the loop if idle is never asked for. The stagger stays
    // current throughout, since the request for idle takes effect a step later.
    while (monster->m_nextBehavior == nullptr && frames < 100) {
        steps(1);
        ++frames;
        EXPECT_EQ(monster->m_CurrentBehavior, monster->stiffBehavior);
    }
    // Asked for idle in the update in which the last unAction went.
    EXPECT_TRUE(monster->effectBuffer.empty());
    EXPECT_EQ(monster->m_nextBehavior, monster->idleBehavior);
    EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.2f);
    // At 0.02 s a frame the first effect lasts about 16 frames, 6 of them gone when the second is
    // added, so alone it would leave about 10. Twenty or more can only come from the second
    // effect's 0.4 s.
    EXPECT_GE(frames, 20);

    // Super armour keeps the avatar in what it does.
    steps(1);
    // The effect is still holding unAction after the three steps (0.06 of 0.2 s), so the missing
    // stagger request is due to baTi and not to the effect having run out.
    monster->AddEffect(holding({avatarState::unAction, avatarState::baTi}, 0.2f));
    steps(3);
    EXPECT_EQ(monster->m_CurrentBehavior, monster->idleBehavior);
    EXPECT_EQ(monster->m_nextBehavior, nullptr);
}

TEST_F(ReactionTest, AStaggerLevelTheGroupLacksPlaysTheStiffAnimation) {
    auto& stiff = static_cast<StiffBehavior&>(*monster->stiffBehavior);
    monster->currentStiffLevel = StiffLevel::L3;
    // Called directly, without a battle frame, to fill the name list.
    stiff.DoBehavior(0.f);
    // Indexed by stagger level, with an empty name where the group has no animation. Level 3 finds
    // an empty entry and level 7 lies past the five entries; both fall back to "Stiff".
    EXPECT_EQ(stiff.nameList, (std::vector<std::string>{"", "Stiff", "BigStiff", "", ""}));
    EXPECT_EQ(stiff.GetStiffName(2), "BigStiff");
    EXPECT_EQ(stiff.GetStiffName(3), "Stiff");
    EXPECT_EQ(stiff.GetStiffName(7), "Stiff");
    EXPECT_FLOAT_EQ(stiff.linkToIdleTime, 0.2f);
    // The new level reaches the stagger behaviour at once, with no step in between.
    monster->SetStiffLevel(StiffLevel::L4);
    EXPECT_EQ(stiff.stiffLevel, StiffLevel::L4);
}

TEST_F(ReactionTest, ADodgeWakesOnlyWithStaminaADirectionAndItsInstruct) {
    auto player = avatar(Camp::player, {3, 0, 0}, "player");
    // Takes the place of the battle UI and counts the shakes that warn of too little stamina.
    auto* hud = eng::Object::create("HUD")->addComponent<ShakeCounter>();
    BattleUIManager::instance = hud;
    struct Case {
        const char* name;
        Avatar* who;
        float stamina;
        std::vector<InputInstruct> input;
        glm::vec2 stick;
        bool wakes;
        int shakes;
    };
    // The cost is 20, so 20 is just enough and 19 is not. The third case shows that the stamina
    // warning does not wait for a dodge input.
    const std::vector<Case> cases{
        {"ready", player.get(), 20, {InputInstruct::move_right, InputInstruct::dodge}, {}, true, 0},
        {"short of stamina", player.get(), 19, {InputInstruct::move_right, InputInstruct::dodge}, {}, false, 1},
        {"short, no input: still warned", player.get(), 19, {}, {}, false, 1},
        {"no direction", player.get(), 50, {InputInstruct::dodge}, {}, false, 0},
        {"the stick gives the direction", player.get(), 50, {InputInstruct::dodge}, {0.5f, 0.f}, true, 0},
        {"another instruct", player.get(), 50, {InputInstruct::move_up, InputInstruct::attack_a}, {}, false, 0},
        {"monsters pay no heed to stamina", monster.get(), 0, {InputInstruct::move_left, InputInstruct::dodge}, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps(10); // past the warning's wait
        hud->shakes = 0;
        auto dodge = std::make_shared<DodgeBehavior>();
        dodge->inlineBehaviorInstruct = InputInstruct::dodge;
        EventInfos owner{c.who};
        dodge->OnBehaviorInitialize(owner);
        c.who->m_property->curPhysicalStrength = c.stamina;
        for (InputInstruct i : c.input) {
            // The player's instructs go in through the shared external input, a monster's straight
            // into its own AI.
            if (c.who == player.get()) ExternalInput::Instance().AddExternalInput(i);
            else c.who->m_ai->AddExternalInput(i);
        }
        ExternalInput::Instance().InputDir = c.stick;
        AIBase& ai = *c.who->m_ai;
        // The behaviour does not read the input itself: it is given a function that runs its test
        // over the instructs the AI holds.
        EXPECT_EQ(dodge->CheckIfAwake([&ai](const AIBase::InputTest& test) { ai.ForeachInput(test); }), c.wakes);
        EXPECT_EQ(hud->shakes, c.shakes);
        // Instructs left over would count towards the next case. The stick needs no clearing, as
        // each case sets it.
        ai.ClearInput();
    }
}

// The shipped dodge: 20 stamina, a run along the facing by its curve, and an invincibility window
// that keeps every hit started in the frames after it opened off the player.
TEST_F(ReactionTest, TheDodgeRunsAlongItsCurveAndIsInvincibleInItsWindow) {
    auto player = avatar(Camp::player, {}, "player");
    auto config = eng::Resources::load<DodgeBehaviorConfig>("BattleConfig/Behavior/Player/Player_Dodge");
    ASSERT_TRUE(config);
    // Added to the avatar's own behaviours, so the next step wakes it from the input instead of
    // the test starting it.
    player->AddBehavior(config->Instantiate<BattleBehavior>(0));
    auto& p = *player->m_property;
    p.PhysicalStrength = 100.f;
    p.curPhysicalStrength = 100.f;
    p.MoveSpeed = 4.5f;
    p.MaxHp = 1000;
    // Ample for thirty hits with a base attack of 1, so the player does not die in the middle of
    // the dodge.
    p.Hp = 1000.f;
    ExternalInput::Instance().AddExternalInput(InputInstruct::move_right);
    ExternalInput::Instance().AddExternalInput(InputInstruct::dodge);
    steps(1);
    ASSERT_TRUE(player->m_nextBehavior);
    EXPECT_EQ(player->m_nextBehavior->configName, "Player_Dodge");

    auto hit = std::make_shared<DamageEffectConfig>();
    hit->setName("BattleConfig/Test/Hit");
    hit->damageType = DamageType::realDamage;
    monster->m_property->baseAttack = 1;
    std::vector<int> hitFrames; // dodge frames whose effect step cost hit points
    std::vector<float> speeds;
    // Each pass adds a new hit before the step and compares hit points across it, so f is recorded
    // exactly when that step's effects cost some.
    for (int f = 0; f < 30; ++f) {
        auto e = hit->GetEffectInstance();
        e->IniteProcessData(monster.get());
        player->AddEffect(std::move(e));
        const float hp = p.Hp;
        steps(1);
        if (p.Hp < hp) hitFrames.push_back(f);
        speeds.push_back(glm::length(velocityOf(*player)));
        if (f == 0) {
            EXPECT_EQ(player->m_CurrentBehavior->configName, "Player_Dodge");
            EXPECT_FLOAT_EQ(p.curPhysicalStrength, 80.f);
            // Along the facing it had: the avatar stood facing +z.
            EXPECT_NEAR(velocityOf(*player).z, 4.5f * config->m_ac.Evaluate(0.f), 1e-4f);
        }
    }
    // Frame 0 starts the dodge after the effects ran; frames 1 to 15 of the window protect the next.
    std::vector<int> expected{0};
    // The full list is 0 and 16 to 29: fifteen hits land and the fifteen in between are kept off.
    for (int f = 16; f < 30; ++f) expected.push_back(f);
    EXPECT_EQ(hitFrames, expected);
    EXPECT_GT(speeds[0], speeds[20]);
    EXPECT_FLOAT_EQ(speeds.back(), 0.f); // back to idle
    EXPECT_EQ(player->m_CurrentBehavior, player->idleBehavior);
}

TEST_F(ReactionTest, TheDeadLeaveTheBattleAndAreRemovedTwoSecondsOfBattleTimeLater) {
    eng::LogCapture capture;
    std::vector<std::string> events;
    auto note = [&](const char* where) {
        // The name is captured by value because the callback runs long after note has returned;
        // the list is captured by reference so that all the listeners write to one record, in
        // order.
        return EventCallBack::Bind(this, where, [&events, where](EventInfos&) { events.push_back(where); });
    };
    monster->agent()->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead, note("agent"));
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead, note("own"));
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarDead, note("global"));
    // Expected to stay silent: the list checked below has no "playerDead", as a monster died.
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead, note("playerDead"));

    eng::Ref<Avatar> life = monster;
    monster->m_property->ChangeHp(-1000.f);
    steps(1);
    EXPECT_EQ(monster->m_nextBehavior, monster->deadBehavior);
    EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.3f);
    steps(1);
    // The removal is timed from this frame, the one in which the death behaviour started.
    const int died = frame();
    EXPECT_FALSE(monster->isActive);
    EXPECT_TRUE(monster->agent()->physicsLocked());
    EXPECT_EQ(events, (std::vector<std::string>{"agent", "own", "global"}));
    EXPECT_TRUE(capture.contains("monster->DeadBehavior->Frame:" + std::to_string(died)));
    // The idle the death's end asks for is refused.
    monster->DoInterruptInlineBehavior(behaviorType::idleBehavior, {}, 0.1f);
    EXPECT_EQ(monster->m_CurrentBehavior, monster->deadBehavior);

    // A locked battle holds the removal back.
    steps(50);
    // The 40 locked steps do not advance the frame count. The 50 before and 50 after make 100
    // frames, exactly 2 s, and the avatar is still active because the removal needs more than
    // that.
    manager->m_battle->ifLocked = true;
    steps(40);
    manager->m_battle->ifLocked = false;
    steps(50);
    EXPECT_EQ(monster->curState, SceneObjectState::active);
    monster.reset();
    steps(1); // the first battle frame more than 2 s after the death
    EXPECT_EQ(frame() - died, 101);
    // The removal falls due in frame 101 and the avatar is gone after one further step.
    steps(1);
    EXPECT_FALSE(life.alive());
    EXPECT_FALSE(capture.contains("复活了"));
}

TEST_F(ReactionTest, ThePlayerDiesWithoutAnimationButWithCoinsAndAnnouncesIt) {
    auto player = avatar(Camp::player, {1, 0, 0}, "player");
    auto* ragdoll = player->m_go->addComponent<RagdollComponent>();
    // Switched off first, so that finding it enabled later shows the death did it.
    ragdoll->setEnabled(false);
    std::vector<std::string> events;
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                  EventCallBack::Bind(this, "p", [&](EventInfos& infos) {
                                                      events.push_back(*GetInfo<Avatar*>(infos, 0) == player.get() ? "player" : "?");
                                                  }));
    player->m_property->ChangeHp(-1000.f);
    // The first step asks for the death, the second starts it.
    steps(2);
    EXPECT_EQ(events, std::vector<std::string>{"player"});
    EXPECT_TRUE(ragdoll->enabled());
    auto& live = PoolBaseMono::Instance()->activeObjectList;
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->info, "splash_coin_air");
    EXPECT_FLOAT_EQ(live[0]->duration, 2.f);
}

// A removal due after a battle reset destroyed the avatar touches nothing.
TEST_F(ReactionTest, ARemovalOutlivingItsAvatarIsDropped) {
    monster->m_property->ChangeHp(-1000.f);
    steps(2);
    eng::Ref<Avatar> life = monster;
    monster.reset();
    // The death has already queued its removal; the reset destroys the avatar while that is still
    // waiting.
    manager->ReSetBattle();
    steps(1);
    EXPECT_FALSE(life.alive());
    // Well past the 101 frames after which the removal falls due, so an empty queue shows it has
    // come up and been dropped.
    steps(120);
    EXPECT_EQ(manager->delayEventGroup.pendingCount(), 0u);
}

// Hit points at zero under unAction: the stagger request replaces the death's in that frame, so
// the running behaviour is ended twice, its open window closed once; the death follows the stagger.
TEST_F(ReactionTest, DyingWhileStaggeredEndsTheRunningBehaviourCleanly) {
    auto attack = behaviour(1.f, {window(0.f, 1.f, {record("open")})});
    EventInfos owner{monster.get()};
    attack->OnBehaviorInitialize(owner);
    int ends = 0;
    monster->m_eventGroup.AddEvent(AvatarBattleEventType::behaviorEnd,
                                   EventCallBack::Bind(this, "ends", [&](EventInfos&) { ++ends; }));
    monster->DoInterruptBehavior(attack, {}, 0.f);
    // Brings the attack to frame 3; the stagger and the death then meet in its frame 4. The
    // counter and the log are emptied so that they show that one step only.
    steps(3);
    ends = 0;
    log.clear();
    monster->AddEffect(holding({avatarState::unAction}, 1.f));
    monster->m_property->ChangeHp(-1000.f);
    steps(1);
    EXPECT_EQ(callsOf("open"), (CallLog{"update:open@4", "behaviourEnd:open@4"}));
    EXPECT_EQ(ends, 2);
    // Ended twice, the attack is still left as after a single end: not running, and back at frame
    // 0.
    EXPECT_FALSE(attack->behaviorState());
    EXPECT_EQ(attack->currentFrame, 0);
    EXPECT_EQ(monster->m_nextBehavior, monster->stiffBehavior);
    steps(1);
    // Hit points are still zero, so the death is asked for again in the step that starts the
    // stagger, and it takes over one step later.
    EXPECT_EQ(monster->m_nextBehavior, monster->deadBehavior);
    steps(1);
    EXPECT_EQ(monster->m_CurrentBehavior, monster->deadBehavior);
    EXPECT_FALSE(monster->isActive);
}
