/*
 * Shows a pooled effect at a pivot on the performer's model. The window's start packs the settings
 * into a shared record, which the pool's callbacks use to place the effect, light the struck
 * avatars and follow the pivot. The clip state holds the same record, so that the window's end can
 * remove the pivot while the effect plays on.
 */
#include "behaviour/clip/AddParticleEffectBehaviorClip.h"

#include "behaviour/runtime/BattleBehavior.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "behaviour/clip/SlashLight.h"
#include "combat/battle/BattleManager.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/object/Object.h"

ENG_REGISTER_CONFIG(AddParticleEffectBehaviorClip, "AddParticleEffectBehaviorClip");

void AddParticleEffectBehaviorClip::read(const eng::Fields& f) {
    f.get("Duration", Duration);
    f.get("effectsPath", effectsPath);
    f.get("effectsPosOffset", effectsPosOffset);
    f.get("effectsRotationOffset", effectsRotationOffset);
    f.get("effectScale", effectScale);
    f.get("ifFollowAvatar", ifFollowAvatar);
}

void AddParticleEffectBehaviorClip::OnClipStart(BattleBehavior& behavior, BehaviorClipState& s) {
    State& state = stateOf<State>(s);
    // The settings are copied into the record and the callbacks capture it by shared pointer, so
    // they need neither this clip nor its state to stay alive.
    auto showing = std::make_shared<Showing>();
    showing->m_avatar = behavior.m_avatar();
    showing->posOffset = effectsPosOffset;
    showing->rotationOffset = effectsRotationOffset;
    showing->scale = effectScale;
    showing->follow = ifFollowAvatar;
    // Stored before the early returns, so the end handlers find a record even when no effect is
    // requested; its pivot is then simply null.
    state.showing = showing;
    if (effectsPath.empty()) return;
    PoolBaseMono* pool = PoolBaseMono::Instance();
    if (!pool) return;
    pool->AddDynamicPoolObjectCommon(
        effectsPath, Duration, 1.f, [showing](eng::Object* obj) { EffectParticleObjEnable(obj, *showing); },
        [showing](eng::Object* obj) { EffectParticleObjUpdate(obj, *showing); });
}

void AddParticleEffectBehaviorClip::OnClipEnd(BattleBehavior&, BehaviorClipState& s) { removePivot(stateOf<State>(s)); }

// The behaviour's end removes the pivot too, whether or not the window's end already did.
void AddParticleEffectBehaviorClip::OnBehaviorEnd(BattleBehavior&, BehaviorClipState& s) { removePivot(stateOf<State>(s)); }

void AddParticleEffectBehaviorClip::EffectParticleObjEnable(eng::Object* obj, Showing& showing) {
    Avatar* avatar = showing.m_avatar.get();
    KernoAgentSpace::KernoAvatarAgent* agent = avatar ? avatar->agent() : nullptr;
    if (!obj) return;
    if (agent) {
        // As a child of the agent's object the pivot takes its offsets in model space and moves
        // with the model. Both offsets must be set before its world pose is read for the effect.
        eng::Object* pivot = eng::Object::create("pivot", agent->object());
        pivot->transform().setLocalPosition(showing.posOffset);
        pivot->transform().setLocalEulerAngles(showing.rotationOffset);
        showing.objPivot = pivot;
        obj->transform().setPosition(pivot->transform().position());
        obj->transform().setRotation(pivot->transform().rotation());
    }
    const glm::vec3 scale(showing.scale);
    obj->visit(
        [&scale](eng::Object& o) {
            o.transform().setLocalScale(scale);
            return true;
        },
        true);
    showing.m_go = obj;
    // Activated only after its pose and scale are set, so the pooled object doesn't appear where
    // it was last used.
    obj->setActive(true);
    // Comes after the placing, because the slashes take their turn from the effect's transform.
    if (avatar) DispatchSlash(*avatar, obj->transform());
}

void AddParticleEffectBehaviorClip::EffectParticleObjUpdate(eng::Object* obj, Showing& showing) {
    if (!obj || !showing.follow) return;
    eng::Object* pivot = showing.objPivot.get();
    if (!pivot) return;
    // The effect is not parented to the pivot; its world pose is copied at each step. Once the
    // pivot is gone, the last copied pose stays.
    obj->transform().setPosition(pivot->transform().position());
    obj->transform().setRotation(pivot->transform().rotation());
}

void AddParticleEffectBehaviorClip::DispatchSlash(Avatar& owner, const eng::Transform& slashTrans) {
    if (!owner.ifPlayer()) return;
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    BattleMemory& memory = manager->m_BattleMemory;
    if (memory.GetMemoryCount(BattleMemoryType::lastHittedAvatar) <= 0) return;
    SlashLight* slash = SlashLight::Instance();
    memory.ForeachMemory(BattleMemoryType::lastHittedAvatar, [&slashTrans, slash](SceneObject* o) {
        // The memory holds scene objects in general, so entries that aren't avatars, or have no
        // agent, are passed over.
        auto* struck = dynamic_cast<Avatar*>(o);
        KernoAgentSpace::KernoAvatarAgent* agent = struck ? struck->agent() : nullptr;
        if (agent && slash) slash->AddSlash(agent->object(), slashTrans);
    });
    // Cleared once the walk is over, and also when there is no slash light to use, so a later
    // effect doesn't light the same hits again.
    memory.Clear(BattleMemoryType::lastHittedAvatar);
}

void AddParticleEffectBehaviorClip::removePivot(State& state) {
    if (!state.showing) return;
    if (eng::Object* pivot = state.showing->objPivot.get()) eng::Object::destroy(pivot);
    // Nulling the reference makes a second call harmless, as happens when both the window and the
    // behaviour end.
    state.showing->objPivot = nullptr;
}
