/*
 * Runs a room's fight from the drawn monster list to the clear report. InitializeRoomElement draws
 * the list and delays the first wave; SpawnBatch picks spots and opens portals, and after each
 * portal an avatar is made whose death event leads to OpenMonsterDead. From there AfterMonsterGone
 * either refills the field or reports the clear. Three counters steer this and move at different
 * moments: monsterIndex when a portal opens, currentMonsterCount when the avatar is requested,
 * deadMonsterCount when a monster is gone.
 */
#include "run/room/RougeRoomElement_MonsterGroup.h"

#include "behaviour/ai/AIBase.h"
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/pool/PoolBaseMono.h"
#include "engine/base/Log.h"
#include "engine/object/Template.h"
#include "engine/physics/Collider.h"
#include "engine/resource/Fields.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "run/interactive/InteractiveEffectItem.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RougeLikeRoom.h"
#include "run/space/QuadTreeSpaceManager.h"
#include "run/space/ReachableRoomFloor.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(RougeRoomElement_MonsterGroup, "RougeRoomElement_MonsterGroup");

// Works on a copy, so a malformed center or size leaves out untouched; a missing key keeps the
// value out already had.
bool readValue(const nlohmann::json& v, RoomBounds& out) {
    if (!v.is_object()) return false;
    RoomBounds b = out;
    if (auto it = v.find("center"); it != v.end() && !eng::readValue(*it, b.center)) return false;
    if (auto it = v.find("size"); it != v.end() && !eng::readValue(*it, b.size)) return false;
    out = b;
    return true;
}

void RougeRoomElement_MonsterGroup::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    RougeRoomElement::load(fields, ctx);
    eng::Fields f(fields, ctx.name);
    f.get("m_bounds", m_bounds);
    f.get("monsterShowUpEffect", monsterShowUpEffect);
    f.get("perfectMonsterCount", perfectMonsterCount);
    f.get("totalDropWeaponCount", totalDropWeaponCount);
}

void RougeRoomElement_MonsterGroup::InitializeRoomElement() {
    RoguelikeMap* map = RoguelikeMap::current.get();
    totalMonsterCount = map ? map->curRoomMonsterCount() : 0;
    waveMonsterList.clear();
    // Without a map the count is 0, so the loop never reaches the null pointer.
    for (int i = 0; i < totalMonsterCount; ++i) waveMonsterList.push_back(map->GetRoomRandomMonsterID());
    hadClear = false;
    deadMonsterCount = 0;
    monsterIndex = -1;
    currentMonsterCount = 0;
    avaliableMonster.clear();
    DispatchElementEvent(RougeRoomElementEvent::OnRoomElementEnable);
    curDropWeaponCount = 0;
    // An empty room waits these 2 seconds too, as its clear is reported from
    // InitializeWaveMonster.
    if (BattleManager* manager = BattleManager::instance.get())
        manager->delayEventGroup.AddDelayEvent(
            2.f, EventCallBack::Bind(this, "firstWave", [this](EventInfos&) { InitializeWaveMonster(); }));
}

void RougeRoomElement_MonsterGroup::InitializeWaveMonster() {
    // A group with no monsters is cleared at once (nothing to wait for).
    if (totalMonsterCount <= 0 || waveMonsterList.empty()) {
        // No monster died here to give a place, so the middle of the area stands in for it.
        ReportClear(transform().position() + m_bounds.center);
        return;
    }
    int n = rng.range(1, perfectMonsterCount + 1);
    // Never more than the room has: a second copy would outlive the clear.
    n = std::min(n, totalMonsterCount);
    SpawnBatch(n, true);
}

// With perfect 3, current 1 and total 10, index 4 gives min(2, 5) = 2, index 8 gives min(2, 1) =
// 1, and index 9 gives 0 because the list is used up.
int RougeRoomElement_MonsterGroup::RefillCount(int perfect, int current, int total, int index) {
    if (index + 1 >= total || current >= perfect) return 0;
    return std::min(std::max(1, perfect - current), total - index - 1);
}

void RougeRoomElement_MonsterGroup::SpawnBatch(int n, bool first) {
    if (n <= 0 || waveMonsterList.empty()) return;
    UpdatePosArray(n);
    const size_t count = waveMonsterList.size();
    // Stops early when fewer spots than n came back. monsterIndex moves only for monsters begun,
    // so the others stay next in line for a later refill.
    for (int i = 0; i < n && i < static_cast<int>(runtimeMonsterPos.size()); ++i) {
        // The first batch takes the list from its start with falling hostility; a refill goes on
        // after the last monster begun (each AddMonster advances monsterIndex).
        const size_t pick = first ? static_cast<size_t>(i) % count : static_cast<size_t>(monsterIndex + 1) % count;
        // For a first batch of 3 the values are 100, about 66.7 and about 33.3; i stays below n,
        // so none starts at 0.
        const float hostile = first ? (1.f - static_cast<float>(i) / static_cast<float>(n)) * 100.f
                                    : static_cast<float>(rng.range(0, 100));
        AddMonster(runtimeMonsterPos[static_cast<size_t>(i)], waveMonsterList[pick], hostile);
    }
}

void RougeRoomElement_MonsterGroup::UpdatePosArray(int targetPosCount) {
    std::vector<glm::vec4> occupied;
    for (auto& ref : avaliableMonster)
        if (Avatar* a = ref.get()) occupied.emplace_back(a->position(), 0.f);
    if (Avatar* player = BattleTool::Instance().MainAvatar.get()) occupied.emplace_back(player->position(), 0.f);
    // The center is added to the element's position as it is, without the element's rotation or
    // scale; only x and z of the size limit the search.
    runtimeMonsterPos = QuadTreeSpaceManager::AskAvaliablePosList(transform().position() + m_bounds.center,
                                                                  {m_bounds.size.x, m_bounds.size.z}, occupied,
                                                                  targetPosCount);
    // A spot the player cannot reach (beyond an inner wall, inside a block) would keep its
    // monster, and the room, out of the fight: such a spot moves to the nearest reachable one.
    std::vector<glm::vec3> taken;
    for (const glm::vec4& o : occupied) taken.emplace_back(o);
    for (glm::vec3& spot : runtimeMonsterPos) {
        spot = ReachableRoomFloor::Get().SpawnSpot(spot, taken);
        // Each settled spot joins the occupied ones, so the search for the next monster of the
        // batch takes it into account.
        taken.push_back(spot);
    }
}

// Argument order tells the overloads apart: position first opens the portal, id first makes the
// avatar. The index advances already here, so a death during the portal delay cannot pick the same
// list entry again.
void RougeRoomElement_MonsterGroup::AddMonster(glm::vec3 position, int monster, float hostileValue) {
    monsterIndex += 1;
    lastIniteFrame = BattleTool::Instance().currentFrame;
    if (PoolBaseMono* pool = PoolBaseMono::Instance())
        pool->AddDynamicPoolObjectCommon(monsterShowUpEffect, 3.f, 0.4f,
                                         [position](eng::Object* go) { go->transform().setPosition(position); });
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    manager->delayEventGroup.AddDelayEvent(
        GlobalValuePropertyConfig::config().monsterPortalDelay,
        EventCallBack::Bind(this, "spawn",
                            [this, position, monster, hostileValue](EventInfos&) { AddMonster(monster, position, hostileValue); }));
}

void RougeRoomElement_MonsterGroup::AddMonster(int monsterID, glm::vec3 position, float hostileValue) {
    // Counted before the avatar exists; the callback takes it back if none is made.
    currentMonsterCount += 1;
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    // The callback holds a Ref instead of this, so it does nothing when the group is gone by then.
    eng::Ref<RougeRoomElement_MonsterGroup> self(this);
    manager->AddAvatar(monsterID, [self, position, hostileValue](Avatar* avatar) {
        RougeRoomElement_MonsterGroup* group = self.get();
        if (!group) return;
        if (!avatar) {
            // No avatar came of the id: it counts as fallen and the group goes on, or the room
            // could never be cleared.
            group->deadMonsterCount += 1;
            group->currentMonsterCount -= 1;
            group->AfterMonsterGone(position);
            return;
        }
        group->avaliableMonster.emplace_back(avatar);
        avatar->setPosition(position);
        // Ties the avatar to the group: the element's disable and enable events reach it, and its
        // death comes back to OpenMonsterDead, which keeps the counters moving.
        group->m_eventGroup.AddEvent(RougeRoomElementEvent::OnRoomElementDisable, EventCallBack(avatar, &Avatar::SetAvatarDisable));
        group->m_eventGroup.AddEvent(RougeRoomElementEvent::OnRoomElementEnable, EventCallBack(avatar, &Avatar::SetAvatarEnable));
        avatar->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead,
                                      EventCallBack(group, &RougeRoomElement_MonsterGroup::OpenMonsterDead));
        if (avatar->m_ai)
            if (Avatar* player = BattleTool::Instance().MainAvatar.get()) avatar->m_ai->SetAvatarHostileValue(player, hostileValue);
    });
}

void RougeRoomElement_MonsterGroup::Drop(Avatar* dead) {
    glm::vec3 pivot = dead->position();
    if (auto* agent = dead->agent())
        if (eng::Object* p = agent->m_HpPivot.get()) pivot = p->transform().position();
    // One draw decides between coin and health, so a monster never drops both; the weapon below
    // has its own draw.
    const float u = rng.value();
    if (u > 0.5f) {
        if (auto* coin = dynamic_cast<InteractiveEffectItem*>(
                RewardSystem::Instance().GetInteractiveItem(InteractiveItemType::goldCoin, pivot))) {
            if (eng::Object* go = coin->m_go.get())
                if (auto* c = go->getComponent<eng::Collider>()) c->setTrigger(true);
            RoguelikeMap* map = RoguelikeMap::current.get();
            glm::ivec2 range = map ? map->m_config.goldCoinRange : glm::ivec2(0);
            // The amount is fixed when the coin drops, not when it is collected; without a map the
            // range is 0 to 0.
            coin->runtimeInfo = EventInfos{rng.range(range.x, range.y)};
            coin->ifFlyToPlayer = true;
            coin->OnInteractiveCallBack = EventCallBack([](EventInfos& infos) {
                if (const int* value = GetInfo<int>(infos, 0)) PlayerInfoManager::Instance().AddGoldCoin(*value, true);
            });
        }
    } else {
        float hp = 1.f;
        if (Avatar* player = BattleTool::Instance().MainAvatar.get())
            if (player->m_property) hp = player->m_property->hpPercent();
        // The chance grows with the player's missing health: at 40 percent the limit is 0.3, so a
        // draw of 0.2 drops a package and 0.4 does not. At full health, or with no player, the
        // limit is 0 and nothing drops.
        if (u < (1.f - hp) * 0.5f) RewardSystem::Instance().GetInteractiveItem(InteractiveItemType::hpPackage, pivot);
    }
    if (curDropWeaponCount < totalDropWeaponCount) {
        const int d = rng.range(0, 100);
        // monsterDropWeapon is a fraction: 0.25 becomes 25, which draws of 0 to 24 pass.
        if (GlobalValuePropertyConfig::config().monsterDropWeapon * 100.f > static_cast<float>(d)) {
            glm::vec3 front = dead->position();
            if (auto* agent = dead->agent())
                if (eng::Object* p = agent->m_bodyFront.get()) front = p->transform().position();
            RewardSystem::Instance().CreateRandomInteractiveWeaponItem(front);
            rng.seed(static_cast<uint64_t>(BattleTool::Instance().currentFrame));
            curDropWeaponCount += 1;
        }
    }
}

void RougeRoomElement_MonsterGroup::OpenMonsterDead(EventInfos& infos) {
    Avatar* const* deadPtr = GetInfo<Avatar*>(infos, 0);
    Avatar* dead = deadPtr ? *deadPtr : nullptr;
    // The counters change even if the event carries no avatar, since the refill and the clear
    // depend on them.
    deadMonsterCount += 1;
    currentMonsterCount -= 1;
    if (dead) {
        Drop(dead);
        // Must come before AfterMonsterGone: the refill treats the place of every listed avatar as
        // occupied. Refs that have become empty go too.
        avaliableMonster.erase(std::remove_if(avaliableMonster.begin(), avaliableMonster.end(),
                                              [dead](const eng::Ref<Avatar>& a) { return !a || a.get() == dead; }),
                               avaliableMonster.end());
    }
    AfterMonsterGone(dead ? dead->position() : transform().position());
}

void RougeRoomElement_MonsterGroup::AfterMonsterGone(glm::vec3 at) {
    // Compares deaths with the room's total, not with an empty field: after 4 of 5 deaths the last
    // monster may still be behind its portal. A refill of 0 makes SpawnBatch return at once.
    if (deadMonsterCount < totalMonsterCount)
        SpawnBatch(RefillCount(perfectMonsterCount, currentMonsterCount, totalMonsterCount, monsterIndex), false);
    else
        ReportClear(at);
}

void RougeRoomElement_MonsterGroup::ReportClear(glm::vec3 at) {
    if (hadClear) return;
    // Set before the events go out, so a handler that leads back here cannot report a second time;
    // only InitializeRoomElement resets it.
    hadClear = true;
    if (RougeLikeRoom* room = m_room.get()) room->m_eventGroup.Dispatch(RougeLikeRoomEvent::RoomClear, EventInfos{at});
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::EnviromentClear);
}

void RougeRoomElement_MonsterGroup::onDisable() {
    // The list and the fight's counters are left as they are until InitializeRoomElement resets
    // them; the event then disables the avatars hooked up in AddMonster.
    waveCount = 0;
    lastIniteFrame = 0;
    DispatchElementEvent(RougeRoomElementEvent::OnRoomElementDisable);
}
