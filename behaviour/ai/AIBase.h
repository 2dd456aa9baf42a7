#pragma once
#include "core/input/InputInstruct.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class Avatar;
class XNBehaviorTreeNode;

// The avatar's decision layer: its input (the external input for the player's avatar, an own
// queue for every other), the awakening of its behaviours and its behaviour tree. The avatar
// calls UpdateBehaviorTree before its current behaviour, OnAIUpdate after it and ClearInput at
// the end of its frame.
class AIBase {
public:
    virtual ~AIBase() = default;

    // The owner; set by the avatar's template.
    Avatar* m_avatar = nullptr;
    // The template's reach per attack: the template's own list, shared by every avatar it makes.
    std::shared_ptr<std::vector<float>> attackRange;
    std::shared_ptr<XNBehaviorTreeNode> rootBehaviorTreeNode;
    std::deque<InputInstruct> inputQueue;
    uint32_t currentInput = 0;
    int maxInstructCount = 10;
    int lastAttackFrame = 0;
    bool attackDecision = false;

    bool IfPlayerControl() const;

    virtual void OnAIStart() {}
    virtual void UpdateBehaviorTree() {}
    virtual void OnAIUpdate() {}
    // The player's avatar clears the external input; any other empties its own queue.
    virtual void ClearInput();
};
