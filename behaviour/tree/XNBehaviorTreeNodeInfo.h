#pragma once

// Keys of a behaviour-tree node's process data.
enum class XNBehaviorTreeNodeInfo : int {
    // The attack instruct a range check chose for the attack leaf below it (an InputInstruct).
    suitableBehaviorInstruct = 0,
};
