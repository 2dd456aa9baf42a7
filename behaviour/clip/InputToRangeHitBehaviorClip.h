#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "combat/avatar/StiffLevel.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class Avatar;
class EffectBaseConfig;
namespace Geometry2D {
class Geometry2DBase;
}

// A pulsed area hit (mashing attacks): each frame of its window in which the owner's input
// holds the behaviour's own instruct fires a pulse, at most maxHitCount per window and
// minInterval seconds apart. A pulse shakes the owner, shows its visual and hits once every
// avatar of another camp that its shapes touch at the window time.
class InputToRangeHitBehaviorClip : public BehaviorClipConfig {
public:
    struct State : BehaviorClipState {
        // Global battle frame of the last pulse.
        int lastTriggerFrame = 0;
        int curHitTimes = 0;
        std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> runtimeGeomtry;
        eng::Ref<eng::Object> m_trans;
        eng::Ref<Avatar> m_avatar;
    };

    std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> hitJudgeGeomtry;
    // Pulses per window.
    int maxHitCount = 1;
    // Seconds between two pulses.
    float minInterval = 0.1f;
    float hitFrameScale = 0.5f;
    float hitFrameDuration = 0.5f;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToTarget;
    std::vector<std::shared_ptr<EffectBaseConfig>> effToSelf;
    // Life of the pulse visual in seconds.
    float Duration = 0.f;
    // The pooled pulse visual; empty for none.
    std::string effectsPath;
    // The visual's place and turn (Euler degrees) in the owner's frame.
    glm::vec3 effectsPosOffset{0.f};
    glm::vec3 effectsRotationOffset{0.f};
    // Carried by the asset; the visual is shown at scale 1.
    float effectScale = 1.f;
    // Random extra turn: X degrees from [x, y], Z degrees from [z, w].
    glm::vec4 randomRange{0.f};
    int toughnessDispel = 0;
    StiffLevel stiffLevel = StiffLevel::L1;

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    // Both end the owner's shake.
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    void HitProcess(Avatar& owner, Avatar& target) const;
    // The pulse visual at the owner, where it stays (it does not follow).
    void AddPEffect(BattleBehavior& behavior, State& state) const;
};
