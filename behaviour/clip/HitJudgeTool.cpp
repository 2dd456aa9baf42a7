/*
 * Carries out the steps shared by the hit clips without keeping any state of its own. A clip
 * passes in the avatars, props or shapes, and the results go out as events on a bus, effects
 * queued on a carrier, or copies written to the caller's containers. Repeats are not checked here,
 * so a step called twice acts twice.
 */
#include "behaviour/clip/HitJudgeTool.h"

#include "behaviour/clip/IHitJudgeProp.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "combat/geometry/Geometry2DBase.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

bool HitJudgeTool::CanHit(const Avatar& owner, const Avatar* target) {
    if (!target) return false;
    const auto* agent = target->agent();
    // The link must hold in both directions: an agent that now points to another avatar no longer
    // stands for this target.
    if (!agent || agent->m_avatar() != target) return false;
    return owner.IfCanHit(*target);
}

void HitJudgeTool::NotifyPlayerHitOther(Avatar& owner, Avatar& target) {
    if (owner.ifPlayer())
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarHitOther, EventInfos{&owner, &target});
}

void HitJudgeTool::NotifyHitOther(Avatar& owner, Avatar& target) {
    owner.m_eventGroup.Dispatch(AvatarBattleEventType::avatarHitOther, EventInfos{&owner, &target});
}

void HitJudgeTool::NotifyBeHitted(Avatar& owner, Avatar& target) {
    target.m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{&owner});
}

void HitJudgeTool::AddHitStop(Avatar& owner, float scale, float duration) { owner.animatorSpeedBuffer.AddValue(scale, duration); }

void HitJudgeTool::QueueEffects(const std::vector<std::shared_ptr<EffectBaseConfig>>& configs, Avatar& owner,
                                Avatar& carrier, const ProcessDataFill& fill) {
    for (const auto& config : configs) {
        if (!config) continue;
        std::unique_ptr<EffectBase> effect = config->GetEffectInstance();
        if (!effect) continue;
        effect->IniteProcessData(&owner);
        // The base data is set up first, and fill writes before the move, since the local pointer
        // is empty once the effect is handed over.
        if (fill && effect->m_processData) fill(*effect->m_processData);
        carrier.AddEffect(std::move(effect));
    }
}

void HitJudgeTool::ForeachBreakableProp(const BattleBase& battle, const PropVisit& visit) {
    battle.ForeachSceneObject([&](SceneObject* object) {
        // The cast also yields null for a null object, so both that and a scene object of another
        // kind are skipped.
        const auto* prop = dynamic_cast<const IHitJudgeProp*>(object);
        if (prop) visit(*object, object->position(), prop->itemRange());
    });
}

void HitJudgeTool::HitProp(Avatar& owner, SceneObject& prop) { prop.BeHitted(&owner); }

void HitJudgeTool::StartShapes(const std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>& shapes, Avatar* owner,
                               std::vector<std::shared_ptr<Geometry2D::Geometry2DBase>>& runtime,
                               eng::Ref<eng::Object>& node) {
    runtime.clear();
    for (const auto& shape : shapes)
        if (shape) runtime.push_back(shape->GetCreateInstance());
    auto* agent = owner ? owner->agent() : nullptr;
    node = agent ? agent->object() : nullptr;
    // Without an agent, node stays empty, and the copies exist but are not enabled.
    if (eng::Object* n = node.get())
        for (const auto& shape : runtime) shape->OnEnableGeometry(n->transform());
}
