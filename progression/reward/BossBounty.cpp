#include "progression/reward/BossBounty.h"

#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "progression/profile/PlayerInfoManager.h"

namespace {
EventCallBack& handler() {
    static EventCallBack cb{[](EventInfos& i) { BossBounty::OnKillBoss(i); }};
    return cb;
}
} // namespace

bool BossBounty::Running() { return PlayerInfoManager::Instance().m_PlayerInfo.killBossBounty > 0; }

void BossBounty::Stake(int32_t soulStones) {
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    profile.m_PlayerInfo.killBossBounty = soulStones;
    profile.AddSoulStone(-soulStones);
    Listen();
}

void BossBounty::Listen() {
    if (Running()) BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::killBoss, handler());
}

void BossBounty::OnKillBoss(EventInfos&) {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::killBoss, handler());
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    const int32_t stake = profile.m_PlayerInfo.killBossBounty;
    if (stake <= 0) return;
    profile.m_PlayerInfo.killBossBounty = 0;
    profile.AddSoulStone(2 * stake);
}
