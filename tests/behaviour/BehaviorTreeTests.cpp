#include "behaviour/tree/XNBehaviorTree_AttackFrequenceCheck.h"
#include "behaviour/tree/XNBehaviorTree_AttackRangeCheck.h"
#include "behaviour/tree/XNBehaviorTree_CircuitousMove.h"
#include "behaviour/tree/XNBehaviorTree_ConditionCheck.h"
#include "behaviour/tree/XNBehaviorTree_DoAttack.h"
#include "behaviour/tree/XNBehaviorTree_IFGetTarget.h"
#include "behaviour/tree/XNBehaviorTree_Idle.h"
#include "behaviour/tree/XNBehaviorTree_MoveToTarget.h"
#include "BehaviourFixture.h"
#include "combat/battle/BattleRhythmSystem.h"
#include "combat/config/AvatarConfig.h"
#include "effects/value/ConditionConfig.h"
#include "engine/graph/NodeGraph.h"
#include "engine/resource/Resources.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
using Pushes = std::vector<InputInstruct>;

// A leaf that pushes one instruct.
struct PushLeaf : XNBehaviorTreeNode {
    InputInstruct push = InputInstruct::none;
    void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) override {
        XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
        callBack(push);
    }
};

std::shared_ptr<ConditionConfig> condition(bool holds) {
    auto c = std::make_shared<ConditionConfig>();
    c->m_JudgeType = JudgeType::less;
    (holds ? c->refValueFactor : c->targetValueFactor) = 2.f; // 1 < 2 or 2 < 1
    return c;
}

class BehaviorTreeTest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        monster = avatar(Camp::Enemy, {}, "monster");
        player = avatar(Camp::player, {0.f, 0.f, 30.f}, "player");
        graph = std::make_shared<eng::NodeGraph>();
    }

    template <typename T>
    T* node() {
        auto n = std::make_shared<T>();
        T* raw = n.get();
        graph->addNode(n, "n" + std::to_string(graph->nodeCount()));
        return raw;
    }
    PushLeaf* leaf(InputInstruct i) {
        PushLeaf* l = node<PushLeaf>();
        l->push = i;
        return l;
    }
    // Adds the next dynamic output of the parent, connected to the child when there is one.
    static void port(XNBehaviorTreeNode* parent, const std::string& name, XNBehaviorTreeNode* child = nullptr) {
        eng::NodePort& p = parent->addDynamicOutput(name);
        if (child) p.connect(*child->port("previousChecker"));
    }
    static void children(XNBehaviorTreeNode* parent, XNBehaviorTreeNode* no0, XNBehaviorTreeNode* no1) {
        port(parent, "CheckList 0", no0);
        port(parent, "CheckList 1", no1);
    }
    // What one evaluation pushes for the avatar, by the callback or into its queue directly.
    static Pushes run(XNBehaviorTreeNode* root, Avatar& a) {
        a.m_ai->inputQueue.clear();
        root->BehaviorTreeUpdate(&a, [&a](InputInstruct i) { a.m_ai->AddExternalInput(i); });
        Pushes out(a.m_ai->inputQueue.begin(), a.m_ai->inputQueue.end());
        a.m_ai->inputQueue.clear();
        return out;
    }
    void at(float z) { player->setPosition({0.f, 0.f, z}); }

    eng::Ref<Avatar> monster, player;
    std::shared_ptr<eng::NodeGraph> graph;
};
} // namespace

// Port i of the dynamic outputs gives a child only when it is named "CheckList i" and is
// connected, so an unconnected port 0 makes port 1's node child 0. A check acts only with two.
TEST_F(BehaviorTreeTest, ChildrenComeFromConnectedCheckListPortsAndOnlyTwoChildrenAct) {
    monster->m_ai->SetAvatarHostileValue(player.get(), 0.f);
    struct Port {
        const char* name;
        std::optional<InputInstruct> child;
    };
    struct Case {
        std::vector<Port> ports;
        size_t children;
        Pushes pushes;
    };
    const InputInstruct A = InputInstruct::attack_a, B = InputInstruct::attack_b, C = InputInstruct::attack_c;
    const Case cases[] = {
        {{{"CheckList 0", A}, {"CheckList 1", B}}, 2, {A}},
        {{{"CheckList 0", std::nullopt}, {"CheckList 1", B}, {"CheckList 2", C}}, 2, {B}},
        {{{"CheckList 0", A}}, 1, {}},
        {{{"CheckList 0", A}, {"CheckList 1", B}, {"CheckList 2", C}}, 3, {}},
        {{{"CheckList 1", A}, {"CheckList 0", B}}, 0, {}},
    };
    for (const Case& c : cases) {
        graph = std::make_shared<eng::NodeGraph>();
        auto* check = node<XNBehaviorTree_ConditionCheck>();
        check->ifSatisfiedAll = true; // an empty list holds: child 0
        for (const Port& p : c.ports) port(check, p.name, p.child ? leaf(*p.child) : nullptr);
        EXPECT_EQ(run(check, *monster), c.pushes) << c.ports.size() << " ports, first " << c.ports[0].name;
        EXPECT_EQ(check->subNode.size(), c.children);
    }
}

// Target -> (none: stand | target: frequency -> (attack: range -> (strike | chase) | wait: circle)).
TEST_F(BehaviorTreeTest, ATreeChoosesBetweenStandingCirclingChasingAndStrikingByDistance) {
    auto* target = node<XNBehaviorTree_IFGetTarget>();
    auto* frequency = node<XNBehaviorTree_AttackFrequenceCheck>();
    auto* range = node<XNBehaviorTree_AttackRangeCheck>();
    children(target, node<XNBehaviorTree_Idle>(), frequency);
    children(frequency, range, node<XNBehaviorTree_CircuitousMove>());
    children(range, node<XNBehaviorTree_DoAttack>(), node<XNBehaviorTree_MoveToTarget>());
    AIBase& ai = *monster->m_ai;
    ai.attackRange = std::make_shared<std::vector<float>>(std::vector<float>{2.f});
    monster->m_property->avatarViewRange = 15.f;
    monster->m_property->minAttackInterval = 0.f;

    // Out of view: no target, nothing pushed.
    EXPECT_EQ(run(target, *monster), Pushes{});
    EXPECT_EQ(ai.hostileAvatar(), nullptr);

    // In view: the player becomes the target and is faced; hostility 0 keeps it circling.
    at(10.f);
    EXPECT_EQ(run(target, *monster), Pushes{InputInstruct::move_Circuitous});
    EXPECT_EQ(ai.hostileAvatar(), player.get());
    EXPECT_EQ(monster->agent()->m_orientations, glm::vec3(0.f, 0.f, 1.f));

    struct Case {
        float z, hostility;
        Pushes pushes;
    };
    const Case cases[] = {
        {1.9f, 0.f, {}},                                // circling stands within 2 of the target
        {10.f, 99.f, {InputInstruct::move_ai}},         // decided but out of reach: chase
        {2.4f, 99.f, {InputInstruct::attack_a}},        // 2.4 - body radius 0.5 is within the reach of 2
        {2.6f, 99.f, {InputInstruct::move_ai}},
        {2.4f, 98.f, {InputInstruct::move_Circuitous}}, // below 99 the avatar waits
    };
    for (const Case& c : cases) {
        at(c.z);
        ai.SetAvatarHostileValue(player.get(), c.hostility);
        ai.attackDecision = false;
        EXPECT_EQ(run(target, *monster), c.pushes) << c.z << " at hostility " << c.hostility;
    }

    // A dead target is searched for again; with no other enemy in view the avatar stands.
    player->RefreshStateMaskImmediate(avatarState::dead);
    EXPECT_EQ(run(target, *monster), Pushes{});
}

TEST_F(BehaviorTreeTest, TheRangeCheckPicksAmongTheAttacksInReachAndItsTargetIndex) {
    auto* range = node<XNBehaviorTree_AttackRangeCheck>();
    children(range, node<XNBehaviorTree_DoAttack>(), node<XNBehaviorTree_MoveToTarget>());
    const InputInstruct a = InputInstruct::attack_a, b = InputInstruct::attack_b, chase = InputInstruct::move_ai;
    struct Case {
        std::vector<float> ranges;
        std::vector<int> targetIndex;
        float z; // the player's body radius is 0.5
        std::set<InputInstruct> pushes;
    };
    const Case cases[] = {
        {{5.f, 3.f}, {}, 2.5f, {a, b}}, // every candidate can be picked
        {{5.f, 3.f}, {1}, 2.5f, {b}},
        {{5.f, 3.f}, {0}, 4.5f, {a}},
        {{5.f, 3.f}, {1}, 4.5f, {chase}},
        {{0.f}, {}, 0.3f, {a}}, // overlapping bodies: the distance is negative, a reach of 0 covers it
        {{}, {}, 0.3f, {chase}},
    };
    AIBase& ai = *monster->m_ai;
    ai.SetAvatarHostileValue(player.get(), 0.f);
    for (const Case& c : cases) {
        ai.attackRange = std::make_shared<std::vector<float>>(c.ranges);
        range->targetIndex = c.targetIndex;
        at(c.z);
        std::set<InputInstruct> seen;
        for (int i = 0; i < 40; ++i)
            for (InputInstruct p : run(range, *monster)) seen.insert(p);
        EXPECT_EQ(seen, c.pushes) << c.ranges.size() << " ranges at " << c.z;
    }

    // Without a target: child 1.
    ai.hostileAvatarList.clear();
    EXPECT_EQ(run(range, *monster), Pushes{chase});
}

// A template's reach list runs along its whole behaviour list (empty and non-attack entries
// included), while its attacks are renumbered among themselves: the chosen reach wakes the
// behaviour of its own entry.
TEST_F(BehaviorTreeTest, EachReachWakesTheBehaviourOfItsOwnEntry) {
    useDataFolder();
    auto behaviourAsset = [](int instruct) {
        return R"({"type": "BattleBehaviorConfig", "totalTime": 1, "physicalStrengthConsume": 0, "inlineBehaviorInstruct": )" +
               std::to_string(instruct) + "}";
    };
    writeResource("T/Slash.json", behaviourAsset(1));
    writeResource("T/Dodge.json", behaviourAsset(16));
    writeResource("T/Smash.json", behaviourAsset(1));
    writeResource("T/Monster.json", R"({"type": "AvatarConfig", "ObjectCamp": 3,
        "m_BehaviorList": ["T/Slash", null, "T/Dodge", "T/Smash"], "attackRange": [1, 9, 9, 5]})");
    auto config = eng::Resources::load<AvatarConfig>("T/Monster");
    ASSERT_NE(config, nullptr);
    auto owned = config->MakeAvatar();
    eng::Ref<Avatar> made(owned.get());
    eng::Object* model = eng::Object::create("model");
    model->addComponent<KernoAgentSpace::KernoAvatarAgent>();
    manager->CreateAvatar(std::move(owned), model, nullptr);
    steps(1);

    auto* range = node<XNBehaviorTree_AttackRangeCheck>();
    children(range, node<XNBehaviorTree_DoAttack>(), node<XNBehaviorTree_MoveToTarget>());
    range->targetIndex = {1, 3}; // the empty entry and Smash, the second attack
    made->m_ai->SetAvatarHostileValue(player.get(), 0.f);
    at(3.f);
    const Pushes pushes = run(range, *made);
    ASSERT_EQ(pushes, Pushes{InputInstruct::attack_b});
    made->m_ai->AddExternalInput(pushes[0]);
    steps(1);
    ASSERT_NE(made->m_nextBehavior, nullptr);
    EXPECT_EQ(made->m_nextBehavior->configName, "Smash");
}

TEST_F(BehaviorTreeTest, TheFrequencyGateWaitsForTheIntervalAndFullHostilityAndHoldsItsDecision) {
    auto* frequency = node<XNBehaviorTree_AttackFrequenceCheck>();
    children(frequency, leaf(InputInstruct::attack_a), leaf(InputInstruct::move_Circuitous));
    const Pushes attack{InputInstruct::attack_a}, wait{InputInstruct::move_Circuitous};
    AIBase& ai = *monster->m_ai;
    monster->m_property->minAttackInterval = 0.2f;
    steps(30);
    const int now = frame();

    // Without a target the hostility reads 999999: the interval alone decides.
    ai.lastAttackFrame = now - 5;
    EXPECT_EQ(run(frequency, *monster), wait);
    ai.lastAttackFrame = now - 20;
    EXPECT_EQ(run(frequency, *monster), attack);
    EXPECT_TRUE(ai.attackDecision);
    EXPECT_EQ(ai.lastAttackFrame, now);
    EXPECT_EQ(BattleRhythmSystem::Instance().lastAttackInstructFrame, now);

    // The decision holds until a configured behaviour starts, whatever the interval.
    steps(2);
    EXPECT_EQ(run(frequency, *monster), attack);
    EXPECT_EQ(ai.lastAttackFrame, now);
    auto strike = behaviour(1.f);
    monster->AddBehavior(strike);
    monster->DoInterruptBehavior(strike, {}, 0.f);
    steps(1);
    EXPECT_FALSE(ai.attackDecision);
    EXPECT_EQ(run(frequency, *monster), wait);

    // With a target the hostility must reach 99.
    ai.lastAttackFrame = frame() - 20;
    ai.SetAvatarHostileValue(player.get(), 98.9f);
    EXPECT_EQ(run(frequency, *monster), wait);
    ai.SetAvatarHostileValue(player.get(), 99.f);
    EXPECT_EQ(run(frequency, *monster), attack);
}

TEST_F(BehaviorTreeTest, TheConditionCheckNeedsAllOrAnyOfItsConditions) {
    auto* check = node<XNBehaviorTree_ConditionCheck>();
    children(check, leaf(InputInstruct::attack_a), leaf(InputInstruct::attack_b));
    const Pushes yes{InputInstruct::attack_a}, no{InputInstruct::attack_b};
    struct Case {
        bool all;
        std::vector<bool> conditions;
        Pushes pushes;
    };
    const Case cases[] = {
        {true, {}, yes},  {false, {}, no},          {true, {true, false}, no},
        {false, {true, false}, yes}, {true, {true, true}, yes}, {false, {false, false}, no},
    };
    monster->m_ai->SetAvatarHostileValue(player.get(), 0.f);
    for (const Case& c : cases) {
        check->ifSatisfiedAll = c.all;
        check->allConditionConfig.clear();
        for (bool holds : c.conditions) check->allConditionConfig.push_back(condition(holds));
        EXPECT_EQ(run(check, *monster), c.pushes) << c.all << " with " << c.conditions.size();
    }
    monster->m_ai->hostileAvatarList.clear();
    check->ifSatisfiedAll = true;
    EXPECT_EQ(run(check, *monster), no);
}

// The nodes are one set for every avatar on the tree: the children lists are shared (and
// cleared for all by a disable), the choices written into a node are each avatar's own.
TEST_F(BehaviorTreeTest, TwoAvatarsOnOneTreeShareItsChildrenButNotTheirChoices) {
    auto second = avatar(Camp::Enemy, {0.f, 0.f, 1.f}, "second");
    auto* range = node<XNBehaviorTree_AttackRangeCheck>();
    auto* strike = node<XNBehaviorTree_DoAttack>();
    auto* chase = node<XNBehaviorTree_MoveToTarget>();
    children(range, strike, chase);
    range->targetIndex = {0};
    children(strike, node<XNBehaviorTree_Idle>(), node<XNBehaviorTree_Idle>());
    for (auto* a : {monster.get(), second.get()}) {
        a->m_ai->SetAvatarHostileValue(player.get(), 0.f);
        a->m_ai->rootBehaviorTreeNode = std::shared_ptr<XNBehaviorTreeNode>(graph, range);
    }
    monster->m_ai->attackRange = std::make_shared<std::vector<float>>(std::vector<float>{5.f});
    monster->m_ai->attackRangeBehavior.clear();
    second->m_ai->attackRange = monster->m_ai->attackRange;
    auto own = behaviour(1.f);
    own->inlineBehaviorInstruct = InputInstruct::attack_c;
    second->m_ai->attackRangeBehavior = {own};
    at(3.f);

    EXPECT_EQ(run(range, *monster), Pushes{InputInstruct::attack_a});
    EXPECT_EQ(run(range, *second), Pushes{InputInstruct::attack_c});
    EXPECT_EQ(run(strike, *monster), Pushes{InputInstruct::attack_a}); // not overwritten by the second
    EXPECT_EQ(run(strike, *second), Pushes{InputInstruct::attack_c});
    EXPECT_EQ(strike->subNode.size(), 2u);

    // The avatar's own disable clears two levels for both; the next update builds them again.
    monster->OnAvatarDisable();
    EXPECT_TRUE(range->subNode.empty());
    EXPECT_TRUE(strike->subNode.empty());
    EXPECT_EQ(run(range, *second), Pushes{InputInstruct::attack_c});
    EXPECT_EQ(range->subNode.size(), 2u);
}
