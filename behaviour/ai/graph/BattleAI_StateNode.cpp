/*
 * Runs one state of the graph and picks its successor from the checks on its outgoing ports. Begin
 * and update fetch the logic through Logic, which builds it on first use and stores the avatar;
 * OnStateEnd takes no avatar and works on the stored one. GetNext just names the next node, so
 * ending this state and beginning the next is left to the caller.
 */
#include "behaviour/ai/graph/BattleAI_StateNode.h"

#include "behaviour/ai/graph/BattleAI_CheckNode.h"
#include "combat/avatar/Avatar.h"
#include "engine/graph/NodePort.h"

#include <string>

ENG_REGISTER_CONFIG(BattleAI_StateNode, "BattleAI_StateNode");

BattleAI_StateNode::BattleAI_StateNode() { addInput("previousChecker"); }

void BattleAI_StateNode::read(const eng::Fields& f) {
    f.get("id", id);
    f.get("m_BattleAIState", m_BattleAIState);
}

BattleAI_CheckNode* BattleAI_StateNode::previousChecker() const {
    return dynamic_cast<BattleAI_CheckNode*>(connectedNode("previousChecker"));
}

std::vector<BattleAI_CheckNode*> BattleAI_StateNode::CheckList() const {
    std::vector<BattleAI_CheckNode*> list;
    // One slot per dynamic port, null where no check node is linked, so positions match the ports.
    forEachDynamicOutput([&list](eng::NodePort& p) { list.push_back(dynamic_cast<BattleAI_CheckNode*>(p.connection())); });
    return list;
}

BattleAI_StateLogicBase* BattleAI_StateNode::Logic(Avatar* a) {
    // A flag in place of a null test, as partrol makes no logic and would otherwise run the switch
    // on each call.
    if (!m_logicMade) {
        m_logicMade = true;
        switch (m_BattleAIState) {
        case BattleAIState::idle: m_stateLogic = std::make_unique<BattleAI_StateLogicIdle>(); break;
        case BattleAIState::follow: m_stateLogic = std::make_unique<BattleAI_StateLogicFollow>(); break;
        case BattleAIState::attack: m_stateLogic = std::make_unique<BattleAI_StateLogicAttack>(); break;
        case BattleAIState::partrol: break;
        }
    }
    avatar = a;
    return m_stateLogic.get();
}

void BattleAI_StateNode::OnStateBegin(Avatar* a) {
    if (auto* logic = Logic(a)) logic->OnStateBegin(a);
}

void BattleAI_StateNode::OnStateUpdate(Avatar* a) {
    if (auto* logic = Logic(a)) logic->OnStateUpdate(a);
}

void BattleAI_StateNode::OnStateEnd() {
    if (m_stateLogic) m_stateLogic->OnStateEnd(avatar.get());
}

BattleAI_StateNode* BattleAI_StateNode::GetNext(Avatar* a) {
    size_t counter = 0;
    BattleAI_StateNode* answer = nullptr;
    bool found = false;
    forEachDynamicOutput([&](eng::NodePort& p) {
        // Skipped ports count too, so the name must match the position: a port "CheckList 2" at
        // index 1 is passed over.
        const size_t index = counter++;
        if (found || p.name() != "CheckList " + std::to_string(index) || !p.isConnected()) return;
        auto* check = dynamic_cast<BattleAI_CheckNode*>(p.connection());
        if (!check) return;
        BattleAI_StateNode* next = nullptr;
        if (check->GetNextDecision(a, next)) {
            // May be null when the check has no result node; the search ends here all the same.
            answer = next;
            found = true;
        }
    });
    return answer;
}
