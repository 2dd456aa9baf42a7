#include "behaviour/tree/XNBehaviorTree_CircuitousMove.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"

#include <glm/glm.hpp>

ENG_REGISTER_CONFIG(XNBehaviorTree_CircuitousMove, "XNBehaviorTree_CircuitousMove");

namespace {
// Inside this distance of its target position the avatar stops circling and stands.
constexpr float standDistance = 2.f;
} // namespace

void XNBehaviorTree_CircuitousMove::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    if (!master) return;
    AIBase& ai = *master->m_ai;
    if (glm::distance(master->position(), ai.targetPos()) > standDistance) ai.AddExternalInput(InputInstruct::move_Circuitous);
}
