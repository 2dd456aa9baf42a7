/*
 * Turns a queue of instructs into an avatar's actions and keeps its list of enemies sorted. In a
 * frame the tree pushes instructs, UpdateFrameInstruct folds them into a mask, OnAIUpdate reads
 * the queue to wake behaviours or to switch between idle and move, and ClearInput empties it.
 * Walks over the instructs go through ForeachInput, which swaps in the external input for the
 * player's avatar, so the code on top of it need not know the source. Target queries look just at
 * the head of the hostility list, whose order dates from the last ForeachHostileAvatarList walk.
 */
#include "behaviour/ai/AIBase.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/input/ExternalInput.h"

#include <algorithm>
#include <array>

namespace {
// Stands for both distance and value while the list is empty; it lies far above 100, the ceiling
// of a clamped value.
constexpr float noHostile = 999999.f;
} // namespace

bool AIBase::IfPlayerControl() const { return m_avatar && m_avatar->ObjectCamp() == Camp::player; }

uint32_t AIBase::GetInputMask() const {
    return IfPlayerControl() ? ExternalInput::Instance().GetInputMask() : currentInput;
}

// ---- input ----

void AIBase::AddExternalInput(InputInstruct instruct) {
    inputQueue.push_back(instruct);
    // Trims from the front, so the newest instructs stay: with a limit of 10, the eleventh push
    // drops the first. A limit of 0 or less empties the queue at once.
    while (!inputQueue.empty() && static_cast<int>(inputQueue.size()) > std::max(0, maxInstructCount))
        inputQueue.pop_front();
}

// Rebuilds the mask from nothing, so an instruct pushed after this call is visible to ForeachInput
// but not in currentInput until the next rebuild.
void AIBase::UpdateFrameInstruct() {
    currentInput = 0;
    for (InputInstruct i : inputQueue) currentInput |= ToMask(i);
}

void AIBase::ForeachInput(const InputTest& callBack) const {
    if (!callBack) return;
    if (IfPlayerControl()) {
        ExternalInput::Instance().ForeachInput(callBack);
        return;
    }
    // A copy, as a test may push instructs; on the stack for the usual short queue.
    constexpr size_t shortQueue = 16;
    if (inputQueue.size() <= shortQueue) {
        std::array<InputInstruct, shortQueue> queue;
        // Only the first n slots are written, so the loop must stop at n and not at the array's
        // size.
        const size_t n = inputQueue.size();
        std::copy(inputQueue.begin(), inputQueue.end(), queue.begin());
        for (size_t k = 0; k < n; ++k)
            if (!callBack(queue[k])) return;
        return;
    }
    const std::vector<InputInstruct> queue(inputQueue.begin(), inputQueue.end());
    for (InputInstruct i : queue)
        if (!callBack(i)) return;
}

bool AIBase::CheckInputInstruct(InputInstruct instruct) const {
    bool found = false;
    ForeachInput([&](InputInstruct i) {
        if (i != instruct) return true;
        found = true;
        return false;
    });
    return found;
}

glm::vec2 AIBase::ComputeInputInstructDirMask() const {
    glm::vec2 dir(0.f);
    ForeachInput([&](InputInstruct i) {
        switch (i) {
        // Repeats add up: up, up and right give (1, 2), while up with down cancels to zero.
        case InputInstruct::move_up: dir += glm::vec2(0.f, 1.f); break;
        case InputInstruct::move_down: dir += glm::vec2(0.f, -1.f); break;
        case InputInstruct::move_right: dir += glm::vec2(1.f, 0.f); break;
        case InputInstruct::move_left: dir += glm::vec2(-1.f, 0.f); break;
        default: break;
        }
        return true;
    });
    if (IfPlayerControl()) dir += ExternalInput::Instance().InputDir;
    return dir;
}

bool AIBase::AttackRangeInstruct(size_t index, InputInstruct& instruct) const {
    if (attackRangeBehavior.empty()) {
        instruct = ExternalInput::IndexToInstruct(static_cast<int>(index));
        return true;
    }
    if (index >= attackRangeBehavior.size()) return false;
    BattleBehavior* behaviour = attackRangeBehavior[index].get();
    if (!behaviour) return false;
    instruct = behaviour->inlineBehaviorInstruct;
    return true;
}

// ---- the frame ----

void AIBase::UpdateBehaviorTree() {
    if (!rootBehaviorTreeNode || IfPlayerControl() || !BattleTool::Instance().globalAIEnable) return;
    rootBehaviorTreeNode->BehaviorTreeUpdate(m_avatar, [this](InputInstruct i) { AddExternalInput(i); });
    UpdateFrameInstruct();
}

void AIBase::OnAIUpdate() {
    ForeachHostileAvatarList([](AvatarHostile& h) { h.OnUpdate(); });

    Avatar* a = m_avatar;
    // Hostility has been aged by now even when this returns: a queued next behaviour or a state
    // that is not a normal one blocks just the waking and the idle and move switch.
    if (!a || a->m_nextBehavior || !a->CheckIfNormalBehaviorState()) return;

    const BattleBehavior::ForeachFunc walk = [this](const InputTest& test) { ForeachInput(test); };
    bool woke = false;
    // A copy: the list may change while it is walked.
    const auto behaviours = a->m_BaseBehaviorList;
    for (BattleBehavior* b : behaviours) {
        if (!b || !b->CheckIfAwake(walk)) continue;
        // Each wake ends the still-current idle or move again: the last one wins.
        woke = true;
        a->DoInterruptBehavior(b, glm::vec2(0.f), 0.f);
    }
    // The switch below would interrupt the behaviour that was just woken.
    if (woke) return;

    bool anyMove = false;
    ForeachInput([&](InputInstruct i) {
        // A bit test, unlike CheckInputInstruct, so an instruct that shares a bit with any_move
        // counts as movement.
        if (!HasAny(i, InputInstruct::any_move)) return true;
        anyMove = true;
        return false;
    });
    const bool idle = a->CheckIfIdleBehaviorState();
    // Interrupts only when state and input disagree, so a running idle or move is not restarted in
    // each frame.
    if (idle && anyMove)
        a->DoInterruptInlineBehavior(behaviorType::moveBehavior, glm::vec2(0.f), a->m_property->IdleToMoveFadeTime);
    else if (!idle && !anyMove)
        a->DoInterruptInlineBehavior(behaviorType::idleBehavior, glm::vec2(0.f), a->m_property->MoveToIdleFadeTime);
}

void AIBase::ClearInput() {
    if (IfPlayerControl()) {
        ExternalInput::Instance().ClearInput();
        return;
    }
    currentInput = 0;
    inputQueue.clear();
}

// ---- hostility ----

Avatar* AIBase::hostileAvatar() const {
    return hostileAvatarList.empty() ? nullptr : hostileAvatarList.front()->hostileAvatar();
}

glm::vec3 AIBase::targetPos() const {
    if (Avatar* target = hostileAvatar()) return target->position();
    return m_avatar ? m_avatar->position() + m_avatar->forward() : glm::vec3(0.f);
}

float AIBase::hostileAvatarDistance() const {
    return hostileAvatarList.empty() ? noHostile : hostileAvatarList.front()->hostileAvatarDistance();
}

float AIBase::maxHostileValue() const {
    return hostileAvatarList.empty() ? noHostile : hostileAvatarList.front()->hostileValue();
}

void AIBase::ForeachHostileAvatarList(const std::function<void(AvatarHostile&)>& callBack) {
    dirtyAvatarHostileList.clear();
    // By index: a callback may add entries.
    for (size_t i = 0; i < hostileAvatarList.size(); ++i) {
        // Entries live on the heap, so this pointer and the reference given to the callback stay
        // valid when an added entry makes the vector grow.
        AvatarHostile* h = hostileAvatarList[i].get();
        Avatar* enemy = h->hostileAvatar();
        if (enemy && enemy->isActive) {
            if (callBack) callBack(*h);
        } else {
            // Dropped after the walk, since erasing here would shift the indexes.
            dirtyAvatarHostileList.push_back(h);
        }
    }
    for (AvatarHostile* dirty : dirtyAvatarHostileList) {
        auto it = std::find_if(hostileAvatarList.begin(), hostileAvatarList.end(),
                               [dirty](const std::unique_ptr<AvatarHostile>& p) { return p.get() == dirty; });
        if (it == hostileAvatarList.end()) continue;
        (*it)->Release();
        hostileAvatarList.erase(it);
    }
    dirtyAvatarHostileList.clear();
    // Stable, so entries of equal value keep their order and the target does not flip between
    // them.
    std::stable_sort(hostileAvatarList.begin(), hostileAvatarList.end(),
                     [](const std::unique_ptr<AvatarHostile>& x, const std::unique_ptr<AvatarHostile>& y) {
                         return x->hostileValue() < y->hostileValue();
                     });
}

void AIBase::AddHostileAvatar(Avatar* target) {
    if (!target || target == m_avatar) return;
    bool known = false;
    ForeachHostileAvatarList([&](AvatarHostile& h) { known = known || h.hostileAvatar() == target; });
    // Stays at the back until the next walk sorts it: added to a list holding one entry of value
    // 20, the new entry of value 0 becomes the target only after that walk.
    if (!known) hostileAvatarList.push_back(std::make_unique<AvatarHostile>(target, m_avatar));
}

void AIBase::SetAvatarHostileValue(Avatar* target, float value) {
    if (!target) return;
    AvatarHostile* entry = nullptr;
    ForeachHostileAvatarList([&](AvatarHostile& h) {
        if (!entry && h.hostileAvatar() == target) entry = &h;
    });
    if (!entry) {
        hostileAvatarList.push_back(std::make_unique<AvatarHostile>(target, m_avatar));
        entry = hostileAvatarList.back().get();
    }
    // The walk above sorted before this change, so the new value affects the order from the next
    // walk on.
    entry->hostileValue(value);
}
