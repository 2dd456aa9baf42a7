#include "core/config/GlobalValuePropertyConfig.h"

#include "core/config/HeldConfig.h"

#include <cmath>
#include <memory>

ENG_REGISTER_CONFIG(GlobalValuePropertyConfig, "GlobalValuePropertyConfig");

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

GlobalValuePropertyConfig& GlobalValuePropertyConfig::config() { return HeldConfig<GlobalValuePropertyConfig>::get(); }

void GlobalValuePropertyConfig::ResetConfig() { HeldConfig<GlobalValuePropertyConfig>::Reset(); }

int GlobalValuePropertyConfig::GetStandardValueOfHp(int defaultValue) const {
    return static_cast<int>(std::floor(curStandardValueOfHpFactor * static_cast<float>(defaultValue)));
}

int GlobalValuePropertyConfig::GetStandardValueOfAttack(int defaultValue) const {
    return static_cast<int>(std::floor(curStandardValueOfAttackFactor * static_cast<float>(defaultValue)));
}
