/*
 * Applies a list of effects to avatars for as long as they stay in the trigger volume. Each
 * contact is narrowed down to its avatar agent, OnAgentStay decides from that agent's entry in
 * runtimeDic whether an act is due, and DoTrigger builds and hands over the effects.
 */
#include "run/room/RougeRoomElement_Effect.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "effects/framework/ProcessData.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(RougeRoomElement_Effect, "RougeRoomElement_Effect");

void RougeRoomElement_Effect::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("triggerType", triggerType);
    f.get("uintTriggerMaxCount", uintTriggerMaxCount);
    f.get("interval", interval);
    f.get("toughnessDispel", toughnessDispel);
    f.get("stiffLevel", stiffLevel);
    f.get("buffList", buffList);
}

void RougeRoomElement_Effect::onTriggerStay(const eng::Contact& contact) {
    if (!contact.object) return;
    OnAgentStay(contact.object->getComponent<KernoAgentSpace::KernoAvatarAgent>());
}

void RougeRoomElement_Effect::OnAgentStay(KernoAgentSpace::KernoAvatarAgent* agent) {
    if (!agent) return;
    const int frame = BattleTool::Instance().currentFrame;
    auto it = runtimeDic.find(agent);
    // The key is a bare address that a later agent may reuse, so an entry whose Ref no longer
    // gives this agent counts as none.
    if (it == runtimeDic.end() || it->second.agent.get() != agent) {
        // First contact acts without waiting for interval and counts as act 1; with a maximum of
        // 1, nothing follows until the zone is enabled again.
        runtimeDic[agent] = TriggerInfo{eng::Ref<KernoAgentSpace::KernoAvatarAgent>(agent), frame, 1};
        DoTrigger(agent);
        return;
    }
    TriggerInfo& info = it->second;
    if (info.triggerTimes >= uintTriggerMaxCount) return;
    // Frames passed times seconds per frame must exceed interval: at 0.01 s a frame and 0.02, two
    // frames are not enough and the third acts.
    if (BattleBase::battleSyetemFrameRate * static_cast<float>(frame - info.lastFrame) > interval) {
        DoTrigger(agent);
        info.lastFrame = frame;
        info.triggerTimes += 1;
    }
}

void RougeRoomElement_Effect::DoTrigger(KernoAgentSpace::KernoAvatarAgent* agent) {
    Avatar* avatar = agent ? agent->m_avatar() : nullptr;
    if (!avatar) return;
    for (const auto& config : buffList) {
        if (!config) continue;
        std::unique_ptr<EffectBase> effect = config->GetEffectInstance();
        if (!effect) continue;
        effect->IniteProcessData(nullptr);
        if (auto& data = effect->m_processData) {
            data->TryAddData(EffectProcessData::EnemybehaviorToughnessDispel, toughnessDispel, true);
            data->TryAddData(EffectProcessData::EffectCaster, static_cast<Avatar*>(nullptr), true);
            data->TryAddData(EffectProcessData::rootBehaviorStiffLevel, stiffLevel, true);
        }
        // The avatar takes ownership, so every act makes a new instance from the shared config.
        avatar->AddEffectImmediate(std::move(effect));
    }
}
