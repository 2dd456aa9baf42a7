#pragma once
#include "behaviour/clip/BeatBackType.h"
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/clip/HitRecordTable.h"
#include "behaviour/clip/HitWindowSettings.h"
#include "combat/avatar/StiffLevel.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class Avatar;
class EffectBaseConfig;
namespace Geometry2D {
class Geometry2DBase;
}

// An area hit: in every frame of its window it places its 2D shapes in the owner's frame at the
// window time and hits the avatars of other camps and the breakable props they touch (at most 1
// unit above or below the owner), each at most maxOneHitCount times and minOneHitInterval frames
// apart. effToSelf is queued on the owner for each avatar hit that is not invincible.
class Geomtry2DHitJudgeBehaviorClip : public BehaviorClipConfig, public HitWindowSettings {
public:
    // One window's use: the shapes' runtime copies, the hits dealt and the owner's node.
    struct State : BehaviorClipState {
        std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> runtimeGeomtry;
        HitRecordTable hitDic;
        eng::Ref<eng::Object> m_trans;
    };

    std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>> hitJudgeGeomtry;
    // Battle frames.
    int minOneHitInterval = 10;
    BeatBackType beatType = BeatBackType::casterForward;
    // SP the player gains per avatar hit.
    int oneHitSpValue = 10;

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    // Empties the hits, copies the shapes and gives them the owner's node.
    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;

    // The window time: (t - begin) / duration, in (0, 1] inside the window.
    static float current01Time(const BattleBehavior& behavior, const BehaviorClipState& state);
    // Whether a circle at position with radius is hit: false beyond 1 unit of height from the
    // owner; otherwise each shape in order is placed at factor and tested, up to the first hit.
    bool DoHitJudge(State& state, float factor, glm::vec3 position, float radius) const;
    void HitProcessAvatar(BattleBehavior& behavior, State& state, Avatar& owner, Avatar& target) const;
    // A breakable prop in the shapes: the same repeat rule and table as avatars, then its BeHitted.
    void HitProcessSceneObject(BattleBehavior& behavior, State& state, Avatar& owner, SceneObject& prop) const;
};
