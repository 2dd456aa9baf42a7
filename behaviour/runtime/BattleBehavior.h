#pragma once
#include "behaviour/clip/BehaviorStateClip.h"
#include "behaviour/runtime/BehaviorBase.h"
#include "core/input/InputInstruct.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Avatar;

// What a configured behaviour's asset and every behaviour made from it share: read from the
// asset once and copied into each behaviour as it is. (The windows are shared as one list.)
struct BattleBehaviorSettings {
    InputInstruct inlineBehaviorInstruct = InputInstruct::attack_a;
    // The weapon stays shown during the behaviour; false puts it away.
    bool ifHandWeapon = true;
    // Stamina paid at the start, and needed to wake.
    int physicalStrengthConsume = 10;
    // Cross-fade of the fall-back to idle.
    float linkToIdleTime = 0.2f;

    template <typename F>
    void fields(F&& f) {
        f("inlineBehaviorInstruct", inlineBehaviorInstruct);
        f("ifHandWeapon", ifHandWeapon);
        f("physicalStrengthConsume", physicalStrengthConsume);
        f("linkToIdleTime", linkToIdleTime);
    }
};

// The base of every concrete behaviour. A configured behaviour plays its animation, runs its
// windows on its own clock of battle frames and falls back to idle when its time runs out.
//
// Clock: the n-th update after a start sees currentFrame n, t = n x seconds per battle frame in
// single precision. The update that reaches t >= runtimeTotalDuration links to idle instead of
// stepping the windows, so windows see frames 1 to N-1.
class BattleBehavior : public BehaviorBase, public BattleBehaviorSettings {
public:
    // Walks this frame's instructs, calling the test on each until it answers false.
    using ForeachFunc = std::function<void(const std::function<bool(InputInstruct)>&)>;
    using ClipList = std::vector<BehaviorStateClip>;

    // Made without an asset (the built-ins): no stamina cost and a 0.01 s fall-back fade.
    BattleBehavior();

    // OR of the configuration's BattleBehaviorTag values.
    uint32_t behaviorTagsMask = 0;
    // The windows, in order: the configuration's own list, shared by every behaviour it makes.
    std::shared_ptr<const ClipList> behaviorTimelineClipList;
    float animatorFrame = 0.f;
    std::string configName;
    uint32_t frameStateMask = 0;
    // The running length: totalTime at every start.
    float runtimeTotalDuration = 0.f;
    float animatorFrameScale = 1.f;
    bool m_behaviorState = false;
    bool resultApplyToughness = false;

    bool behaviorState() const { return m_behaviorState; }
    uint32_t m_frameStateMask() const { return frameStateMask; }
    void SetInlineBehaviorInstruct(InputInstruct instruct) { inlineBehaviorInstruct = instruct; }
    // The owner as an avatar; none when it is gone. Cast once per owner and cached.
    Avatar* m_avatar() const {
        if (!(m_caster == m_ownerSeen)) cacheOwner();
        return m_caster.alive() ? m_ownerAvatar : nullptr;
    }

    void OnBehaviorInitialize(EventInfos& objs) override;
    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override;
    // Not implemented: logged.
    void ProcessBehaviorState(uint32_t stateMask) override;
    // The owner's inline interrupt to idle, fading over linkToIdleTime.
    void DoDefaultLinkBehavior() override;
    void OnBehaviorEnd() override;
    // Wakes when an instruct of the walk equals the bound one and the owner can pay the cost.
    virtual bool CheckIfAwake(const ForeachFunc& foreachInput);

    void RefreshBehaviorState() {}
    void AnimatorFrameUpdate() {}
    void ApplyToughnessRecover() {}

    // Whether the window holds behaviour frame f: begin < f x s <= begin + duration.
    static bool CheckClipTime(const BehaviorTimelineClip& clip, int frame);
    // This behaviour's own states for the window at index i of its list.
    ClipStateList& ClipStatesOf(size_t windowIndex);

protected:
    // Clock, blackboard and the owner's animation speed back to their start values.
    void ResetData();
    // Steps every window of the list in order; true when the behaviour stopped running.
    bool UpdateClips();
    // The behaviour-end call for every window that holds the current frame.
    void CloseAllRunningClip();
    // The attack tip of an avatar that is not the player.
    void ShowBattleBehaviorTips();

private:
    // Per window of behaviorTimelineClipList, the states of this behaviour's use of it.
    std::vector<ClipStateList> m_clipStates;
    // The list those states belong to.
    std::shared_ptr<const ClipList> m_clipStatesOf;
    // m_caster as it was when m_ownerAvatar was cast from it.
    void cacheOwner() const;
    mutable eng::Ref<SceneObject> m_ownerSeen;
    mutable Avatar* m_ownerAvatar = nullptr;
};
