#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/clip/HitTriggerType.h"
#include "core/event/EventCallBack.h"
#include "combat/avatar/StiffLevel.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

class Avatar;
class EffectBaseConfig;

// The perfect dodge, parry or block window ("HitTriggerBehaviorClip"). While it is open the
// owner is invincible and unstaggerable. For the player it also listens to the owner's
// avatarBeHitted: the first hit of the window rewards the player (SP, stamina, slow motion, a
// tip, the matching event, effToSelf); every hit plays the matching sound and, for melee hits,
// gives the attacker hit-stop and effToTarget. Each hit records on the behaviour's blackboard
// whether it came from the front or from behind.
class HitTriggerBehaviorClip : public BehaviorClipConfig {
public:
    float hitFrameScale = 1.f;
    // Seconds.
    float hitFrameDuration = 0.1f;
    bool ifOnlyFront = false;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    int behaviorRigidity = 100;
    // Pooled visual at the attacker's weapon hand on every hit; empty for none.
    std::string hitEffectPath;
    // Factor on the owner's body radius while the window is open; used only above 1.
    float bodyRangeOffset = 1.f;
    float beatBackSpeed = 0.f;
    HitTriggerType m_HitTriggerType = HitTriggerType::none;
    StiffLevel stiffLevel = StiffLevel::L1;
    int onTriggerSpValue = 10;

    // One use: lives as long as the running behaviour; the listener dies with it.
    struct State : BehaviorClipState, eng::Tracked {
        float oldUnscaleAvatarBodyRange = 0.f;
        eng::Ref<Avatar> m_avatar;
        eng::Ref<BattleBehavior> m_behavior;
        int triggerTimes = 0;
        // The avatarBeHitted listener of this use, and where it is subscribed.
        EventCallBack listener;
        eng::Ref<Avatar> listening;
        bool bodyRangeScaled = false;
    };

    bool ifBodyRangeOffset() const { return bodyRangeOffset > 1.f; }

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    // A hit on the owner: args are the attacker and, for ranged hits, true.
    void HitProcess(State& state, EventInfos& args);
    // The attacker stands in front of the owner (the owner's forward toward it).
    static bool HitFrontJudge(const Avatar& owner, const Avatar& attacker);
    void DispatchEvent(State& state, Avatar& attacker) const;
    static void RewardPhysicStrength(Avatar& owner);
    void ShowTips(Avatar& owner) const;
    // The slow motion: stimeScale now, back to 1 after stimeScaleDuration of battle time.
    static void StartSlowMotion();
    static void DelayResetTime(EventInfos& args);

private:
    void CloseWindow(BattleBehavior& behavior, State& state);
    void PlayTriggerSound() const;
};
