#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "core/input/InputInstruct.h"
#include "behaviour/clip/RotationState.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class Avatar;
class BattleBehavior;
class BehaviorConfig;
namespace eng {
class Object;
}

// A perfect-timing press ("RandomInputTriggerBehaviorClip"): a perfect window of
// bestTimeDuration opens at a random moment around the middle of the clip's window, with a cue
// at the owner's weapon hand. A press inside it starts linkPerfectBehavior; any other press
// starts linkBehavior (so does a press still pending at the window's end). Avatars other than
// the player fire without input when ifAI_AutoAvaliable. A press the owner cannot pay for fires
// only when it is perfect.
class RandomInputTriggerBehaviorClip : public BehaviorClipConfig {
public:
    std::vector<InputInstruct> inputInstruct;
    bool ifForceSameAsBase = false;
    bool ifAI_AutoAvaliable = true;
    float bestTimeDuration = 0.2f;
    std::shared_ptr<BehaviorConfig> linkPerfectBehavior;
    std::shared_ptr<BehaviorConfig> linkBehavior;
    std::vector<std::string> triggerAudioName;
    std::vector<std::string> triggerFailAudioName;
    float linkFadeTime = 0.f;
    std::string effectsPath;
    float effectScale = 1.f;
    RotationState effectRotationState = RotationState::Config;
    glm::vec3 effectsPosOffset{0.f};
    glm::vec3 effectsRotationOffset{0.f};

    struct State : BehaviorClipState {
        bool ifGetInput = false;
        bool linkOver = false;
        eng::Ref<Avatar> m_avatar;
        // Made at the window's start; the one linked into goes to the owner.
        std::unique_ptr<BattleBehavior> nextBehavior;
        std::unique_ptr<BattleBehavior> nextPerfactBehavior;
        InputInstruct inputMask = InputInstruct::none;
        bool effectShow = false;
        // Behaviour age (seconds) at which the perfect window opens.
        float timePoint = 0.f;
        // Behaviour age of the press; -1 before.
        float triggerTime = -1.f;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    // The age lies in the perfect window.
    bool IfPerfect(const State& state, float age) const {
        return state.timePoint <= age && age < state.timePoint + bestTimeDuration;
    }
    // The cue for the window's duration.
    void LoadEffect(State& state) const;
    void DoNext(State& state) const;
    // The cue at the owner's weapon hand plus effectsPosOffset.
    void EffectParticleObjEnable(const Avatar* owner, eng::Object* visual) const { PlaceAtHand(owner, visual, effectsPosOffset); }
    void EffectParticleObjUpdate(const Avatar* owner, eng::Object* visual) const { PlaceAtHand(owner, visual, effectsPosOffset); }

private:
    static void PlaceAtHand(const Avatar* owner, eng::Object* visual, glm::vec3 offset);
    void PlayOne(const std::vector<std::string>& names) const;
};
