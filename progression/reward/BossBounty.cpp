/*
 * Takes soul stones as a stake and pays back double at the next boss kill. The stake lives in the
 * profile as killBossBounty, so it survives a restart, and Listen must run after a load to hook
 * the kill event again.
 */
#include "progression/reward/BossBounty.h"

#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "engine/base/Log.h"
#include "progression/profile/PlayerInfoManager.h"

#include <algorithm>

namespace {
EventCallBack& handler() {
    // One shared callback, so RemoveEvent is given the same object that AddEvent received.
    static EventCallBack cb{[](EventInfos& i) { BossBounty::OnKillBoss(i); }};
    return cb;
}
} // namespace

bool BossBounty::Running() { return PlayerInfoManager::Instance().m_PlayerInfo.killBossBounty > 0; }

bool BossBounty::Stake(int32_t soulStones) {
    if (soulStones <= 0) {
        eng::logWarning("BossBounty: a stake of {} soul stones buys nothing", soulStones);
        return false;
    }
    soulStones = std::min(soulStones, kMaxStake);
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    // Set before AddSoulStone, whose save then stores stake and payment together.
    profile.m_PlayerInfo.killBossBounty = soulStones;
    profile.AddSoulStone(-soulStones);
    Listen();
    return true;
}

void BossBounty::Listen() {
    if (Running()) BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::killBoss, handler());
}

void BossBounty::OnKillBoss(EventInfos&) {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::killBoss, handler());
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    const int32_t stake = profile.m_PlayerInfo.killBossBounty;
    if (stake <= 0) return;
    // Zeroed before the payout saves, so a paid bounty is not stored as running. A stake of 50
    // pays 100.
    profile.m_PlayerInfo.killBossBounty = 0;
    // The load keeps the stake within kMaxStake; a record changed since is held to it here.
    profile.AddSoulStone(2 * std::min(stake, kMaxStake));
}
