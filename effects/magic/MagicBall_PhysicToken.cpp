/*
 * Hands a ball to the physics world and waits for contacts, so the per-frame update has nothing to
 * do. The visual gets a listening agent, a sphere and a rigid body, and is then thrown with a
 * start velocity. There are two ways to end: an accepted contact places the end visual and goes
 * straight to the base class's end, while running out of time or distance goes through the
 * override here, which also explodes. Both paths stop the listener first.
 */
#include "effects/magic/MagicBall_PhysicToken.h"

#include "combat/agent/ColliderObjectAgent.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/pool/DynamicPoolObject.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/magic/MagicBall_Physic.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

void MagicBall_PhysicToken::ApplyConfigInfo(MagicBallBase& myConfig) {
    MagicBallToken::ApplyConfigInfo(myConfig);
    m_info = myConfig.As<MagicBall_Physic>();
    if (auto* info = dynamic_cast<MagicBall_Physic*>(&myConfig)) static_cast<MagicBall_PhysicSettings&>(*this) = *info;
    TakeVisual();
    eng::Object* go = m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr;
    if (!go) return;
    if (!m_agent) {
        // A reused visual may already have the agent, and a second one would be a second source of
        // contact events.
        auto* agent = go->getComponent<ColliderObjectAgent>();
        m_agent = agent ? agent : go->addComponent<ColliderObjectAgent>();
    }
    // The visual may come from an earlier ball: its old listeners go.
    if (ColliderObjectAgent* agent = m_agent.get()) {
        // The refresh drops earlier listeners, so the contact listener has to be added after it.
        agent->RefreshAgent([this] { SetUpBody(); });
        // HitProcess is overloaded; the cast selects the version that takes the event data.
        agent->m_eventGroup.AddEvent(CColliderGameEvent::CollisionEnter,
                                     EventCallBack(this, static_cast<void (MagicBall_PhysicToken::*)(EventInfos&)>(
                                                             &MagicBall_PhysicToken::HitProcess)));
    }
}

void MagicBall_PhysicToken::SetUpBody() {
    eng::Object* go = m_DynamicGO ? m_DynamicGO->effGO.get() : nullptr;
    if (!go) return;
    // Sphere and body are reused when present and fully set again, so values from an earlier ball
    // do not carry over.
    auto* sphere = go->getComponent<eng::SphereCollider>();
    if (!sphere) sphere = go->addComponent<eng::SphereCollider>();
    sphere->setRadius(range);
    auto* body = go->getComponent<eng::RigidBody>();
    if (!body) body = go->addComponent<eng::RigidBody>();
    body->setMass(mass);
    body->setDrag(drag);
    body->setAngularDrag(angularDrag);
    Avatar* owner = caster();
    // The caster's forward sets the direction, or the visual's own when the caster is gone. A unit
    // forward with force 2 gives a start speed of 2.
    glm::vec3 v = (owner ? owner->forward() : go->transform().forward()) * force;
    body->setUseGravity(useGravity);
    // Continuous detection keeps a fast ball from passing through a collider between two physics
    // steps.
    body->setCollisionDetection(eng::CollisionDetection::ContinuousDynamic);
    body->setConstraints(eng::RigidBody::FreezePositionY);
    if (!useGravity) v.y = 0.f;
    body->setVelocity(v);
}

void MagicBall_PhysicToken::Release() {
    // The listener and the setup callback point at this token, while the visual can be used again
    // after it, so they must be dropped before the token goes.
    if (ColliderObjectAgent* agent = m_agent.get()) agent->RefreshAgent(nullptr);
}

void MagicBall_PhysicToken::HitProcess(EventInfos& objs) {
    if (ended()) return;
    // The slot holds a pointer to the agent and GetInfo returns a pointer to that slot, hence the
    // two steps with a null test for each.
    auto* const* agentInfo = GetInfo<KernoAgentSpace::KernoAvatarAgent*>(objs, 0);
    const auto* contact = GetInfo<eng::Contact>(objs, 1);
    KernoAgentSpace::KernoAvatarAgent* agent = agentInfo ? *agentInfo : nullptr;
    Avatar* target = agent ? agent->m_avatar() : nullptr;
    if (!target) return;
    // The target's position is the fallback; a full contact gives the closest point on its
    // collider to the contact's object.
    glm::vec3 point = target->position();
    if (contact && contact->collider && contact->object)
        point = contact->collider->closestPoint(contact->object->transform().position());
    // A refused hit, such as one on the caster's own camp, leaves the ball flying and listening.
    if (!HitProcess(target)) return;
    if (eng::Transform* t = visual()) {
        const glm::quat rot = t->rotation();
        const float scale = effectScale;
        ShowEndVisual(effectEndPath, [=](eng::Transform& e) {
            e.setLocalScale(glm::vec3(scale));
            e.setRotation(rot);
            e.setPosition(point);
        });
    }
    Release();
    // Names the base version on purpose: the override would add the explosion and could hit the
    // same target again.
    MagicBallToken::OnOutOfDistance();
}

bool MagicBall_PhysicToken::HitProcess(Avatar* hit_avatar) {
    if (!TakeEnemyHit(hit_avatar, hitDic, maxOneHitCount, lastHitFrame)) return false;
    if (m_info)
        QueueEffects(m_info->effToTarget, *hit_avatar,
                     {EffectProcessData::EnemybehaviorToughnessDispel, EffectProcessData::rootBehaviorStiffLevel});
    return true;
}

void MagicBall_PhysicToken::OnOutOfDistance() {
    // Keeps a ball that has already ended, for example by a contact, from exploding.
    if (ended()) return;
    eng::Transform* t = visual();
    if (t && !effectEndPath.empty())
        if (PoolBaseMono* pool = PoolBaseMono::Instance())
            pool->AddDynamicPoolObject(t->object(), glm::vec3(0.f), effectEndPath, 3.f, effectScale);
    if (t) {
        const glm::vec3 at = t->position();
        if (BattleBase* battle = BattleTool::Instance().m_battle.get())
            battle->ForeachAvatar([&](Avatar* a) {
                // Distance is measured to the avatar's position and the edge counts: an
                // avatarRange of 0.5 with a boomRange of 2 is reached up to 2.5 units away.
                // HitProcess still applies the camp and count rules, so being in reach is not yet
                // a hit.
                if (glm::distance(a->position(), at) <= a->m_property->avatarRange() + boomRange) HitProcess(a);
            });
    }
    // The listener goes before the base class ends the token, so no late contact reaches it.
    Release();
    MagicBallToken::OnOutOfDistance();
}
