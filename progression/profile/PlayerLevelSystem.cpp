#include "progression/profile/PlayerLevelSystem.h"

#include "combat/battle/BattleTool.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <cmath>
#include <memory>

ENG_REGISTER_CONFIG(PlayerLevelSystem, "PlayerLevelSystem");

namespace {
std::shared_ptr<PlayerLevelSystem>& held() {
    static std::shared_ptr<PlayerLevelSystem> p;
    return p;
}
} // namespace

void PlayerLevelSystem::read(const eng::Fields& f) {
    f.get("level0Experience", level0Experience);
    f.get("level0BaseMonsterExp", level0BaseMonsterExp);
    f.get("floorExpFactor", floorExpFactor);
}

PlayerLevelSystem& PlayerLevelSystem::Instance() {
    auto& p = held();
    if (!p) {
        if (eng::Resources::locate("PlayerLevelSystem", {".json"}))
            p = eng::Resources::load<PlayerLevelSystem>("PlayerLevelSystem");
        if (!p) {
            eng::Log::error("未创建 PlayerLevelSystem");
            p = std::make_shared<PlayerLevelSystem>();
        }
    }
    return *p;
}

void PlayerLevelSystem::ResetInstance() { held().reset(); }

void PlayerLevelSystem::BeginPlayerLevelSystem() {
    currentLevel = 1;
    currentExp = 0;
    currentLevelNeedExp = GetLevelExp(1);
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::avatarDead,
                                                  EventCallBack(this, &PlayerLevelSystem::OnAvatarDead));
}

int32_t PlayerLevelSystem::GetLevelExp(int32_t level) const {
    double l = static_cast<double>(std::max(1, level));
    return static_cast<int32_t>(std::ceil(std::log10(l) * 10.0)) + level0Experience;
}

ENG_SERVICE_RESET(PlayerLevelSystem, PlayerLevelSystem::ResetInstance)
