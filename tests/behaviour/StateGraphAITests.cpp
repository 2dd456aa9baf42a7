#include "BehaviourFixture.h"
#include "behaviour/ai/graph/BattleAI_CheckNode.h"
#include "behaviour/ai/graph/BattleAI_Graphic.h"
#include "behaviour/ai/graph/BattleAI_StateNode.h"
#include "behaviour/ai/graph/Debuger_BattleAI.h"
#include "engine/graph/NodeGraph.h"
#include "engine/resource/Resources.h"

#include <string>
#include <vector>

namespace {
// The test scene: a player and a monster that runs the shipped state graph, stepped as a state
// machine once per battle frame (begin on entry, update, then the first passing check).
class StateGraphAITest : public BehaviourFixture {
protected:
    void SetUp() override {
        BehaviourFixture::SetUp();
        player = avatar(Camp::player, {0.f, 0.f, 30.f}, "player");
        BattleTool::Instance().MainAvatar = player.get();
        monster = avatar(Camp::Enemy, {}, "monster");
        monster->m_property->avatarViewRange = 10.f;
        monster->agent()->avatarAttackRange = 2.f;
        monster->m_ai->AddHostileAvatar(player.get());
        graph = eng::Resources::load<BattleAI_Graphic>("BattleConfig/BattleAI/Grunt_StateGraph");
        ASSERT_TRUE(graph);
        current = dynamic_cast<BattleAI_StateNode*>(graph->root());
        ASSERT_TRUE(current);
        current->OnStateBegin(monster.get());
    }
    // One frame of the scene: the state updates and the graph picks the next; what the monster
    // was told is read before its queue empties.
    void step() {
        current->OnStateUpdate(monster.get());
        pushed = std::vector<InputInstruct>(monster->m_ai->inputQueue.begin(), monster->m_ai->inputQueue.end());
        monster->m_ai->inputQueue.clear();
        if (BattleAI_StateNode* next = current->GetNext(monster.get()); next && next != current) {
            current->OnStateEnd();
            current = next;
            current->OnStateBegin(monster.get());
            pushed.insert(pushed.end(), monster->m_ai->inputQueue.begin(), monster->m_ai->inputQueue.end());
            monster->m_ai->inputQueue.clear();
        }
        steps(1);
    }
    static void moveTo(Avatar& a, glm::vec3 p) { a.agent()->transform().setPosition(p); }

    eng::Ref<Avatar> player, monster;
    std::shared_ptr<BattleAI_Graphic> graph;
    BattleAI_StateNode* current = nullptr;
    std::vector<InputInstruct> pushed;
};
} // namespace

TEST_F(StateGraphAITest, StepsFromIdleToFollowToAttackAsThePlayerComesNear) {
    step();
    EXPECT_EQ(current->m_BattleAIState, BattleAIState::idle); // out of view
    EXPECT_TRUE(pushed.empty());

    moveTo(*player, {0.f, 0.f, 6.f}); // in view, out of reach
    step();
    EXPECT_EQ(current->m_BattleAIState, BattleAIState::follow);
    step();
    EXPECT_EQ(pushed, std::vector<InputInstruct>{InputInstruct::move_ai});

    moveTo(*player, {0.f, 0.f, 1.5f}); // within the attack range
    eng::LogCapture log;
    step();
    EXPECT_EQ(current->m_BattleAIState, BattleAIState::attack);
    // No attack is available: it asks for attack_b, logged at the begin only.
    EXPECT_EQ(pushed, (std::vector<InputInstruct>{InputInstruct::move_ai, InputInstruct::attack_b}));
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "attack_b"));
    step();
    EXPECT_EQ(pushed, std::vector<InputInstruct>{InputInstruct::attack_b});

    moveTo(*player, {0.f, 0.f, 5.f}); // out of reach again
    step();
    EXPECT_EQ(current->m_BattleAIState, BattleAIState::follow);
    moveTo(*player, {0.f, 0.f, 40.f});
    step();
    EXPECT_EQ(current->m_BattleAIState, BattleAIState::idle);
}

TEST_F(StateGraphAITest, ChecksPassOnlyWhenEveryConditionHoldsAndAnUnconnectedResultIsLogged) {
    auto* inReach = dynamic_cast<BattleAI_CheckNode*>(graph->findNode("InReach"));
    ASSERT_TRUE(inReach);
    EXPECT_EQ(inReach->previousNode(), graph->findNode("Follow"));
    BattleAI_StateNode* next = nullptr;
    moveTo(*player, {0.f, 0.f, 6.f});
    EXPECT_FALSE(inReach->GetNextDecision(monster.get(), next)); // in view, not in reach
    EXPECT_EQ(next, nullptr);
    EXPECT_TRUE(inReach->ifInSide);
    EXPECT_EQ(inReach->tragetPos, glm::vec3(0.f, 0.f, 6.f));

    auto loose = std::make_shared<BattleAI_CheckNode>();
    loose->id = 77;
    eng::LogCapture log;
    EXPECT_TRUE(loose->GetNextDecision(monster.get(), next)); // an empty list passes
    EXPECT_EQ(next, nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "77--检测成功但输出未赋值"));

    loose->checkList = {static_cast<BattleAICheck>(9)};
    EXPECT_FALSE(loose->GetNextDecision(monster.get(), next)); // an unknown check fails
}

TEST_F(StateGraphAITest, APatrolStateHasNoLogicAndTheDebugComponentOnlyHoldsItsStart) {
    auto patrol = std::make_shared<BattleAI_StateNode>();
    patrol->m_BattleAIState = BattleAIState::partrol;
    patrol->OnStateBegin(monster.get());
    patrol->OnStateUpdate(monster.get());
    patrol->OnStateEnd();
    EXPECT_FALSE(patrol->m_stateLogic);
    EXPECT_TRUE(monster->m_ai->inputQueue.empty());

    eng::Object* go = eng::Object::create("Debug");
    auto* debug = go->addComponent<Debuger_BattleAI>();
    debug->begine = std::dynamic_pointer_cast<BattleAI_StateNode>(eng::NodeGraph::loadNode("BattleConfig/BattleAI/Grunt_StateGraph#Attack"));
    ASSERT_TRUE(debug->begine);
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(debug->currentNode, debug->begine.get());
    frames(2);
    EXPECT_EQ(debug->currentNode, debug->begine.get());
}
