#pragma once
#include "behaviour/runtime/BehaviorBase.h"
#include "core/input/InputInstruct.h"

#include <functional>

class Avatar;

// The base of every concrete behaviour: the instruct that wakes it, its running flag and the
// name of the configuration that made it. The base only binds, flags and counts; concrete
// behaviours supply the clock, the windows and the links.
class BattleBehavior : public BehaviorBase {
public:
    // Walks this frame's instructs, calling the test on each until it answers false.
    using ForeachFunc = std::function<void(const std::function<bool(InputInstruct)>&)>;

    uint32_t behaviorTagsMask = 0;
    bool ifHandWeapon = true;
    int physicalStrengthConsume = 0;
    InputInstruct inlineBehaviorInstruct = InputInstruct::attack_a;
    float linkToIdleTime = 0.01f;
    std::string configName;
    float runtimeTotalDuration = 0.f;
    bool m_behaviorState = false;

    bool behaviorState() const { return m_behaviorState; }
    void SetInlineBehaviorInstruct(InputInstruct instruct) { inlineBehaviorInstruct = instruct; }
    Avatar* m_avatar() const;

    void OnBehaviorInitialize(EventInfos& objs) override;
    void DoBehavior(float fadeTime) override;
    bool OnBehaviorUpdate() override { return false; }
    void DoDefaultLinkBehavior() override {}
    void OnBehaviorEnd() override { m_behaviorState = false; }
    // Whether the behaviour wakes on this frame's input.
    virtual bool CheckIfAwake(const ForeachFunc& foreachInput) {
        (void)foreachInput;
        return false;
    }
};
