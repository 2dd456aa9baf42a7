/*
 * Loads the global tuning values, brings the three store prices into range, and scales standard HP
 * and attack by the current map's factors. The range check runs at the end of read, after the
 * asset's values are in place. Class defaults used for a missing asset never pass through read, so
 * they must lie in range themselves. The two factors are not read from the asset: they start at 0,
 * and both scaling methods give 0 until they are set.
 */
#include "core/config/GlobalValuePropertyConfig.h"

#include "core/config/HeldConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

ENG_REGISTER_CONFIG(GlobalValuePropertyConfig, "GlobalValuePropertyConfig");

void GlobalValuePropertyConfig::read(const eng::Fields& f) {
// Keys are the member names spelled out, so a renamed member needs the same rename in the asset.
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
    // The boss bounty pays twice its price back, which must still count; a price of 0 or less
    // would sell it for nothing. A store price below 0 would pay the buyer.
    const auto range = [](const char* key, int& price, int lo, int hi) {
        // The price is a reference to the member, so the clamped value replaces it; the warning
        // comes first because it still needs the original number.
        const int c = std::clamp(price, lo, hi);
        if (c == price) return;
        eng::logWarning("GlobalValuePropertyConfig: {} {} is out of range; {} is used", key, price, c);
        price = c;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // The upper bound is 1073741823, which doubled is 2147483646 and still fits an int. A bounty
    // of 0 is raised to 1.
    range("killBossRewardPrice", killBossRewardPrice, 1, kMax / 2);
    range("hpBottlePrice", hpBottlePrice, 0, kMax);
    range("upGradeBuffPrice", upGradeBuffPrice, 0, kMax);
}

GlobalValuePropertyConfig& GlobalValuePropertyConfig::config() { return HeldConfig<GlobalValuePropertyConfig>::get(); }

void GlobalValuePropertyConfig::ResetConfig() { HeldConfig<GlobalValuePropertyConfig>::Reset(); }

int GlobalValuePropertyConfig::GetStandardValueOfHp(int defaultValue) const {
    // floor rounds towards negative infinity, unlike the bare cast: factor 1.5 with 7 gives 10,
    // with -7 gives -11. The product must fit an int, as the cast does not check it.
    return static_cast<int>(std::floor(curStandardValueOfHpFactor * static_cast<float>(defaultValue)));
}

int GlobalValuePropertyConfig::GetStandardValueOfAttack(int defaultValue) const {
    return static_cast<int>(std::floor(curStandardValueOfAttackFactor * static_cast<float>(defaultValue)));
}
