#pragma once
#include "behaviour/ai/graph/BattleAIState.h"
#include "engine/graph/Node.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <vector>

class Avatar;
class BattleAI_StateNode;

// A check between two states: every listed condition must hold; its result is the state node on
// the output port "CheckResultList".
class BattleAI_CheckNode : public eng::Node {
public:
    BattleAI_CheckNode();

    int id = 0;
    // Input port "previousNode".
    BattleAI_StateNode* previousNode() const;
    std::vector<BattleAICheck> checkList;
    // Output port "CheckResultList".
    BattleAI_StateNode* CheckResultList() const;
    eng::Ref<Avatar> avatar;
    bool ifInSide = false;
    glm::vec3 tragetPos{0.f};

    void read(const eng::Fields& f) override;

    // True when the conditions hold; next is the result node (none when unconnected, logged).
    virtual bool GetNextDecision(Avatar* avatar, BattleAI_StateNode*& next);
    virtual bool CheckCondition();
    virtual bool CheckOneCondition(BattleAICheck check);
    virtual bool CheckTargetInView(bool trueIsIn);
    virtual bool InAttackRange(bool trueIsIn);
};
