/*
 * Counts the hits a prop takes and answers them through its own materials and the hitter's
 * effects. OnStart builds the private material copies that the wobble and the fade later switch,
 * so other props keep their look. BeHitted records the hitter, advances the counter and picks the
 * effect list, then leaves the endings to delayed events that come back into OnWobbleOver and
 * OnTriggerOver.
 */
#include "run/element/GameElement_HitToTrigger.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Transform.h"

#include <map>

GameElement_HitToTrigger::GameElement_HitToTrigger() {
    // With the struct's own 0 the first hit would count 1, neither equal to nor below 0, and no
    // effect list would run.
    triggerTimes = 1;
    ifTriggerOverDistroy = true;
    GameElement_HitToTriggerSettings::itemRange = 1.f;
}

void GameElement_HitToTrigger::OnStart() {
    GameElementBase::OnStart();
    m_matList.clear();
    eng::Object* go = m_go.get();
    if (!go) return;
    // Each prop fades on its own: the materials it shares with other props are copied once, and
    // its renderers that shared one share the copy.
    std::map<const eng::Material*, std::shared_ptr<eng::Material>> copies;
    for (eng::MeshRenderer* r : go->getComponentsInChildren<eng::MeshRenderer>(true)) {
        std::vector<std::shared_ptr<eng::Material>> own;
        for (const auto& shared : r->sharedMaterials()) {
            // An empty slot stays empty rather than being dropped, so the later materials keep
            // their slot positions.
            if (!shared) {
                own.push_back(nullptr);
                continue;
            }
            // The lookup inserts a null entry for a material not met before, which is what tells
            // the code below to make the copy.
            auto& copy = copies[shared.get()];
            if (!copy) {
                copy = std::make_shared<eng::Material>(*shared);
                m_matList.push_back(copy);
            }
            own.push_back(copy);
        }
        r->setSharedMaterials(std::move(own));
    }
}

void GameElement_HitToTrigger::ForeachMats(const std::function<void(eng::Material&)>& action) {
    for (auto& m : m_matList)
        if (m) action(*m);
}

void GameElement_HitToTrigger::SetMatVERTEX_MOTION(bool open) {
    ForeachMats([open](eng::Material& m) {
        if (open) m.enableKeyword("VERTEX_MOTION");
        else m.disableKeyword("VERTEX_MOTION");
    });
}

void GameElement_HitToTrigger::SetFade(float f) {
    // The shader value runs against f: 0.25 writes 0.75, and 1 writes 0.
    ForeachMats([f](eng::Material& m) { m.setFloat("fadeBlockRange", 1.f - f); });
}

void GameElement_HitToTrigger::BeHitted(SceneObject* caster) {
    // The cast yields null for a hitter that is no avatar, which also clears the previous one, so
    // DoEffect cannot act on an earlier attacker.
    lastAva = dynamic_cast<Avatar*>(caster);
    ++curTriggerTimes;
    if (!hittedEffectPath.empty())
        if (PoolBaseMono* pool = PoolBaseMono::Instance()) {
            const glm::vec3 at = position() + hiteffectOffset;
            pool->AddDynamicPoolObjectCommon(hittedEffectPath, 3.f, hitEffectScale,
                                             [at](eng::Object* go) { go->transform().setPosition(at); });
        }
    BattleManager* manager = BattleManager::instance.get();
    // With triggerTimes 3, hits 1 and 2 run the everyTrigger list and hit 3 the last one. A fourth
    // hit during the fade matches neither branch, so the ending is scheduled once, though the hit
    // effect and wobble still play.
    if (curTriggerTimes == triggerTimes) {
        DoEffect(lastTriggerDoEffect);
        ForeachMats([](eng::Material& m) { m.enableKeyword("_CLIP_FADE"); });
        if (manager) {
            manager->SmoothDoSomething(1.f, Delegate<float>::Bind(this, "fade", [this](float f) { SetFade(f); }));
            manager->delayEventGroup.AddDelayEvent(1.f, EventCallBack(this, &GameElement_HitToTrigger::OnTriggerOver));
        }
    } else if (curTriggerTimes < triggerTimes) {
        DoEffect(everyTriggerDoEffect);
    }
    SetMatVERTEX_MOTION(true);
    if (manager) manager->delayEventGroup.AddDelayEvent(0.25f, EventCallBack(this, &GameElement_HitToTrigger::OnWobbleOver));
}

void GameElement_HitToTrigger::OnTriggerOver(EventInfos&) {
    curState = ifTriggerOverDistroy ? SceneObjectState::needRemove : SceneObjectState::disable;
}

void GameElement_HitToTrigger::OnWobbleOver(EventInfos&) { SetMatVERTEX_MOTION(false); }

void GameElement_HitToTrigger::DoEffect(const std::vector<std::shared_ptr<EffectBaseConfig>>& list) {
    Avatar* target = lastAva.get();
    // The effects act on the hitter: a hit by something that is no avatar has none to act on.
    if (!target) return;
    // Points from the hitter towards the prop: hitter at the origin, prop at (2,0,0) and speed 3
    // give (3,0,0).
    glm::vec3 push = eng::safeNormalize(position() - target->position()) * beatBackSpeed;
    for (const auto& config : list) {
        if (!config) continue;
        std::unique_ptr<EffectBase> effect = config->GetEffectInstance();
        if (!effect) continue;
        effect->IniteProcessData(target);
        if (auto& data = effect->m_processData) {
            data->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
            data->TryAddData(EffectProcessData::EffectCaster, target, true);
            data->TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
            data->TryAddData(EffectProcessData::beatbackVelocity, push, true);
        }
        // The process data has to be written before this, as the move leaves the local pointer
        // empty.
        target->AddEffectImmediate(std::move(effect));
    }
}
