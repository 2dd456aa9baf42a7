#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
namespace eng {
class Object;
class Transform;
} // namespace eng

// A pooled visual effect shown on the performer when its window opens
// ("AddParticleEffectBehaviorClip"): effectsPath for Duration seconds, placed at a pivot on the
// avatar's model (effectsPosOffset, effectsRotationOffset), scaled by effectScale as a whole,
// following the pivot with ifFollowAvatar. When the player's effect appears, every avatar the
// player struck since the last one gets a slash light turned like the effect. The window's end
// removes the pivot (a following effect then stays where it is); the effect plays out its
// Duration.
class AddParticleEffectBehaviorClip : public BehaviorClipConfig {
public:
    float Duration = 1.f;
    std::string effectsPath;
    glm::vec3 effectsPosOffset{0.f};
    // Euler degrees.
    glm::vec3 effectsRotationOffset{0.f};
    float effectScale = 1.f;
    bool ifFollowAvatar = false;

    // One showing: the performer, its pivot and the effect. Shared with the pool's callbacks,
    // which may run after the window and the behaviour are gone.
    struct Showing {
        eng::Ref<Avatar> m_avatar;
        eng::Ref<eng::Object> objPivot;
        eng::Ref<eng::Object> m_go;
        glm::vec3 posOffset{0.f};
        glm::vec3 rotationOffset{0.f};
        float scale = 1.f;
        bool follow = false;
    };
    struct State : BehaviorClipState {
        std::shared_ptr<Showing> showing;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    // The pool's set-up call: the pivot, the effect's pose and scale, then the slashes.
    static void EffectParticleObjEnable(eng::Object* obj, Showing& showing);
    // The pool's step: a following effect keeps to its pivot while the pivot exists.
    static void EffectParticleObjUpdate(eng::Object* obj, Showing& showing);
    // For the player only: a slash light on each avatar the battle memory holds as struck,
    // turned like slashTrans, then the memory of them is cleared.
    static void DispatchSlash(Avatar& owner, const eng::Transform& slashTrans);

private:
    static void removePivot(State& state);
};
