/*
 * The first contact goes through OnTouched, which latches triggered, switches the trigger objects
 * on and makes the first WaveStep. Each WaveStep either shows the portals of the wave at
 * currentWaveIndex or, once that index has reached the table's count, hands over to OpenReward.
 * Portal and reward callbacks are queued on the battle manager's delay group, so what they need is
 * captured by value or looked up again when they fire. A reported death also starts FadeOut, a
 * task that runs beside the waves and shares no state with them.
 */
#include "run/room/RougeRoomElement_MonsterTrigger.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/BattleWaveGroupConfig.h"
#include "combat/config/AvatarConfig.h"
#include "combat/material/AvatarMaterialAgent.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/object/Template.h"
#include "engine/physics/Contact.h"
#include "engine/resource/Fields.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Chest.h"

ENG_REGISTER_COMPONENT(RougeRoomElement_MonsterTrigger, "RougeRoomElement_MonsterTrigger");

void RougeRoomElement_MonsterTrigger::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("battleWaveID", battleWaveID);
    f.get("monsterShowUpEffect", monsterShowUpEffect);
    // Paths that match no node are dropped, so a list can end up shorter than the one in the
    // template. If the key can't be read, the list keeps what it had.
    auto nodes = [&](const char* key, std::vector<eng::Ref<eng::Object>>& out) {
        std::vector<std::string> paths;
        if (!f.get(key, paths)) return;
        out.clear();
        for (auto& p : paths)
            if (eng::Object* o = object()->findChild(p)) out.emplace_back(o);
    };
    nodes("triggerObjects", triggerObjects);
    nodes("positionList", positionList);
    if (fields.contains("m_RougeRoomElement_Chest"))
        m_RougeRoomElement_Chest = ctx.component<RougeRoomElement_Chest>(fields["m_RougeRoomElement_Chest"]);
}

void RougeRoomElement_MonsterTrigger::ShowTriggerObjects(bool on) {
    for (auto& ref : triggerObjects)
        if (eng::Object* o = ref.get()) o->setActive(on);
}

void RougeRoomElement_MonsterTrigger::InitializeRoomElement() {
    // Clearing the latch arms the element again; the trigger objects stay hidden until the next
    // touch.
    triggered = false;
    ShowTriggerObjects(false);
}

void RougeRoomElement_MonsterTrigger::onTriggerEnter(const eng::Contact&) { OnTouched(); }

void RougeRoomElement_MonsterTrigger::OnTouched() {
    if (triggered) return;
    // Set before any other work, so further contacts stop at the check above and can't start a
    // second run.
    triggered = true;
    ShowTriggerObjects(true);
    WaveStep();
}

void RougeRoomElement_MonsterTrigger::WaveStep() {
    auto table = BattleWaveGroupConfig::Instance();
    // Without a table the count is 0, so the test below goes straight to the reward. With two
    // waves, calls at index 0 and 1 show a wave and a call at index 2 opens the reward.
    waveCount = table ? table->GetWaveCount(battleWaveID) : 0;
    if (currentWaveIndex >= waveCount) {
        OpenReward();
        return;
    }
    runtimeMonsterPos.clear();
    // The list is mixed in place and the wave then takes spots from the front, so no entry serves
    // two monsters of one wave. With an empty list the loop body is skipped and range is not asked
    // for a number below 0.
    eng::Random& rng = BattleTool::rng;
    for (size_t k = 0; k < positionList.size(); ++k)
        std::swap(positionList[k], positionList[static_cast<size_t>(rng.range(static_cast<int>(positionList.size())))]);
    std::vector<std::shared_ptr<AvatarConfig>> monsters;
    if (table && table->GetWaveInfo(battleWaveID, currentWaveIndex, monsters)) {
        for (size_t i = 0; i < monsters.size(); ++i) {
            // A wave with more monsters than spots is a template error: the rest have nowhere to go.
            if (i >= positionList.size()) break;
            eng::Object* spot = positionList[i].get();
            // A spot that is gone uses up its monster instead of passing it on: with three
            // monsters and the second spot missing, only the first and third portals appear.
            if (!spot) continue;
            runtimeMonsterPos.push_back(spot->transform().position());
            Spawn(runtimeMonsterPos.back());
        }
    }
    // Advances even when the table has no information for this wave, so the next call doesn't ask
    // for the same one again.
    currentWaveIndex += 1;
}

void RougeRoomElement_MonsterTrigger::Spawn(glm::vec3 at) {
    lastIniteFrame = BattleTool::Instance().currentFrame;
    // The callback keeps its own copy of the position, so it doesn't depend on runtimeMonsterPos,
    // which the next wave clears.
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        pool->AddDynamicPoolObjectCommon(monsterShowUpEffect, 3.f, 0.4f, [at](eng::Object* go) { go->transform().setPosition(at); });
    // The monster itself is never made.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->delayEventGroup.AddDelayEvent(0.5f, EventCallBack::Bind(this, "spawn", [](EventInfos&) {}));
}

void RougeRoomElement_MonsterTrigger::OpenReward() {
    ShowTriggerObjects(false);
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // Chest, manager and room are read when the event fires, not when it is queued, because they
    // can go away during the delay.
    manager->delayEventGroup.AddDelayEvent(1.5f, EventCallBack::Bind(this, "reward", [this](EventInfos&) {
        if (RougeRoomElement_Chest* chest = m_RougeRoomElement_Chest.get()) {
            chest->SwitchObjsState(true);
            return;
        }
        BattleManager* m = BattleManager::instance.get();
        RougeLikeRoom* room = m_room.get();
        if (m && room) m->m_battleEventGroup.Dispatch(BattleEventType::OnRewardOpen, EventInfos{room->m_rewardType});
    }));
}

void RougeRoomElement_MonsterTrigger::OpenMonsterDead(EventInfos& objs) {
    currentWaveDeadMonsterCount += 1;
    if (currentWaveDeadMonsterCount == currentWaveMonsterCount) WaveStep();
    // Slot 0 carries the dead avatar; a missing slot and a null pointer both mean there is nothing
    // to fade.
    Avatar* const* dead = GetInfo<Avatar*>(objs, 0);
    if (dead && *dead) tasks().start(FadeOut(eng::Ref<Avatar>(*dead)));
}

eng::Task RougeRoomElement_MonsterTrigger::FadeOut(eng::Ref<Avatar> avatar) {
    // Walks the chain from the avatar anew at each use, since the avatar may be destroyed while
    // the task waits; the fade then has no effect but the loop still runs out.
    auto materials = [&avatar]() -> AvatarMaterialAgent* {
        Avatar* a = avatar.get();
        auto* agent = a ? a->agent() : nullptr;
        return agent ? agent->m_materialAgents.get() : nullptr;
    };
    if (auto* m = materials()) m->SetAvatarFadeState(true);
    // Half a second of real time, set every 0.05 s.
    for (eng::Elapsed t(eng::Elapsed::Real); !t.over(0.5);) {
        if (auto* m = materials()) m->SetAvatarFadeProcess(1.f - t.fraction(0.5));
        auto w = eng::realSeconds(0.05);
        co_await w;
    }
    // Marked for removal only after the loop, so the body stays in the scene while it fades.
    if (Avatar* a = avatar.get()) a->curState = SceneObjectState::needRemove;
}
