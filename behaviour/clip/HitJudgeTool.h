#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Object;
template <class T> class Ref;
} // namespace eng
namespace Geometry2D {
class Geometry2DBase;
}
class Avatar;
class BattleBase;
class EffectBaseConfig;
class ProcessData;
class SceneObject;

// What every hit clip does alike: whom it may hit, the breakable props it tests, the hit events,
// the hit-stop and the queuing of the configured effects. The per-target repeat rules live in
// HitRecordTable.
//
// A clip's avatar hit, in order: CanHit; its own repeat rule; NotifyPlayerHitOther (player
// owners), NotifyHitOther, AddHitStop, NotifyBeHitted (the order of these differs per clip);
// QueueEffects on the target, then on the owner. A prop hit: ForeachBreakableProp, the clip's
// repeat rule, HitProp.
class HitJudgeTool {
public:
    using ProcessDataFill = std::function<void(ProcessData&)>;
    // A breakable prop of the battle with its hit circle: its model's position and its itemRange.
    using PropVisit = std::function<void(SceneObject& prop, glm::vec3 position, float radius)>;

    // The target's agent still holds it and the owner may hit it (SceneObject::IfCanHit: a
    // camp the owner is hostile to).
    static bool CanHit(const Avatar& owner, const Avatar* target);
    // avatarHitOther with [owner, target] on the global avatar bus, only when the owner is the player.
    static void NotifyPlayerHitOther(Avatar& owner, Avatar& target);
    // avatarHitOther with [owner, target] on the owner's own bus.
    static void NotifyHitOther(Avatar& owner, Avatar& target);
    // avatarBeHitted with [owner] on the target's bus (a melee or area hit: one argument).
    static void NotifyBeHitted(Avatar& owner, Avatar& target);
    // The owner's animation plays at scale for duration battle seconds.
    static void AddHitStop(Avatar& owner, float scale, float duration);
    // For each configuration in order (empty entries skipped): an effect whose process data has
    // the owner as base caster and the entries that fill writes, queued on the carrier.
    static void QueueEffects(const std::vector<std::shared_ptr<EffectBaseConfig>>& configs, Avatar& owner,
                             Avatar& carrier, const ProcessDataFill& fill);

    // Each active scene object of the battle with a model that is a breakable prop
    // (IHitJudgeProp), in the battle's order.
    static void ForeachBreakableProp(const BattleBase& battle, const PropVisit& visit);
    // One hit on a prop: its BeHitted with the owner.
    static void HitProp(Avatar& owner, SceneObject& prop);

    // A shape clip's window start: fresh runtime copies of the configured shapes (empty entries
    // skipped), enabled on the owner's model node, which is kept in node.
    static void StartShapes(const std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>& shapes, Avatar* owner,
                            std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>& runtime,
                            eng::Ref<eng::Object>& node);
};
