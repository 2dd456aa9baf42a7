/*
 * Picks a random attack among those that reach the target and leaves its instruct in child 0's
 * process data for the attack leaf to push. Control goes to child 1 when there is no target, no
 * range table or no usable attack.
 */
#include "behaviour/tree/XNBehaviorTree_AttackRangeCheck.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"

#include <algorithm>
#include <glm/glm.hpp>

ENG_REGISTER_CONFIG(XNBehaviorTree_AttackRangeCheck, "XNBehaviorTree_AttackRangeCheck");

void XNBehaviorTree_AttackRangeCheck::read(const eng::Fields& f) { f.get("targetIndex", targetIndex); }

void XNBehaviorTree_AttackRangeCheck::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    if (!HasTwoChildren() || !master) return;
    AIBase& ai = *master->m_ai;
    Avatar* target = ai.hostileAvatar();
    if (!target || !ai.attackRange) {
        RunChild(1, master, callBack);
        return;
    }
    // Negative when the bodies overlap, so a reach of 0 still covers a touching target.
    const float d = glm::distance(target->position(), master->position()) - target->m_property->avatarRange();
    const std::vector<float>& ranges = *ai.attackRange;
    struct Candidate {
        int index;
        InputInstruct instruct;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const int index = static_cast<int>(i);
        // Centres 5 apart and a target radius of 1 give d = 4, so ranges {3, 4, 6} keep indices 1
        // and 2. A NaN distance fails the comparison and keeps none.
        if (!(d <= ranges[i])) continue;
        if (!targetIndex.empty() && std::find(targetIndex.begin(), targetIndex.end(), index) == targetIndex.end()) continue;
        InputInstruct instruct = InputInstruct::none;
        // An attack in reach still drops out when the AI has no instruct for its index.
        if (ai.AttackRangeInstruct(i, instruct)) candidates.push_back({index, instruct});
    }
    if (candidates.empty()) {
        RunChild(1, master, callBack);
        return;
    }
    // The list is not empty here, so the count given to the generator is at least 1.
    const Candidate& pick = candidates[static_cast<size_t>(BattleTool::rng.range(static_cast<int>(candidates.size())))];
    // Must precede RunChild, because the child reads the value during that call. It is stored
    // under the child's address, not this node's.
    subNode[0]->AddProcessData(master, XNBehaviorTreeNodeInfo::suitableBehaviorInstruct, pick.instruct);
    RunChild(0, master, callBack);
}
