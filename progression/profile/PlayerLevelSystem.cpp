/*
 * Reads an experience curve from its config asset and derives the first level's need from it, so
 * the values must be read before BeginPlayerLevelSystem runs.
 */
#include "progression/profile/PlayerLevelSystem.h"

#include "combat/battle/BattleTool.h"
#include "core/config/HeldConfig.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_CONFIG(PlayerLevelSystem, "PlayerLevelSystem");

void PlayerLevelSystem::read(const eng::Fields& f) {
    f.get("level0Experience", level0Experience);
    f.get("level0BaseMonsterExp", level0BaseMonsterExp);
    f.get("floorExpFactor", floorExpFactor);
}

PlayerLevelSystem& PlayerLevelSystem::Instance() { return HeldConfig<PlayerLevelSystem>::get(); }

void PlayerLevelSystem::ResetInstance() { HeldConfig<PlayerLevelSystem>::Reset(); }

void PlayerLevelSystem::BeginPlayerLevelSystem() {
    currentLevel = 1;
    currentExp = 0;
    currentLevelNeedExp = GetLevelExp(1);
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarDead,
                                                  EventCallBack(this, &PlayerLevelSystem::OnAvatarDead));
}

int32_t PlayerLevelSystem::GetLevelExp(int32_t level) const {
    double l = static_cast<double>(std::max(1, level));
    // The need grows with the logarithm of the level. With level0Experience at 100, level 1 needs
    // 100, level 2 needs 104 (3.01 rounded up to 4), level 10 needs 110 and level 100 needs 120.
    return static_cast<int32_t>(std::ceil(std::log10(l) * 10.0)) + level0Experience;
}
