#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "combat/scene/SceneObject.h"
#include "effects/framework/EffectProcessData.h"
#include "effects/magic/MagicBallBase.h"
#include "engine/object/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

class Avatar;
class Battle_ARPG;
class DynamicPoolObject;
class EffectBaseConfig;
class MagicBallBase;
class ProcessData;
namespace eng {
class Transform;
}

// One flying ball (or timed area) of a cast: a scene object whose model is its pooled visual.
// The battle updates it once per battle frame after the avatars; it ends by time, by distance,
// by its kind's own rule or when its caster is gone, handing the visual back to the pool.
class MagicBallToken : public SceneObject, public MagicBallSettings {
public:
    MagicBallToken();
    ~MagicBallToken() override;

    // The pool entry of the visual.
    std::shared_ptr<DynamicPoolObject> m_DynamicGO;
    eng::Ref<Avatar> m_caster;
    // Filled by the caster's callback, or replaced by a record shared with the caster.
    std::shared_ptr<ProcessData> m_processData;
    // The interval hit rule's records (area kind), by global battle frame.
    HitRecordTable hitDic;
    // World position of the visual when the token started.
    glm::vec3 beginPos{0.f};

    // The cast registered it: clock, the kind's start, then its model and start point.
    void OnStart() override;
    // One battle frame: ends by time (strictly over duration), by distance (strictly over
    // maxAvaliableDis), when the caster is gone or when the kind's update answers false.
    void OnUpdate() override;
    // The battle drops the token while it still holds its visual (a reset): the visual goes back.
    void OnDisable() override;

    // Name, then the base fields of the asset.
    virtual void ApplyConfigInfo(MagicBallBase& myConfig);
    // A player caster's reward for a hit: avatarHitOther on the global and the caster's bus, and
    // oneHitSpValue of the process data as SP.
    virtual void OnTokenHitOther(Avatar& hit_avatar);
    virtual void OnTokenStart() = 0;
    // False ends the token.
    virtual bool OnTokenUpdate() = 0;
    // Marks the visual over (the physics kind leaves that to its explosion).
    virtual void OnTokenEnd();
    // The end: needRemove, the visual marked over and let go (the battle must not destroy it).
    virtual void OnOutOfDistance();

    Avatar* caster() const;
    // The visual's placement; none once it is gone.
    eng::Transform* visual() const;
    bool ended() const { return curState != SceneObjectState::active; }
    // Progress over the time limit; 0 without one.
    float current01Time() const { return duration > 0.f ? currentDuration() / duration : 0.f; }

    // Pooled visual at the caster for 3 s when path is not empty; no token holds it.
    void ShowBeginVisual(const std::string& path) const;
    // Pooled visual for 3 s placed by place when path is not empty.
    void ShowEndVisual(const std::string& path, const std::function<void(eng::Transform&)>& place) const;

    // The current battle with its target queries, or none.
    static Battle_ARPG* Battle();
    // A rotation whose up axis points along dir.
    static glm::quat UpAlong(glm::vec3 dir);

protected:
    // The visual from the pool at the caster (posOffset in its frame) with duration and scale.
    void TakeVisual();
    // avatarBeHitted with [caster, true] on the struck avatar's bus.
    void NotifyBeHitted(Avatar& target) const;
    // An avatar the caster may hit (SceneObject::IfCanHit) that the count rule of the table lets
    // be hit now: told it was hit (true); anyone else is left alone (false).
    bool TakeEnemyHit(Avatar* hit_avatar, HitRecordTable& table, int maxHits, int& lastHitFrame) const;
    // Each effect of the list: process data of the caster, the keys the token holds (copied in
    // order, the beat-back replaced by beatBack when given), EffectCaster, queued on the target.
    void QueueEffects(const std::vector<std::shared_ptr<EffectBaseConfig>>& effToTarget, Avatar& target,
                      const std::vector<EffectProcessData>& keys, const glm::vec3* beatBack = nullptr) const;
};
