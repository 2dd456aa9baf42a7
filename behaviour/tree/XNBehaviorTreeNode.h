#pragma once
#include "core/input/InputInstruct.h"
#include "engine/graph/Node.h"

#include <functional>

class Avatar;

// A node of an enemy behaviour tree.
class XNBehaviorTreeNode : public eng::Node {
public:
    // Pushes an instruct into the avatar's AI input.
    using PushFunc = std::function<void(InputInstruct)>;

    // One evaluation for the avatar, once per avatar frame from the root.
    virtual void BehaviorTreeUpdate(Avatar* master, const PushFunc& callBack) { (void)master, (void)callBack; }
    // Clears the tree's per-avatar caches; the battle calls it on the root when it is disabled.
    virtual void OnDisableXNBehaviorTree() {}
};
