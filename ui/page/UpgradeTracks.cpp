/*
 * Index-based access to the profile's permanent upgrades: parallel switches turn one index into a
 * level field, a level list and a maximum test. Pay combines them, resolving the field, refusing a
 * track at its maximum, reading the price and charging the currency its sign selects. Nothing is
 * cached here, so profile and global values are read afresh on each call. The switches must agree
 * on what an index means, or a purchase would raise one track while testing the limit of another.
 */
#include "ui/page/UpgradeTracks.h"

#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/base/Log.h"
#include "progression/profile/PlayerInfo.h"
#include "progression/profile/PlayerInfoManager.h"

#include <algorithm>
#include <cstdlib>

namespace UpgradeTracks {

int32_t* Level(PlayerInfo& info, int index) {
    switch (index) {
    case 0: return &info.gLevel_AgentiaCount;
    case 1: return &info.gLevel_AgentiaFactor;
    case 2: return &info.gLevel_playerHp;
    case 3: return &info.gLevel_physicalStrength;
    case 4: return &info.gLevel_goldCoinDropProbability;
    case 5: return &info.gLevel_FairyAttack;
    case 6: return &info.gLevel_FairyAttackSpeed;
    case 7: return &info.gLevel_OdinsBoon;
    default: return nullptr;
    }
}

// The const_cast only lets this share Level's switch; the pointer is read, not written through.
// With a list of 6, a stored 9 gives 6 and a stored 0 gives 1. The inner max keeps clamp's upper
// bound at 1 or more when the list is empty.
int32_t LevelOf(const PlayerInfo& info, int index) {
    const int32_t* level = Level(const_cast<PlayerInfo&>(info), index);
    if (!level) return 0;
    // The profile keeps a level past its list (the global values may be shorter today); the
    // page shows the level in use.
    return std::clamp(*level, 1, std::max(1, ListLength(index)));
}

int ListLength(int index) {
    const auto& v = GlobalValuePropertyConfig::config();
    switch (index) {
    case 0: return static_cast<int>(v.hpAgentiaCountList.size());
    case 1: return static_cast<int>(v.hpAgentiaFactorList.size());
    case 2: return static_cast<int>(v.hpLevelUpList.size());
    case 3: return static_cast<int>(v.psLevelUpList.size());
    case 4: return static_cast<int>(v.luckGoldCoinLevelUpList.size());
    case 5: return static_cast<int>(v.fairyAttackList.size());
    case 6: return static_cast<int>(v.fairyAttackSpeed.size());
    case 7: return static_cast<int>(v.OdinsBoon.size());
    default: return 0;
    }
}

// An unknown index counts as maxed, so a caller testing this alone does not take it for
// upgradable.
bool IsMax(const PlayerInfo& info, int index) {
    switch (index) {
    case 0: return info.IfMaxPlayerHpAgentiaCount();
    case 1: return info.IfMaxPlayerHpAgentiaFactor();
    case 2: return info.IfMaxPlayerMaxHp();
    case 3: return info.IfMaxPlayerPS();
    case 4: return info.IfMaxPlayergoldCoinDropProbability();
    case 5: return info.IfMaxFairyAttack();
    case 6: return info.IfMaxFairyAttackSpeed();
    case 7: return info.IfMaxOdinsBoonDesc();
    default: return true;
    }
}

int Price(int index) {
    const auto& prices = GlobalValuePropertyConfig::config().itemPrice;
    if (index < 0 || static_cast<size_t>(index) >= prices.size()) {
        eng::logError("GlobalValuePropertyConfig: itemPrice has no price for track {}", index);
        return 0;
    }
    return prices[static_cast<size_t>(index)];
}

Result Pay(int index) {
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    if (!Level(profile.m_PlayerInfo, index)) return Result::Unknown;
    if (IsMax(profile.m_PlayerInfo, index)) return Result::AtMax;
    // The range is tested here because Price's fallback of 0 would make the level free; Price is
    // then called just for its log entry. Level has already ruled out a negative index, so the
    // cast cannot wrap.
    const auto& prices = GlobalValuePropertyConfig::config().itemPrice;
    // A track the price list leaves out cannot be bought.
    if (static_cast<size_t>(index) >= prices.size()) {
        Price(index);
        return Result::Unknown;
    }
    const int price = prices[static_cast<size_t>(index)];
    // A price of -5 needs 5 jade and AddJade(-5) takes them; a price of 200 needs 200 soul stones.
    // Zero goes through the soul stone branch.
    if (price < 0) {
        if (profile.jadeCount() < -price) return Result::Short;
        profile.AddJade(price);
    } else {
        if (profile.soulStone() < price) return Result::Short;
        profile.AddSoulStone(-price);
    }
    *Level(profile.m_PlayerInfo, index) += 1;
    return Result::Bought;
}

} // namespace UpgradeTracks
