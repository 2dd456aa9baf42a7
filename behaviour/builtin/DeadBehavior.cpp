/*
 * Takes an avatar through death: it is made inactive, its agent is locked, the death is announced
 * on several buses, effects play and a delayed event marks it for removal. Inactive comes first,
 * so listeners already see it that way, and hostility lists drop it at their next walk. The player
 * gets the ragdoll and a coin splash, any other avatar the burst and its death animation. Ending
 * this behaviour sends the avatar back to idle.
 */
#include "behaviour/builtin/DeadBehavior.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/agent/RagdollComponent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"

DeadBehavior::DeadBehavior(Avatar* avatar) {
    m_caster = avatar;
    behaviorType = ::behaviorType::deathBehavior;
    configName = "DeadBehavior";
}

void DeadBehavior::DoBehavior(float fadeTime) {
    Avatar* a = m_avatar();
    if (!a) return;
    BattleTool& tool = BattleTool::Instance();
    eng::logInfo("{}->DeadBehavior->Frame:{}", a->c_Name, tool.currentFrame);

    a->isActive = false;
    KernoAgentSpace::KernoAvatarAgent* agent = a->agent();
    if (agent) {
        agent->ifApplyRootMotion(false);
        agent->SetPhysicsLock(true);
    }

    // Listeners may remove things: the avatar is looked up again after each dispatch.
    eng::Ref<Avatar> self(a);
    // Goes from the agent's bus to the avatar's and then to the shared one in BattleTool; once the
    // avatar is gone, the remaining dispatches and effects are skipped.
    if (agent) agent->m_eventGroup.Dispatch(AvatarBattleEventType::avatarDead, EventInfos{a});
    if ((a = self.get())) a->m_eventGroup.Dispatch(AvatarBattleEventType::avatarDead, EventInfos{a});
    if ((a = self.get())) tool.m_IEventGroup.Dispatch(AvatarBattleEventType::avatarDead, EventInfos{a});
    if (!(a = self.get())) return;

    if (a->ifPlayer()) {
        tool.m_IEventGroup.Dispatch(AvatarBattleEventType::playerDead, EventInfos{a});
        if (!(a = self.get())) return;
        // Fetched anew, since the listeners just called may have changed or removed the agent.
        agent = a->agent();
        if (eng::Object* model = agent ? agent->object() : nullptr)
            if (auto* ragdoll = model->getComponent<RagdollComponent>()) ragdoll->setEnabled(true);
        eng::Object* front = agent ? agent->m_bodyFront.get() : nullptr;
        // Copied by value into the callback, which then needs neither the avatar nor the agent.
        const glm::vec3 at = front ? front->transform().position() : a->position();
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            pool->AddDynamicPoolObjectCommon("splash_coin_air", removeDelay, 0.4f, [at](eng::Object* go) {
                go->transform().setPosition(at);
                // The unit quaternion, w first: no rotation.
                go->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            });
    } else {
        // A monster's body bursts into instances that fly apart while it falls.
        const glm::vec3 at = a->position();
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            pool->AddDynamicPoolObjectCommon("body_burst", 1.6f, 1.f, [at](eng::Object* go) {
                go->transform().setPosition(at);
                go->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            });
        // An avatar with no name for the dead animation skips this step and still gets the burst
        // and the delayed removal.
        if (auto name = a->GetNameOfAnimation(AnimationType::dead)) a->DoPerform(*name, fadeTime);
    }

    // Bound to the avatar: a removal that outlives it (a battle reset destroyed it) is dropped.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->delayEventGroup.AddDelayEvent(removeDelay, EventCallBack::Bind(a, "DeadBehavior.remove", [a](EventInfos&) {
            // Only marks the avatar; nothing is destroyed here.
            a->curState = SceneObjectState::needRemove;
        }));
}

bool DeadBehavior::OnBehaviorUpdate() {
    // Set again on each update with an OR, so the other bits of the mask survive.
    if (Avatar* a = m_avatar()) a->stateMask |= static_cast<uint32_t>(avatarState::dead);
    return false;
}

void DeadBehavior::OnBehaviorEnd() {
    Avatar* a = m_avatar();
    if (!a) return;
    eng::logInfo("{}复活了", a->c_Name);
    a->DoInterruptInlineBehavior(behaviorType::idleBehavior, glm::vec2(0.f), 0.1f);
}
