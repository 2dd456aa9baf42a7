#pragma once

// The reward kind of a room, a door, a reward page or a blessing pool.
enum class RewardType : int {
    hp_reward = 0,
    resource_reward = 1,
    buffReward02 = 2,
    buffReward03 = 3,
    buffReward04 = 4,
    weapon_reward = 5,
    commonRewardCount = 6,
    buffReward01 = 7,
    store_reward = 8,
    boss_reward = 9,
};

// The kind's name ("hp_reward", ...), which is also its language key; `unknown` for a value
// outside the kinds.
constexpr const char* RewardTypeName(RewardType t, const char* unknown = "") {
    switch (t) {
    case RewardType::hp_reward: return "hp_reward";
    case RewardType::resource_reward: return "resource_reward";
    case RewardType::buffReward02: return "buffReward02";
    case RewardType::buffReward03: return "buffReward03";
    case RewardType::buffReward04: return "buffReward04";
    case RewardType::weapon_reward: return "weapon_reward";
    case RewardType::commonRewardCount: return "commonRewardCount";
    case RewardType::buffReward01: return "buffReward01";
    case RewardType::store_reward: return "store_reward";
    case RewardType::boss_reward: return "boss_reward";
    }
    return unknown;
}
