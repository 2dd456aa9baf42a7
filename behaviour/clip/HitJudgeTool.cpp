#include "behaviour/clip/HitJudgeTool.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "run/element/GameElement_HitToTrigger.h"

// ---- the hit table ----

HitJudgeTool::HitTable::Entry* HitJudgeTool::HitTable::find(SceneObject* target) {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return nullptr;
    // Another object may live at the address of one that is gone.
    if (it->second.target.get() != target) {
        m_entries.erase(it);
        return nullptr;
    }
    return &it->second;
}

int HitJudgeTool::HitTable::count(SceneObject* target) {
    Entry* e = find(target);
    return e ? e->count : 0;
}

HitJudgeTool::HitTable::Entry& HitJudgeTool::HitTable::enter(SceneObject* target, int frame) {
    Entry& e = m_entries[target];
    e.target = target;
    e.count = 1;
    e.frame = frame;
    return e;
}

bool HitJudgeTool::HitTable::CountOncePerFrame(SceneObject* target, int frame, int maxCount, int& lastHitFrame) {
    Entry* e = find(target);
    if (!e) {
        enter(target, frame);
        lastHitFrame = frame;
        return true;
    }
    if (e->count >= maxCount || lastHitFrame == frame) return false;
    ++e->count;
    e->frame = frame;
    lastHitFrame = frame;
    return true;
}

bool HitJudgeTool::HitTable::CountWithInterval(SceneObject* target, int frame, int maxCount, int minInterval) {
    Entry* e = find(target);
    if (!e) {
        enter(target, frame);
        return true;
    }
    if (e->count >= maxCount || frame < e->frame + minInterval) return false;
    ++e->count;
    e->frame = frame;
    return true;
}

// ---- targets ----

bool HitJudgeTool::IfHitCandidate(const Avatar& owner, const Avatar& target) {
    const auto* agent = target.agent();
    if (!agent || agent->m_avatar() != &target) return false;
    return target.ObjectCamp() != owner.ObjectCamp();
}

GameElement_HitToTrigger* HitJudgeTool::AsHitProp(SceneObject* obj) { return dynamic_cast<GameElement_HitToTrigger*>(obj); }

// ---- consequences ----

void HitJudgeTool::DispatchHitOther(Avatar& owner, Avatar& target) {
    if (owner.ifPlayer())
        BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::avatarHitOther, EventInfos{&owner, &target});
    owner.m_eventGroup.Dispatch(AvatarBattleEventType::avatarHitOther, EventInfos{&owner, &target});
}

void HitJudgeTool::DispatchBeHitted(Avatar& owner, Avatar& target) {
    target.m_eventGroup.Dispatch(AvatarBattleEventType::avatarBeHitted, EventInfos{&owner});
}

void HitJudgeTool::AddHitStop(Avatar& owner, float scale, float duration) {
    owner.animatorSpeedBuffer.AddValue(scale, duration);
}

glm::vec3 HitJudgeTool::BeatBackToOwner(const glm::vec3& ownerPos, const glm::vec3& targetPos, float speed) {
    const glm::vec3 d = ownerPos - targetPos;
    const float length = glm::length(d);
    return length > 0.f ? d / length * speed : glm::vec3(0.f);
}

void HitJudgeTool::QueueEffects(const std::vector<std::shared_ptr<EffectBaseConfig>>& configs, Avatar& carrier,
                                Avatar& owner, const std::function<void(ProcessData&)>& writeKeys) {
    for (const auto& config : configs) {
        if (!config) continue;
        std::shared_ptr<EffectBase> effect = config->GetEffectInstance();
        if (!effect) continue;
        effect->IniteProcessData(&owner);
        if (writeKeys && effect->m_processData) writeKeys(*effect->m_processData);
        carrier.AddEffect(std::move(effect));
    }
}
