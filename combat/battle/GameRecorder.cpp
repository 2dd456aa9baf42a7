/*
 * Tallies a run by hooking handlers to two event groups: BattleTool's for the currencies and the
 * player avatar's for dodges and parries. OnEnable remembers the avatar it hooked, so OnDisable
 * unhooks that same one even if MainAvatar has changed since.
 */
#include "combat/battle/GameRecorder.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"

namespace {
// Reads the first event value under either integer type; an event without one yields 0 and leaves
// the tally as it was.
int32_t intOf(const EventInfos& infos) {
    if (const int* v = GetInfo<int>(infos, 0)) return *v;
    if (const int32_t* v = GetInfo<int32_t>(infos, 0)) return *v;
    return 0;
}
} // namespace

void GameRecorder::OnEnable() {
    soulStoneSum = jadeStoneSum = perfectDodgeCount = dodgeCount = perfectParryCount = 0;
    BattleTool& tool = BattleTool::Instance();
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::soulStoneChange, EventCallBack(this, &GameRecorder::whenSoulStoneChange));
    tool.m_IEventGroup.AddEvent(AvatarBattleEventType::jadeCountChange, EventCallBack(this, &GameRecorder::whenJadeStoneChange));
    m_player = tool.MainAvatar.get();
    if (Avatar* player = m_player.get()) {
        player->m_eventGroup.AddEvent(AvatarBattleEventType::PerfectDodge, EventCallBack(this, &GameRecorder::whenPerfectDodge));
        player->m_eventGroup.AddEvent(AvatarBattleEventType::PerfectParry, EventCallBack(this, &GameRecorder::whenPerfectParry));
    }
}

void GameRecorder::OnDisable() {
    BattleTool& tool = BattleTool::Instance();
    tool.m_IEventGroup.RemoveEvent(AvatarBattleEventType::soulStoneChange, EventCallBack(this, &GameRecorder::whenSoulStoneChange));
    tool.m_IEventGroup.RemoveEvent(AvatarBattleEventType::jadeCountChange, EventCallBack(this, &GameRecorder::whenJadeStoneChange));
    // The avatar may be gone by now; then only the global handlers above needed removing.
    if (Avatar* player = m_player.get()) {
        player->m_eventGroup.RemoveEvent(AvatarBattleEventType::PerfectDodge, EventCallBack(this, &GameRecorder::whenPerfectDodge));
        player->m_eventGroup.RemoveEvent(AvatarBattleEventType::PerfectParry, EventCallBack(this, &GameRecorder::whenPerfectParry));
    }
    m_player.reset();
}

// Amounts keep their sign, so a gain of 50 followed by a change of -20 leaves 30.
void GameRecorder::whenSoulStoneChange(EventInfos& infos) { soulStoneSum += intOf(infos); }
void GameRecorder::whenJadeStoneChange(EventInfos& infos) { jadeStoneSum += intOf(infos); }
void GameRecorder::whenPerfectDodge(EventInfos&) { ++perfectDodgeCount; }
void GameRecorder::whenPerfectParry(EventInfos&) { ++perfectParryCount; }
