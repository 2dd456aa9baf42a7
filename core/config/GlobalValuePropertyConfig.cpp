#include "core/config/GlobalValuePropertyConfig.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

#include <cmath>
#include <memory>

ENG_REGISTER_CONFIG(GlobalValuePropertyConfig, "GlobalValuePropertyConfig");

namespace {
std::shared_ptr<GlobalValuePropertyConfig>& held() {
    static std::shared_ptr<GlobalValuePropertyConfig> p;
    return p;
}
} // namespace

void GlobalValuePropertyConfig::read(const eng::Fields& f) {
#define READ(field) f.get(#field, field)
    READ(playerID);
    READ(playerDefaultWeaponID);
    READ(playerRoomNpcID);
    READ(fallToDead);
    READ(stimeSwitchWeapon);
    READ(stimeScale);
    READ(stimeScaleDuration);
    READ(stimeRecoverPhysicalStrength);
    READ(resetToughnessMinTime);
    READ(resetToughnessMaxTime);
    READ(itemDropSpeed);
    READ(itemDropFlySpeed);
    READ(hitCountResetTime);
    READ(minAttackInterval);
    READ(hpBottlePrice);
    READ(upGradeBuffPrice);
    READ(killBossRewardPrice);
    READ(goldCoinForRefresh);
    READ(soulStoneForQuit);
    READ(soulStoneForRefresh);
    READ(treasureboxOpenDelay);
    READ(playerDeadDelayUI);
    READ(monsterDropWeapon);
    READ(monsterPortalDelay);
    READ(hpAgentiaCountList);
    READ(hpAgentiaFactorList);
    READ(hpLevelUpList);
    READ(psLevelUpList);
    READ(luckGoldCoinLevelUpList);
    READ(fairyAttackList);
    READ(fairyAttackSpeed);
    READ(OdinsBoon);
    READ(itemPrice);
    READ(playerShowUpEffect);
    READ(playerShowUpEffectInfo);
    READ(mainPointlightShadow_cs);
    READ(mainPointlightColor);
    READ(mainPointlightIntensity);
    READ(mainPointlightRange);
    READ(mainPointlightTotalWidth);
    READ(mainPointlightClusterWidth);
    READ(mainPointlightShadowAtten);
#undef READ
}

GlobalValuePropertyConfig& GlobalValuePropertyConfig::config() {
    auto& p = held();
    if (!p) {
        p = eng::Resources::load<GlobalValuePropertyConfig>("GlobalValuePropertyConfig");
        if (!p) {
            eng::Log::error("未创建GlobalValuePropertyConfig！！！");
            p = std::make_shared<GlobalValuePropertyConfig>();
        }
    }
    return *p;
}

void GlobalValuePropertyConfig::ResetConfig() { held().reset(); }

int GlobalValuePropertyConfig::GetStandardValueOfHp(int defaultValue) const {
    return static_cast<int>(std::floor(curStandardValueOfHpFactor * static_cast<float>(defaultValue)));
}

int GlobalValuePropertyConfig::GetStandardValueOfAttack(int defaultValue) const {
    return static_cast<int>(std::floor(curStandardValueOfAttackFactor * static_cast<float>(defaultValue)));
}

ENG_SERVICE_RESET(GlobalValuePropertyConfig, GlobalValuePropertyConfig::ResetConfig)
