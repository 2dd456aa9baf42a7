#pragma once
#include "behaviour/ai/graph/BattleAIState.h"
#include "behaviour/ai/graph/BattleAI_StateLogic.h"
#include "engine/graph/Node.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class Avatar;
class BattleAI_CheckNode;

// A state of the graph. Its checks hang on the dynamic output ports "CheckList 0", "CheckList 1",
// ...; the first that passes names the next state.
class BattleAI_StateNode : public eng::Node {
public:
    BattleAI_StateNode();

    int id = 0;
    BattleAIState m_BattleAIState = BattleAIState::idle;
    // Input port "previousChecker".
    BattleAI_CheckNode* previousChecker() const;
    // The check nodes on the dynamic output ports, in port order (none where unconnected).
    std::vector<BattleAI_CheckNode*> CheckList() const;
    eng::Ref<Avatar> avatar;
    // Made on first begin or update; none for a state without logic (partrol).
    std::unique_ptr<BattleAI_StateLogicBase> m_stateLogic;

    void read(const eng::Fields& f) override;

    virtual void OnStateBegin(Avatar* avatar);
    virtual void OnStateUpdate(Avatar* avatar);
    virtual void OnStateEnd();
    // The result of the first check that passes, or none.
    BattleAI_StateNode* GetNext(Avatar* avatar);

private:
    // The logic for the state, made once; remembers the avatar.
    BattleAI_StateLogicBase* Logic(Avatar* avatar);
    bool m_logicMade = false;
};
