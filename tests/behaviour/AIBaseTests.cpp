/*
 * Runs an avatar's AI through whole battle frames and checks which behaviour it picks from its
 * input. Queued instructs are compared with those of the bound behaviours during a step; a match
 * waits in m_nextBehavior and becomes m_CurrentBehavior in the following step, so the tests look
 * at the first after one step and at the second after two. The monster gets its input on its own
 * AI's queue or from a behaviour tree, the player through the ExternalInput singleton, which SetUp
 * has to enable.
 */
#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "BehaviourFixture.h"
#include "support/ShakeCounter.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {
using testing_support::ShakeCounter;

// A tree that pushes one instruct at every update.
struct PushNode : XNBehaviorTreeNode {
    InputInstruct push = InputInstruct::attack_a;
    // Shows whether the tree ran at all, even when no behaviour answers the instruct it pushed.
    int updates = 0;
    void BehaviorTreeUpdate(Avatar*, const PushFunc& callBack) override {
        ++updates;
        callBack(push);
    }
};

class AIBaseTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        monster = avatar(Camp::Enemy, {}, "monster");
        player = avatar(Camp::player, {5.f, 0.f, 0.f}, "player");
        ExternalInput::Instance().enable = true;
        steps(10); // past the first stamina warning's wait
    }
    // A configured behaviour bound to the avatar.
    BattleBehavior* bound(Avatar& a, InputInstruct instruct, int cost = 0) {
        // One second long and without windows, so once started it is still current after the few
        // steps a test takes.
        auto b = behaviour(1.f, {}, "bound");
        b->inlineBehaviorInstruct = instruct;
        b->physicalStrengthConsume = cost;
        a.AddBehavior(b);
        return b;
    }
    static void push(Avatar& a, std::initializer_list<InputInstruct> list) {
        for (InputInstruct i : list) a.m_ai->AddExternalInput(i);
    }
    // Goes to the shared ExternalInput, which the player's avatar reads; push fills the queue of
    // one avatar's AI.
    static void press(std::initializer_list<InputInstruct> list) {
        for (InputInstruct i : list) ExternalInput::Instance().AddExternalInput(i);
    }
    eng::Ref<Avatar> monster, player;
};
} // namespace

// A behaviour wakes on a queued instruct equal to its own (no bit test); monsters need no stamina.
TEST_F(AIBaseTest, ABehaviourWakesOnItsOwnInstructExactly) {
    struct Case {
        InputInstruct bound;
        std::vector<InputInstruct> queued;
        bool wakes;
    };
    // The dodge row shows that the match need not be first in the queue, the none row that a
    // behaviour without an instruct is not woken by other input.
    const Case cases[] = {
        {InputInstruct::attack_a, {InputInstruct::attack_a}, true},
        {InputInstruct::attack_a, {InputInstruct::any_a}, false},
        {InputInstruct::attack_a_hold, {InputInstruct::attack_a}, false},
        {InputInstruct::dodge, {InputInstruct::move_up, InputInstruct::dodge}, true},
        {InputInstruct::none, {InputInstruct::move_up}, false},
    };
    // Zero stamina against the cost of 50 below: a monster still has to wake.
    monster->m_property->curPhysicalStrength = 0.f;
    for (const Case& c : cases) {
        // Leaves b as the one configured behaviour, so that none from an earlier row can answer
        // this row's instruct.
        monster->m_BaseBehaviorList.clear();
        auto b = bound(*monster, c.bound, 50);
        for (InputInstruct i : c.queued) monster->m_ai->AddExternalInput(i);
        steps(1);
        EXPECT_EQ(monster->m_nextBehavior == b, c.wakes) << ToMask(c.bound);
        // Cancels the waiting switch before another step can start it; the next row begins from
        // idle with nothing pending.
        monster->m_nextBehavior = nullptr;
        monster->m_CurrentBehavior = monster->idleBehavior;
    }
}

TEST_F(AIBaseTest, APlayerShortOfStaminaStaysAndTheBarShakesForItsOwnInstructAtMostEveryTenFrames) {
    auto* hud = eng::Object::create("HUD")->addComponent<ShakeCounter>();
    BattleUIManager::instance = hud;
    auto& stamina = player->m_property->curPhysicalStrength;
    stamina = 5.f;
    auto attack = bound(*player, InputInstruct::attack_a, 10);

    press({InputInstruct::attack_a});
    steps(1);
    EXPECT_EQ(player->m_nextBehavior, nullptr);
    EXPECT_EQ(hud->shakes, 1);
    // With the first shake at frame F, these presses fall on F + 1 to F + 9, all inside the wait.
    // The attack_b press is then F + 10 and the next attack_a press F + 11, where the second shake
    // comes.
    for (int i = 0; i < 9; ++i) {
        press({InputInstruct::attack_a});
        steps(1);
    }
    EXPECT_EQ(hud->shakes, 1);
    press({InputInstruct::attack_b}); // not its instruct: no warning, though the cost is still asked
    steps(1);
    EXPECT_EQ(hud->shakes, 1);
    press({InputInstruct::attack_a});
    steps(1);
    EXPECT_EQ(hud->shakes, 2);

    stamina = 30.f;
    press({InputInstruct::attack_a});
    steps(1);
    EXPECT_EQ(player->m_nextBehavior, attack);
    steps(1);
    EXPECT_EQ(player->m_CurrentBehavior, attack);
    // The start takes the cost once: 30 - 10 = 20.
    EXPECT_NEAR(stamina, 20.f, 0.01f);
}

TEST_F(AIBaseTest, OfTwoBehavioursOnOneInstructTheLaterStarts) {
    auto first = bound(*monster, InputInstruct::attack_b);
    auto later = bound(*monster, InputInstruct::attack_b);
    // Both behaviours match in the same frame and the one added last wins, so the order of
    // AddBehavior calls acts as a priority.
    push(*monster, {InputInstruct::attack_b});
    steps(2);
    EXPECT_EQ(monster->m_CurrentBehavior, later);
    EXPECT_FALSE(first->behaviorState());
}

TEST_F(AIBaseTest, TheQueueKeepsTheTenNewestAndInputTestsAreEqualityOrSums) {
    // The AI is called directly, without steps, so no frame end empties the queue between the
    // checks.
    AIBase& ai = *monster->m_ai;
    ai.AddExternalInput(InputInstruct::attack_a);
    // Eleven entries for ten places: the oldest, attack_a, falls out.
    for (int i = 0; i < 10; ++i) ai.AddExternalInput(InputInstruct::move_left);
    EXPECT_EQ(ai.inputQueue.size(), 10u);
    EXPECT_FALSE(ai.CheckInputInstruct(InputInstruct::attack_a));
    ai.ClearInput();

    push(*monster, {InputInstruct::move_up, InputInstruct::move_right, InputInstruct::move_up, InputInstruct::attack_a});
    // Entries are compared one by one for equality, so a combined mask finds nothing although
    // moves are queued.
    EXPECT_FALSE(ai.CheckInputInstruct(InputInstruct::any_move));
    EXPECT_TRUE(ai.CheckInputInstruct(InputInstruct::move_up));
    // Directions add up per entry: one move_right gives x = 1, two move_up give y = 2. The frame
    // mask below joins bits instead, so there the second move_up changes nothing.
    EXPECT_EQ(ai.ComputeInputInstructDirMask(), glm::vec2(1.f, 2.f));
    ai.UpdateFrameInstruct();
    EXPECT_EQ(ai.GetInputMask(), ToMask(InputInstruct::move_up | InputInstruct::move_right | InputInstruct::attack_a));

    // The player's avatar reads the external input, stick included.
    ExternalInput::Instance().InputDir = {0.5f, 0.f};
    press({InputInstruct::move_left});
    // The stick's 0.5 and the -1 of move_left add up to -0.5.
    EXPECT_EQ(player->m_ai->ComputeInputInstructDirMask(), glm::vec2(-0.5f, 0.f));
    EXPECT_TRUE(player->m_ai->CheckInputInstruct(InputInstruct::move_left));
}

TEST_F(AIBaseTest, IdleAndMoveSwitchOnAnyMoveBit) {
    auto& p = *monster->m_property;
    // Two different times, so the checks can tell which direction of the switch set the fade.
    p.IdleToMoveFadeTime = 0.3f;
    p.MoveToIdleFadeTime = 0.15f;
    push(*monster, {InputInstruct::move_ai});
    steps(1);
    EXPECT_EQ(monster->m_nextBehavior, monster->moveBehavior);
    EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.3f);
    // Input lasts one frame, so it is repeated to keep the avatar moving in the frame the switch
    // completes. The step after that has no input and sends it back to idle.
    push(*monster, {InputInstruct::move_ai});
    steps(1);
    EXPECT_TRUE(monster->CheckIfMoveBehaviorState());
    EXPECT_EQ(monster->m_nextBehavior, nullptr);
    steps(1);
    EXPECT_EQ(monster->m_nextBehavior, monster->idleBehavior);
    EXPECT_FLOAT_EQ(monster->nextBehaviorFadeTime, 0.15f);

    // Neither switch leaves a configured behaviour, and a dead avatar stays dead.
    auto attack = bound(*monster, InputInstruct::attack_c);
    push(*monster, {InputInstruct::attack_c});
    steps(2);
    ASSERT_EQ(monster->m_CurrentBehavior, attack);
    push(*monster, {InputInstruct::move_up});
    steps(1);
    EXPECT_EQ(monster->m_nextBehavior, nullptr);
    monster->m_CurrentBehavior = monster->deadBehavior;
    steps(1);
    EXPECT_EQ(monster->m_nextBehavior, nullptr);
}

TEST_F(AIBaseTest, TheTreePushesOnlyForMonstersWhileTheAISwitchIsOn) {
    // Both avatars share this node, so its counter adds up their updates; a count of 1 after a
    // step means that one of them ran it.
    auto tree = std::make_shared<PushNode>();
    monster->m_ai->rootBehaviorTreeNode = tree;
    player->m_ai->rootBehaviorTreeNode = tree;
    auto attack = bound(*monster, InputInstruct::attack_a);

    BattleTool::Instance().globalAIEnable = false;
    steps(3);
    EXPECT_EQ(tree->updates, 0);
    EXPECT_TRUE(monster->CheckIfIdleBehaviorState());
    EXPECT_EQ(monster->m_nextBehavior, nullptr);

    BattleTool::Instance().globalAIEnable = true;
    steps(1);
    EXPECT_EQ(tree->updates, 1); // the monster's; the player's avatar never runs one
    EXPECT_EQ(monster->m_nextBehavior, attack);
    EXPECT_EQ(monster->m_ai->currentInput, 0u); // cleared at the end of the avatar's frame
}

TEST_F(AIBaseTest, TheTargetIsTheActiveEntryOfLowestHostility) {
    auto x = avatar(Camp::player, {0.f, 0.f, 3.f}, "x");
    auto y = avatar(Camp::player, {0.f, 0.f, 8.f}, "y");
    AIBase& ai = *monster->m_ai;
    // Without entries there is no target: distance and hostility read 999999, and the target point
    // lies one forward vector ahead of the monster.
    EXPECT_EQ(ai.hostileAvatar(), nullptr);
    EXPECT_FLOAT_EQ(ai.hostileAvatarDistance(), 999999.f);
    EXPECT_FLOAT_EQ(ai.maxHostileValue(), 999999.f);
    EXPECT_EQ(ai.targetPos(), monster->position() + monster->forward());

    // The higher value goes in first, so x cannot win by order of insertion.
    ai.SetAvatarHostileValue(y.get(), 80.f);
    ai.SetAvatarHostileValue(x.get(), 30.f);
    // Neither call adds an entry: the monster is not hostile to itself, and y is already listed.
    ai.AddHostileAvatar(monster.get());
    ai.AddHostileAvatar(y.get());
    ai.ForeachHostileAvatarList(nullptr);
    ASSERT_EQ(ai.hostileAvatarList.size(), 2u);
    EXPECT_EQ(ai.hostileAvatar(), x.get());
    // Despite its name this gives the target's value, the lowest in the list: 30, not 80.
    EXPECT_FLOAT_EQ(ai.maxHostileValue(), 30.f);
    EXPECT_FLOAT_EQ(ai.hostileAvatarDistance(), 3.f);
    EXPECT_EQ(ai.targetPos(), x->position());

    x->isActive = false;
    steps(1); // the AI's walk drops it
    EXPECT_EQ(ai.hostileAvatarList.size(), 1u);
    EXPECT_EQ(ai.hostileAvatar(), y.get());
}
