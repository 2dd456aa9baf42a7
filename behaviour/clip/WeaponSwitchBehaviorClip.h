#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/curve/AnimationCurve.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>

class Weapon;
namespace eng {
class Material;
}

// Shows the held weapon in another material, scaled by m_scale over the window's normalised
// time, while its window is open ("WeaponSwitchBehaviorClip"); its end gives the weapon back
// its own material and scale. slotMat is a material name ("Material/Virture_Weapon" when
// none is set); the weapon draws its own copy of it.
class WeaponSwitchBehaviorClip : public BehaviorClipConfig {
public:
    AnimationCurve m_scale;
    std::shared_ptr<eng::Material> slotMat;

    struct State : BehaviorClipState {
        eng::Ref<Weapon> weapon;
        std::shared_ptr<eng::Material> oldMat;
        glm::vec3 oldScale{1.f};
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnBehaviorEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

private:
    static void giveBack(State& state);
};
