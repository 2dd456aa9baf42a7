#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "core/input/InputInstruct.h"

#include <memory>
#include <vector>

class Avatar;
class BattleBehaviorConfig;
class EffectBaseConfig;

// A combo link ("LinkBehaviorClip"). While its window is open it catches its input (every listed
// instruct must share a bit with the frame's input, or, with ifForceSameAsBase, the running
// behaviour's own instruct) and, from bestTimePoint of the behaviour's time on, ends the
// behaviour and starts the next one: linkBehavior; else, for the player on attack_a or
// attack_b, the held weapon's link attack (playerAttackModel_linkA or _linkB); else the last
// behaviour of the owner's list bound to the first listed instruct. A press before bestTimePoint links at that point, or at
// the window's end if that comes first. An avatar other than the player also links without
// input in the windows whose random integer (0 to 99) is below aiAutoLinkProperty. A link that
// ends the behaviour fires once; one the avatar refuses (onto the running behaviour itself) may
// fire again in every later frame of the window, each time clearing the input and queueing the
// self effects while the behaviour goes on.
class LinkBehaviorClip : public BehaviorClipConfig {
public:
    std::vector<InputInstruct> inputInstruct;
    bool ifForceSameAsBase = false;
    // Percent.
    float aiAutoLinkProperty = 0.f;
    std::shared_ptr<BattleBehaviorConfig> linkBehavior;
    // Seconds of behaviour time.
    float bestTimePoint = 0.f;
    float linkFadeTime = 0.f;
    // Queued on the owner when the link fires.
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;

    struct State : BehaviorClipState {
        bool ifGetInput = false;
        bool linkOver = false;
        int randomSeed = 0;
        InputInstruct inputMask = InputInstruct::none;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    // The configuration whose stamina cost guards the link, or none.
    std::shared_ptr<BattleBehaviorConfig> GetLinkBehaviorConfig(BattleBehavior& behavior) const;
    // A fresh behaviour of the guarding configuration (left in made, which the owner takes over
    // on the link), else the owner's own bound to the first instruct.
    BattleBehavior* GetNextBattleBehavior(BattleBehavior& behavior, std::unique_ptr<BattleBehavior>& made) const;
    void DoNext(BattleBehavior& behavior);

protected:
    // Behaviour time in seconds.
    static float Time(const BattleBehavior& behavior);
};
