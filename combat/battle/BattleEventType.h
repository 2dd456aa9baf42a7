#pragma once

// Events of the battle bus (BattleManager::m_battleEventGroup).
enum class BattleEventType {
    OnRoomChange = 0,
    OnBattleStart = 1,
    OnBattleEnd = 2,
    BeforeBattleUpdate = 3,
    AfterBattleUpdate = 4,
    OnRewardOpen = 5, // [RewardType] or []
    OnRewardClose = 6,
    OnBattleRoomChange = 7,
    OnBattleFloorOver = 8,
    onLightingConditionChange = 9,
    OnPlayerSpChange = 10, // [Avatar*: the player]
    OnHpAgentiaChange = 11,
    OnWeaponChange = 12,
    OnRoomTitleChange = 13, // [title: std::string]
    BattleEventCount = 14,
};
