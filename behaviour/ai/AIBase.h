#pragma once
#include "behaviour/ai/AvatarHostile.h"
#include "behaviour/tree/XNBehaviorTreeBlackboard.h"
#include "core/input/InputInstruct.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class Avatar;
class BattleBehavior;
class XNBehaviorTreeNode;

// The avatar's decision layer. It is the avatar's input (the external input for the player's
// avatar, its own queue of at most maxInstructCount instructs for every other), wakes the
// avatar's configured behaviours from that input, switches it between idle and move, runs its
// behaviour tree and keeps its hostility list, whose head (the lowest value) is its target.
// The avatar calls UpdateBehaviorTree before its current behaviour, OnAIUpdate after it and
// ClearInput at the end of its frame.
class AIBase {
public:
    using InputTest = std::function<bool(InputInstruct)>;

    virtual ~AIBase() = default;

    // The owner; set by the avatar's template.
    Avatar* m_avatar = nullptr;
    // Sorted by ascending value after every walk.
    std::vector<std::unique_ptr<AvatarHostile>> hostileAvatarList;
    // The template's reach per attack: the template's own list, shared by every avatar it makes.
    std::shared_ptr<std::vector<float>> attackRange;
    // Per entry of the template's behaviour list (so per entry of attackRange), the behaviour
    // this avatar made of it; empty for an entry that made none.
    std::vector<eng::Ref<BattleBehavior>> attackRangeBehavior;
    // This frame's instructs of a non-player avatar, oldest first.
    std::deque<InputInstruct> inputQueue;
    // OR of the queue after the tree update.
    uint32_t currentInput = 0;
    int maxInstructCount = 10;
    // Battle frame of the last configured behaviour start or attack decision.
    int lastAttackFrame = 0;
    int lastAttackEndFrame = 0;
    // Cleared when a configured behaviour starts.
    bool attackDecision = false;
    std::shared_ptr<XNBehaviorTreeNode> rootBehaviorTreeNode;
    // What the tree's shared nodes remember for this avatar.
    XNBehaviorTreeBlackboard m_treeProcessData;
    int fsmFrequence = 1;
    int fsmFrame = 0;
    // Entries to drop during a walk.
    std::vector<AvatarHostile*> dirtyAvatarHostileList;

    bool IfPlayerControl() const;
    // The player's avatar: the external input's mask; any other: currentInput.
    uint32_t GetInputMask() const;

    // ---- input ----
    // Enqueues; the oldest goes when the queue would hold more than maxInstructCount.
    void AddExternalInput(InputInstruct instruct);
    void UpdateFrameInstruct();
    // Calls the test on each instruct of this frame, oldest first, while it answers true.
    void ForeachInput(const InputTest& callBack) const;
    // Some instruct equals the given one (not a bit test).
    bool CheckInputInstruct(InputInstruct instruct) const;
    // The sum of a unit vector per move instruct (and the player's analogue direction); not normalised.
    glm::vec2 ComputeInputInstructDirMask() const;

    // The instruct that wakes the attack of range entry i: that entry's behaviour's own
    // instruct; for an avatar made without a template, the external input's index table.
    // False when the entry made no behaviour.
    bool AttackRangeInstruct(size_t index, InputInstruct& instruct) const;

    // ---- the frame ----
    virtual void OnAIStart() {}
    // The tree pushes this frame's instructs (non-player avatars, while the AI switch is on).
    virtual void UpdateBehaviorTree();
    // Hostility ageing, then the awakening of a behaviour or the idle and move switch.
    virtual void OnAIUpdate();
    // The player's avatar clears the external input; any other empties its own queue.
    virtual void ClearInput();

    // ---- hostility ----
    Avatar* hostileAvatar() const;
    // The target's position; without one, one forward vector ahead of the avatar.
    glm::vec3 targetPos() const;
    float hostileAvatarDistance() const;
    float maxHostileValue() const;
    // Adds an entry of value 0 unless the target has one; the owner itself is ignored.
    void AddHostileAvatar(Avatar* target);
    // Sets the target's value, adding an entry when it has none.
    void SetAvatarHostileValue(Avatar* target, float value);
    // Calls back for each entry whose enemy is active, drops the others and sorts the list.
    void ForeachHostileAvatarList(const std::function<void(AvatarHostile&)>& callBack);
};
