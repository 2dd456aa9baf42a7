#pragma once
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/clip/HitRecordTable.h"
#include "behaviour/clip/HitWindowSettings.h"
#include "combat/avatar/StiffLevel.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class Avatar;
class EffectBaseConfig;
class SceneObject;

// The melee hit window ("HitJudgeBehaviorClip"): in every frame of its window it sweeps the
// owner's weapon against every avatar of another camp and every breakable prop. Each avatar hit
// raises the hit events, puts the owner in hit-stop and queues the configured effects on the
// target (with the hit's facts in their process data) and on the owner.
class HitJudgeBehaviorClip : public BehaviorClipConfig, public HitWindowSettings {
public:
    // One use's state: the window's owner and behaviour, the hits per avatar and the props hit.
    struct State : BehaviorClipState {
        eng::Ref<Avatar> m_avatar;
        BattleBehavior* m_behavior = nullptr;
        HitRecordTable hitDic;
        // Props hit in this window: each at most once.
        HitRecordTable hittedSobjList;
        // Behaviour frame of the last avatar hit; kept from one window to the next.
        int lastHitFrame = 0;
    };

    void read(const eng::Fields& f) override;
    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<State>(); }

    void OnClipStart(BattleBehavior& behavior, BehaviorClipState& state) override;
    bool OnClipUpdate(BattleBehavior& behavior, BehaviorClipState& state) override;
    void OnClipEnd(BattleBehavior& behavior, BehaviorClipState& state) override;

    // The owner's weapon against the circle of range around position; false (logged) when the
    // owner's model has no weapon handle.
    bool HitJudge(State& state, glm::vec3 position, float range) const;
    // One avatar of the battle.
    void HitProcess(State& state, Avatar& target) const;

private:
    void HitProp(State& state, SceneObject& prop, glm::vec3 position, float range) const;
};
