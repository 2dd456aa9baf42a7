#include "combat/battle/BattleTool.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "progression/profile/PlayerInfoManager.h"
#include "render/light/AutoForcusLight.h"
#include "world/water/DynamicWater.h"

#include <algorithm>
#include <chrono>

namespace {
std::unique_ptr<BattleTool>& slot() {
    static std::unique_ptr<BattleTool> s;
    return s;
}
uint64_t timeSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

eng::Random BattleTool::rng{timeSeed()};

BattleTool& BattleTool::Instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<BattleTool>();
    return *s;
}

void BattleTool::ResetInstance() { slot().reset(); }

glm::vec3 BattleTool::MainAvatarPosition() const {
    Avatar* a = MainAvatar.get();
    return a ? a->position() : glm::vec3(0.f);
}

void BattleTool::DebugLog(std::string_view message) const {
    if (enableBattleBehaviorFrameDebug) eng::Log::info(message);
}

void BattleTool::DebugLogError(std::string_view message) const {
    if (enableBattleBehaviorFrameDebug) eng::Log::error(message);
}

void BattleTool::RefreshPlayer(glm::vec3 pos, std::function<void(Avatar*)> refreshOver) {
    if (Avatar* old = MainAvatar.get()) {
        old->isActive = false;
        old->curState = SceneObjectState::needRemove;
    }
    MainAvatar.reset();

    BattleManager* manager = m_BattleManager.get();
    if (!manager) {
        eng::logError("BattleTool.RefreshPlayer: there is no battle manager");
        if (refreshOver) refreshOver(nullptr);
        return;
    }
    const auto& values = GlobalValuePropertyConfig::config();
    manager->AddAvatar(values.playerID, [this, manager, pos, refreshOver](Avatar* avatar) {
        if (!avatar) {
            // No row (or no model) for the player id: the battle goes on without a player avatar.
            eng::logError("BattleTool.RefreshPlayer: no player avatar {}", GlobalValuePropertyConfig::config().playerID);
            if (refreshOver) refreshOver(nullptr);
            return;
        }
        MainAvatar = avatar;
        if (AutoForcusLight* light = AutoForcusLight::Instance()) light->target = avatar->m_go;
        PlayerInfoManager& profile = PlayerInfoManager::Instance();
        if (avatar->ObjectCamp() == Camp::player) {
            // The default weapon (playerDefaultWeaponID) is armed here through the run inventory,
            // before the placement, once items exist.
            manager->RefreshPlayerPos(pos, true, GlobalSoundEffectConfig::config().enterBigPortal, 0.f, nullptr);
            profile.AddGoldCoin(std::max(0, profile.m_PlayerInfo.GetOdinsBoonDesc() - profile.goldCoin()), false);
            DynamicWater::targetTrans = avatar->m_go;
            // The fairy and the automatic blessings join here, and the run tallies rebind below,
            // once they exist.
        }
        avatar->SetObjectCamp(Camp::player);
        profile.m_PlayerInfo.ApplyPlayerInfo();
        if (refreshOver) refreshOver(avatar);
    });
}

void BattleTool::SetLayer(eng::Object* go, int layer) {
    if (!go) return;
    go->setLayer(layer);
    go->visit(
        [layer](eng::Object& o) {
            o.setLayer(layer);
            return true;
        },
        false);
}

std::vector<std::string> BattleTool::GetStateList(uint32_t mask) {
    static const char* const labels[] = {
        "unAction---无法行动",   "invincible---无敌",   "noCollision---无碰撞",
        "moveable---可移动",     "dead---已死亡的",     "baTi---霸体",
        "OnHitting---正在受到攻击的", "showWarning---发出预警", "derateDamage---处于减伤状态",
    };
    std::vector<std::string> out;
    for (int bit = 0; bit < 9; ++bit)
        if (mask & (1u << bit)) out.emplace_back(labels[bit]);
    return out;
}
