/*
 * Runs a boss fight with waves of minions. InitializeRoomElement draws the boss and works out the
 * health thresholds; when the boss arrives it brings wave 0, and its health changes call in the
 * later ones through StepThresholds. Its death kills what is left, reports RoomClear to the room
 * and records the time. Spawning takes two steps that are both called AddMonster: the overload
 * with the position first shows the effect and waits, the one with the ID first makes the avatar
 * and ties it to this group's enable and disable events.
 */
#include "run/room/RougeRoomElement_BossGroup.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/AvatarType.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/config/AvatarConfig.h"
#include "core/display/BattleDisplay.h"
#include "core/language/LanguageConfig.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/element/GameElementConfig.h"
#include "run/element/GameElementManager.h"
#include "run/element/GameElement_TreasureBox.h"
#include "run/map/RoguelikeMap.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/space/ReachableRoomFloor.h"

#include <cmath>
#include <fmt/format.h>

ENG_REGISTER_COMPONENT(RougeRoomElement_BossGroup, "RougeRoomElement_BossGroup");

void RougeRoomElement_BossGroup::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("m_bounds", m_bounds);
    f.get("monsterShowUpEffect", monsterShowUpEffect);
    std::vector<std::string> spots;
    if (f.get("runtimeMonsterPos", spots)) {
        // The spots are replaced only when the field is present, and unknown paths are left out.
        // If none remain, the waves use the centre of m_bounds.
        runtimeMonsterPos.clear();
        for (auto& path : spots) {
            eng::Object* node = object()->findChild(path);
            if (!node) {
                eng::logError("{}: boss group has no spot at {}", ctx.name, path);
                continue;
            }
            runtimeMonsterPos.emplace_back(node);
        }
    }
}

int RougeRoomElement_BossGroup::DrawBossIndex(int count) {
    // Zero also gives index 0, so the caller has to rule out an empty list first, as
    // InitializeRoomElement does.
    return count <= 1 ? 0 : BattleTool::rng.range(0, count - 1);
}

// Divides the health bar evenly among n waves and returns the n - 1 inner marks in falling order:
// 4 waves give 0.75, 0.5 and 0.25. One wave or none gives no marks, as wave 0 comes with the boss.
std::vector<float> RougeRoomElement_BossGroup::WaveThresholds(int n) {
    std::vector<float> out;
    for (int k = 1; k < n; ++k) out.push_back(1.f - static_cast<float>(k) / static_cast<float>(n));
    return out;
}

// Returns the wave to call in at health share h, or -1. bossProcess holds the lowest share seen,
// so healing, or losing the healed part again, calls nothing.
int RougeRoomElement_BossGroup::StepThresholds(float h) {
    if (!(h < bossProcess)) return -1;
    bossProcess = h;
    for (size_t i = 0; i < waveProcess.size(); ++i) {
        const float t = waveProcess[i];
        // At most one mark is passed per call. With 0.75, 0.5 and 0.25, a single hit from 1 to 0.4
        // returns 1 and sets lastTriggerProcess to 0.75; the next loss, to 0.39, skips that mark
        // and returns 2. The marks have to be in falling order for this.
        if (h <= t && lastTriggerProcess > t) {
            lastTriggerProcess = t;
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

// Splits seconds into minutes, seconds and milliseconds: 75.25 becomes "1:15.250".
std::string RougeRoomElement_BossGroup::FormatSeconds(float totalSeconds) {
    const double s = totalSeconds;
    int minutes = static_cast<int>(s / 60.0);
    const double r = std::fmod(s, 60.0);
    int seconds = static_cast<int>(r);
    int millis = static_cast<int>(std::nearbyint((r - seconds) * 1000.0));
    // Rounding can reach a full second, which is carried upwards: 59.9996 gives 59 s and 1000 ms,
    // then 60 s and 0 ms, and finally "1:00.000".
    if (millis >= 1000) {
        seconds += 1;
        millis -= 1000;
    }
    if (seconds >= 60) {
        minutes += 1;
        seconds -= 60;
    }
    return fmt::format("{}:{:02}.{:03}", minutes, seconds, millis);
}

void RougeRoomElement_BossGroup::InitializeRoomElement() {
    RoguelikeMap* map = RoguelikeMap::current.get();
    avaliableMonster.clear();
    m_boss.reset();
    const std::vector<int> bosses = map ? map->bossList() : std::vector<int>{};
    // Only the element's position is added to the centre of the bounds; its rotation and scale
    // play no part.
    const glm::vec3 centre = m_bounds.center + transform().position();
    if (bosses.empty()) {
        eng::logError("the map has no boss->{}", map ? map->m_config.id : 0);
    } else {
        const int bossID = bosses[static_cast<size_t>(DrawBossIndex(static_cast<int>(bosses.size())))];
        eng::Ref<RougeRoomElement_BossGroup> self(this);
        // The boss comes after the 0.5 s delay in AddMonster, so the waves and thresholds filled
        // in below are ready when this callback asks for wave 0.
        AddMonster(centre, bossID, [self](Avatar* boss) {
            RougeRoomElement_BossGroup* group = self.get();
            if (!group || !boss) return;
            group->m_boss = boss;
            if (boss->m_property) boss->m_property->SetAvatarType(AvatarType::boss);
            boss->m_eventGroup.AddEvent(AvatarBattleEventType::hpChange,
                                        EventCallBack(group, &RougeRoomElement_BossGroup::OnBossHpChange));
            boss->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead,
                                        EventCallBack(group, &RougeRoomElement_BossGroup::OpenMonsterDead));
            // The fight's clock starts when the boss is there, so the spawn delay does not count
            // towards the record.
            group->beginFrame = BattleTool::Instance().currentFrame;
            group->AddWaveMonster(0);
        });
    }
    bossProcess = 1.f;
    lastTriggerProcess = 1.f;
    waveMonsterList = map ? RougeLikeMapConfig::ParseBossRoomMonster(map->m_config.bossRoomMonsterIDList)
                          : std::vector<std::vector<int>>{};
    waveProcess.clear();
    // The number of waves alone decides the thresholds, so a map's monster list also sets how
    // often the boss calls for help.
    for (float t : WaveThresholds(static_cast<int>(waveMonsterList.size()))) {
        eng::Log::info(fmt::format("waveProcess.Add->{}", t));
        waveProcess.push_back(t);
    }
    bossProcess = 1.f;
    DispatchElementEvent(RougeRoomElementEvent::OnRoomElementEnable);
}

// First step of a spawn: the effect appears at the spot at once and the avatar follows 0.5 s
// later. Without a battle manager there is an effect at most, and the callback never runs.
void RougeRoomElement_BossGroup::AddMonster(glm::vec3 position, int monster, std::function<void(Avatar*)> callback) {
    lastIniteFrame = BattleTool::Instance().currentFrame;
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        pool->AddDynamicPoolObjectCommon(monsterShowUpEffect, 3.f, 0.4f,
                                         [position](eng::Object* go) { go->transform().setPosition(position); });
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    manager->delayEventGroup.AddDelayEvent(
        0.5f, EventCallBack::Bind(this, "spawn",
                                  [this, position, monster, callback](EventInfos&) { AddMonster(monster, position, callback); }));
}

// Second step of a spawn. The callback runs after the avatar has been listed, placed and bound, so
// it may rely on all three.
void RougeRoomElement_BossGroup::AddMonster(int monsterID, glm::vec3 position, std::function<void(Avatar*)> callback) {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The avatar's callback holds the group through a Ref and does nothing if the group is gone by
    // then.
    eng::Ref<RougeRoomElement_BossGroup> self(this);
    manager->AddAvatar(monsterID, [self, position, callback](Avatar* avatar) {
        RougeRoomElement_BossGroup* group = self.get();
        if (!group || !avatar) return;
        group->avaliableMonster.emplace_back(avatar);
        avatar->setPosition(position);
        group->m_eventGroup.AddEvent(RougeRoomElementEvent::OnRoomElementDisable, EventCallBack(avatar, &Avatar::SetAvatarDisable));
        group->m_eventGroup.AddEvent(RougeRoomElementEvent::OnRoomElementEnable, EventCallBack(avatar, &Avatar::SetAvatarEnable));
        if (callback) callback(avatar);
    });
}

void RougeRoomElement_BossGroup::AddWaveMonster(int index) {
    // An index outside the list is ignored, so a boss without waves can still ask for wave 0.
    if (index < 0 || index >= static_cast<int>(waveMonsterList.size())) return;
    const std::vector<int>& wave = waveMonsterList[static_cast<size_t>(index)];
    // Shuffled for each wave, so that the same minions do not always come from the same spots.
    BattleTool::Shuffle(runtimeMonsterPos);
    std::vector<glm::vec3> spots;
    for (auto& ref : runtimeMonsterPos)
        if (eng::Object* o = ref.get()) spots.push_back(o->transform().position());
    if (spots.empty()) spots.push_back(m_bounds.center + transform().position());
    // Too many minions are logged but still spawned, as the spots are used in turn: 5 minions on 3
    // spots take 0, 1, 2, 0, 1.
    if (wave.size() > spots.size()) eng::logError("boss wave {} has more minions than spots ({} > {})", index, wave.size(), spots.size());
    // Spots the player cannot reach move to the nearest reachable ones.
    std::vector<glm::vec3> taken;
    // The boss's place and each spot chosen so far are passed on, so that SpawnSpot knows them
    // when it picks the next.
    if (Avatar* boss = m_boss.get()) taken.push_back(boss->position());
    for (size_t i = 0; i < wave.size(); ++i) {
        const glm::vec3 spot = ReachableRoomFloor::Get().SpawnSpot(spots[i % spots.size()], taken);
        taken.push_back(spot);
        AddMonster(spot, wave[i], nullptr);
    }
}

void RougeRoomElement_BossGroup::OnBossHpChange(EventInfos& infos) {
    Avatar* const* boss = GetInfo<Avatar*>(infos, 0);
    if (!boss || !*boss || !(*boss)->m_property) return;
    // Every health change goes through StepThresholds, which keeps the state between calls; a
    // second call for the same change would find no lower value and return -1.
    const int wave = StepThresholds((*boss)->m_property->hpPercent());
    if (wave >= 0) AddWaveMonster(wave);
}

void RougeRoomElement_BossGroup::KillAll() {
    // The list holds the boss as well as the minions. References to monsters that are gone are
    // empty and skipped.
    for (auto& ref : avaliableMonster)
        if (Avatar* a = ref.get()) a->KillAvatar();
}

void RougeRoomElement_BossGroup::OpenMonsterDead(EventInfos& infos) {
    Avatar* const* bossPtr = GetInfo<Avatar*>(infos, 0);
    // The avatar named by the event comes first; m_boss stands in when the event carries none.
    Avatar* boss = bossPtr ? *bossPtr : m_boss.get();
    KillAll();
    if (RougeLikeRoom* room = m_room.get())
        room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{transform().position()});
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::killBoss);
    endFrame = BattleTool::Instance().currentFrame;
    // The record is kept in frames; only the text turns them into seconds, with the same factor
    // per frame as elsewhere in battle.
    const int frames = endFrame - beginFrame;
    const std::string time = FormatSeconds(BattleBase::battleSyetemFrameRate * static_cast<float>(frames));
    std::string bossName;
    if (boss)
        if (auto* agent = boss->agent())
            if (agent->m_config) {
                // The asset's own name (its path's last piece) is the boss's text id.
                bossName = agent->m_config->name();
                // Keeps what follows the last slash: "a/b/c" becomes "c", and a name without a
                // slash stays whole.
                if (auto slash = bossName.rfind('/'); slash != std::string::npos) bossName = bossName.substr(slash + 1);
            }
    auto& texts = LanguageConfig::instance();
    const std::string text = texts.GetText("BossOver") + "[" + texts.GetText(bossName) + "]" + "\n" +
                             texts.GetText("PassTime") + time;
    RoguelikeMap* map = RoguelikeMap::current.get();
    PlayerInfoManager::Instance().TrySetBossKillRecord(frames, map ? map->m_config.id : 0);
    if (BattleDisplay* hud = BattleDisplay::Instance()) hud->AddGameRecorderTextInfo(text);
    // Saved after TrySetBossKillRecord, so that a new best time is included.
    PlayerInfoManager::Instance().SaveBossRecord();
}

void RougeRoomElement_BossGroup::OpenReward() {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    manager->delayEventGroup.AddDelayEvent(2.f, EventCallBack::Bind(this, "ownReward", [this](EventInfos&) {
        RougeLikeRoom* room = m_room.get();
        // Here the doors open when the 2 s are over, without waiting for the box to be opened as
        // the room's own reward does.
        if (room) room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomOpenDoor);
        auto config = GameElementManager::Instance().GetElementWithType(GameElementType::reward, 0);
        if (!config) return;
        config->GetInstance([this, room](GameElementBase* element) {
            auto* box = dynamic_cast<GameElement_TreasureBox*>(element);
            if (!box) return;
            box->OnBoxOpen = [self = eng::Ref<RougeRoomElement_BossGroup>(this)](GameElement_TreasureBox* b) {
                if (auto* g = self.get()) g->AddResourcesReward(b);
            };
            if (eng::Transform* t = box->transform()) {
                t->setPosition(transform().position());
                t->setEulerAngles({0.f, -90.f, 0.f});
            }
            box->OnElementAwake();
            using Handler = void (GameElementBase::*)(EventInfos&);
            // Only disabling is bound to the room; the box is enabled directly below.
            if (room)
                room->m_eventGroup.AddEvent(RougeLikeRoomEvent::OnRoomDisable,
                                            EventCallBack(static_cast<GameElementBase*>(box),
                                                          static_cast<Handler>(&GameElementBase::OnElementDisable)));
            box->OnElementEnable();
        });
    }));
}

void RougeRoomElement_BossGroup::AddResourcesReward(GameElement_TreasureBox*) { PlayerInfoManager::Instance().AddJade(1); }

void RougeRoomElement_BossGroup::onDisable() {
    waveCount = 0;
    lastIniteFrame = 0;
    // Reaches the monsters bound in AddMonster, which are disabled together with the group.
    DispatchElementEvent(RougeRoomElementEvent::OnRoomElementDisable);
}
