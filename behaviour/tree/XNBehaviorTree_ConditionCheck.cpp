/*
 * Branches on conditions between the avatar's properties and those of its hostile target. The
 * target is looked up first, since the conditions need both sides; the combined answer then
 * selects the child.
 */
#include "behaviour/tree/XNBehaviorTree_ConditionCheck.h"

#include "behaviour/ai/AIBase.h"
#include "combat/avatar/Avatar.h"
#include "effects/value/ConditionConfig.h"

#include <algorithm>

ENG_REGISTER_CONFIG(XNBehaviorTree_ConditionCheck, "XNBehaviorTree_ConditionCheck");

void XNBehaviorTree_ConditionCheck::read(const eng::Fields& f) {
    f.get("ifSatisfiedAll", ifSatisfiedAll);
    f.get("allConditionConfig", allConditionConfig);
}

void XNBehaviorTree_ConditionCheck::BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) {
    XNBehaviorTreeNode::BehaviorTreeUpdate(master, callBack);
    if (!HasTwoChildren() || !master) return;
    Avatar* target = master->m_ai->hostileAvatar();
    if (!target) {
        RunChild(1, master, callBack);
        return;
    }
    const AvatarProperty* caster = master->m_property.get();
    const AvatarProperty* other = target->m_property.get();
    // A null entry counts as not satisfied: it fails the whole list in the all mode and is passed
    // over in the any mode.
    auto holds = [&](const std::shared_ptr<ConditionConfig>& c) { return c && c->IfSatisfyTheCondition(caster, other); };
    // Both forms stop at the first deciding condition. Results of true and false run child 1 in
    // the all mode and child 0 in the any mode.
    const bool yes = ifSatisfiedAll ? std::all_of(allConditionConfig.begin(), allConditionConfig.end(), holds)
                                    : std::any_of(allConditionConfig.begin(), allConditionConfig.end(), holds);
    RunChild(yes ? 0 : 1, master, callBack);
}
